/*
 * Drives a real main window through injected input and turns what it shows and prints into text a
 * test can compare. Reads go through fProbe, which runs a lambda in the window's thread, so
 * OpenWindow() or AdoptWindow() must come first. While recording, the display's frame hook stores
 * each new status text with the sizes the two captured streams had reached; Log() later cuts the
 * streams at those sizes. fMarksLock guards the marks, the recording flag and the filter.
 */
#include "Form1WindowTest.h"

#include <StatusBar.h>
#include <TextControl.h>
#include <TextView.h>

#include <cstdio>
#include <fstream>

#include "SnortDatabase.h"
#include "support/WaitFor.h"
#include "support/WatchedDisplay.h"

namespace {

// The program's own failure lines; every other line on standard error
// belongs to a message from libpq or the server.
const char* const kOwnErrorLines[] = {"SELECT command failed\n", "Connection to database '"};

bool IsOwnErrorLine(const std::string& line)
{
	for (const char* own : kOwnErrorLines) {
		// Searching backwards from position 0 can match only at the start, so this is a prefix
		// test; the second entry thus matches whatever database name follows the quote.
		if (line.rfind(own, 0) == 0)
			return true;
	}
	return false;
}

bool EndsTraceLine(const std::string& text, size_t newline)
{
	for (const char* end : {"ok", "ok "}) {
		size_t length = std::char_traits<char>::length(end);
		// The length test keeps newline - length from wrapping below zero. In "x ok\n" the newline
		// is at 4, so the two characters from 2 are compared.
		if (newline >= length && text.compare(newline - length, length, end) == 0)
			return true;
	}
	return false;
}

}  // namespace

void Form1WindowTest::SetUp()
{
	AlertDataTest::SetUp();
	WatchedDisplay::Get();
}

void Form1WindowTest::TearDown()
{
	// CloseWindow() clears fProbe, so StopRecording() does not wait for work in a window that is
	// gone. The database is dropped after the window that used it has quit.
	CloseWindow();
	StopRecording();
	// GoogleTest's own lines of a failure while recording went there too.
	if (HasFailure() && !(fCapture.Output().empty() && fCapture.Errors().empty())) {
		std::fprintf(stderr, "standard output while recording:\n%s\nstandard error:\n%s\n",
		             fCapture.Output().c_str(), fCapture.Errors().c_str());
	}
	EXPECT_EQ(SnortDatabase::Drop(Server()), B_OK) << Server().ErrorText();
	AlertDataTest::TearDown();
}

void Form1WindowTest::PublishDatabase()
{
	ASSERT_EQ(SnortDatabase::CopyFrom(Server(), DatabaseName(), Connection(), ConnectionString()),
	          B_OK)
	    << Server().ErrorText() << Connection().ErrorText();
}

void Form1WindowTest::WatchSnortStatements()
{
	ASSERT_EQ(Connection().ExecuteComposed(
	              "SELECT format('ALTER ROLE %I IN DATABASE %I SET log_statement = ''all''', "
	              "$1::text, $2::text)",
	              {ReaderUser(), SnortDatabase::kName}),
	          B_OK)
	    << Connection().ErrorText();
	// Opened at its end, the log gives its present size, and what was logged earlier stays out of
	// the count.
	std::ifstream log(Server().PrivateDirectory() + "/" + PgServer::kLogFileName, std::ios::ate);
	fLogStart = static_cast<long>(log.tellg());
}

// The server may write its log a little after it answered, so a marker
// statement of the reader's own closes the list.
size_t Form1WindowTest::SnortStatements()
{
	// The same role and database as the window's connection, so the role's setting logs the marker
	// too.
	PgConnection reader;
	EXPECT_EQ(reader.Open(Server().ConnectionString(SnortDatabase::kName, ReaderUser())), B_OK)
	    << reader.ErrorText();
	// Sent as a simple query, which the log shows as a statement.
	EXPECT_EQ(reader.Execute("select 'end of the statements'"), B_OK) << reader.ErrorText();
	const std::string marker = "LOG:  statement: ";
	size_t count = 0;
	bool ended = WaitFor(
	    [&] {
		    std::ifstream log(Server().PrivateDirectory() + "/" + PgServer::kLogFileName);
		    log.seekg(fLogStart);
		    // Each poll reads again from fLogStart; without the reset, 3 statements seen by two
		    // polls would count as 6.
		    count = 0;
		    for (std::string line; std::getline(log, line);) {
			    size_t at = line.find(marker);
			    if (at == std::string::npos)
				    continue;
			    // The marker returns before the increment, so it is not counted itself.
			    if (line.compare(at + marker.size(), std::string::npos,
			                     "select 'end of the statements'") == 0)
				    return true;
			    count++;
		    }
		    return false;
	    },
	    kProcessDeadline);
	EXPECT_TRUE(ended) << "the server never logged the marker";
	return count;
}

void Form1WindowTest::OpenWindow()
{
	auto* form = new TForm1;
	form->Show();
	AdoptWindow(form);
}

void Form1WindowTest::AdoptWindow(TForm1* form)
{
	// Set before the first assertion, so that CloseWindow() still quits the window if a later step
	// here fails.
	fForm = form;
	WatchedDisplay& display = WatchedDisplay::Get();
	auto info = display.WaitForWindow(kTitle, kProcessDeadline);
	ASSERT_TRUE(info.has_value()) << "the main window did not show";
	fId = info->id;
	ASSERT_TRUE(display.WaitForFrames(fId, 1, kProcessDeadline)) << "no first frame";
	fProbe = std::make_unique<harness::WindowProbe>(fForm);
	// The hook compares against fId and reads fForm, so both are set before it is installed.
	display.SetHook([this](display::WindowId id) { _Watch(id); });
	ASSERT_TRUE(fProbe->Sync());
}

void Form1WindowTest::CloseWindow()
{
	if (fForm == nullptr)
		return;
	// The hook reads fForm, so it goes before the window does. A second call finds fForm null and
	// does nothing, which lets TearDown() follow a test that closed the window itself.
	WatchedDisplay::Get().SetHook(nullptr);
	fProbe.reset();
	harness::QuitWindow(fForm);
	fForm = nullptr;
}

void Form1WindowTest::DropProbe()
{
	// The hook and fForm stay, so status texts are still recorded, but InWindow() fails from here
	// on.
	fProbe.reset();
}

void Form1WindowTest::WindowGone()
{
	WatchedDisplay::Get().SetHook(nullptr);
	fForm = nullptr;
}

void Form1WindowTest::_Watch(display::WindowId id)
{
	if (id != fId)
		return;
	std::lock_guard<std::mutex> hold(fMarksLock);
	if (!fRecording)
		return;
	std::string text = fForm->tvStatus->Text();
	if (text == fShownStatus)
		return;
	// Remembered even if the filter rejects it, so that further frames with the same text do not
	// reach the filter again.
	fShownStatus = text;
	if (!fWaits.Keeps(text))
		return;
	auto [output, errors] = fCapture.Sizes();
	fMarks.push_back({text, output, errors});
}

void Form1WindowTest::StartRecording()
{
	std::string shown;
	// Read before the lock is taken, so that the wait for the window's thread does not hold a lock
	// _Watch() needs.
	InWindow([&] { shown = fForm->tvStatus->Text(); });
	ASSERT_TRUE(fCapture.Start());
	std::lock_guard<std::mutex> hold(fMarksLock);
	// The text already on screen counts as seen; otherwise the next frame would record it as new.
	fShownStatus = shown;
	fMarks.clear();
	fRecording = true;
}

void Form1WindowTest::StopRecording()
{
	// A window that is gone presents nothing more.
	if (fProbe != nullptr)
		WaitForWork();
	{
		// Marks end before the capture does, and the lock is released before Stop().
		std::lock_guard<std::mutex> hold(fMarksLock);
		fRecording = false;
	}
	fCapture.Stop();
}

std::vector<std::string> Form1WindowTest::Log() const
{
	std::lock_guard<std::mutex> hold(fMarksLock);
	std::vector<std::string> log;
	size_t output = 0, errors = 0;
	// With marks A (output 10, errors 0) and B (output 25, errors 8) and 40 bytes of output in
	// all, the list is output 0-10, A, errors 0-8, output 10-25, B, output 25-40.
	auto addUpTo = [&](size_t outputEnd, size_t errorsEnd) {
		_AddErrors(&log, fCapture.Errors().substr(errors, errorsEnd - errors));
		_AddOutput(&log, fCapture.Output().substr(output, outputEnd - output));
		output = outputEnd;
		errors = errorsEnd;
	};
	for (const Mark& mark : fMarks) {
		addUpTo(mark.output, mark.errors);
		log.push_back("status: " + mark.status);
	}
	addUpTo(fCapture.Output().size(), fCapture.Errors().size());
	return log;
}

void Form1WindowTest::KeepServerWaits()
{
	std::lock_guard<std::mutex> hold(fMarksLock);
	fWaits.KeepWaits();
}

std::vector<std::string> Form1WindowTest::Statuses() const
{
	std::lock_guard<std::mutex> hold(fMarksLock);
	std::vector<std::string> statuses;
	for (const Mark& mark : fMarks)
		statuses.push_back(mark.status);
	return statuses;
}

// Trace lines end in "ok" (or "ok ") and a newline; a value inside one
// (an SQL text) may hold newlines of its own.
void Form1WindowTest::_AddOutput(std::vector<std::string>* log, const std::string& text)
{
	size_t start = 0;
	for (size_t newline = text.find('\n'); newline != std::string::npos;
	     newline = text.find('\n', newline + 1)) {
		// In "sql=a\nb ok\n" the newline at 5 follows "=a" and is passed over; the one at 10 ends
		// the entry, which holds both lines.
		if (!EndsTraceLine(text, newline))
			continue;
		log->push_back("out: " + text.substr(start, newline + 1 - start));
		start = newline + 1;
	}
	if (start < text.size())
		log->push_back("out: " + text.substr(start));
}

void Form1WindowTest::_AddErrors(std::vector<std::string>* log, const std::string& text)
{
	// True only after this call has pushed a message, so log->back() below is that message. A
	// server error of two lines after "SELECT command failed" gives two entries: the program's
	// line, then both server lines joined.
	bool inMessage = false;
	for (size_t start = 0; start < text.size();) {
		size_t newline = text.find('\n', start);
		size_t end = newline == std::string::npos ? text.size() : newline + 1;
		std::string line = text.substr(start, end - start);
		start = end;
		if (IsOwnErrorLine(line)) {
			log->push_back("err: " + line);
			inMessage = false;
		} else if (inMessage) {
			log->back() += line;
		} else {
			log->push_back("err: " + line);
			inMessage = true;
		}
	}
}

void Form1WindowTest::InWindow(const std::function<void()>& work)
{
	// On failure this returns from InWindow() only and work never runs, so callers give their
	// results a starting value.
	ASSERT_NE(fProbe, nullptr);
	EXPECT_TRUE(fProbe->Run(work)) << "the window did not get to it in time";
}

BPoint Form1WindowTest::Center(BView* view)
{
	BPoint center;
	InWindow([&] {
		BRect bounds = view->Bounds();
		center = view->ConvertToWindow(
		    BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
	});
	return center;
}

void Form1WindowTest::Click(BView* view)
{
	ClickWithoutWaiting(Center(view));
	WaitForWork();
}

void Form1WindowTest::WaitForWork()
{
	// Starts true, so a read that fails counts as still running and not as an end.
	bool running = true;
	auto ended = [&] {
		InWindow([&] { running = fForm->HasWorkRunning(); });
		return !running;
	};
	EXPECT_TRUE(WaitFor(ended, kLongDeadline)) << "the Connect or refresh never ended";
}

void Form1WindowTest::ClickWithoutWaiting(BPoint where)
{
	WatchedDisplay::Get().InjectMouseDown(fId, where, B_PRIMARY_MOUSE_BUTTON);
	WatchedDisplay::Get().InjectMouseUp(fId, where);
}

void Form1WindowTest::PressKeyInLast(const std::string& bytes)
{
	// The key goes to the view with the focus, so the click must be handled first.
	Click(fForm->tcRows->TextView());
	WatchedDisplay::Get().InjectKey(fId, bytes);
	WaitForWork();
}

void Form1WindowTest::ClickHeader(ColumnListView* list, int32 column)
{
	BPoint where;
	InWindow([&] {
		BView* header = list->HeaderView();
		float x = list->ColumnLeft(column) + list->ColumnAt(column)->Width() / 2;
		where = header->ConvertToWindow(BPoint(x, header->Bounds().Height() / 2));
	});
	ClickWithoutWaiting(where);
	// Returns once the window has handled the click, so the next read sees its effect.
	InWindow([] {});
}

void Form1WindowTest::SetText(BTextControl* control, const std::string& text)
{
	InWindow([&] { control->SetText(text.c_str()); });
}

std::vector<Form1WindowTest::Row> Form1WindowTest::Rows(ColumnListView* list)
{
	std::vector<Row> rows;
	// One call reads the whole list, so the window cannot change it between two rows.
	InWindow([&] {
		for (int32 i = 0; i < list->CountItems(); i++) {
			Row row;
			for (int32 column = 0; column < list->CountColumns(); column++)
				row.emplace_back(list->CellText(i, column));
			rows.push_back(std::move(row));
		}
	});
	return rows;
}

std::vector<Form1WindowTest::BarState> Form1WindowTest::Bars()
{
	std::vector<BarState> bars;
	InWindow([&] {
		for (BStatusBar* bar : {fForm->sb1, fForm->sb2, fForm->sb3, fForm->sb4, fForm->sb5}) {
			bars.push_back({bar->Text(), bar->TrailingText(), bar->CurrentValue(), bar->MaxValue(),
			                bar->BarColor()});
		}
	});
	return bars;
}

std::string Form1WindowTest::BoxLabel()
{
	std::string label;
	InWindow([&] { label = fForm->boxAlert->Label(); });
	return label;
}

std::string Form1WindowTest::WindowTitle()
{
	std::string title;
	InWindow([&] { title = fForm->Title(); });
	return title;
}

std::string Form1WindowTest::Status()
{
	std::string status;
	InWindow([&] { status = fForm->tvStatus->Text(); });
	return status;
}
