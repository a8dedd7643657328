#ifndef FORM1_WINDOW_TEST_H
#define FORM1_WINDOW_TEST_H

// The main window itself on the headless display, against a database of
// the test's own: the test fills its database, PublishDatabase() copies it
// to "snort" (the database the window's Connect asks for), OpenWindow()
// shows a TForm1, and the test works the window through its controls as a
// user would: clicks on Connect, Refresh and the boxes, keys in "Last".
//
// What the window says is recorded as it reaches the screen: every status
// text the status line presents, in order (read at each presented frame),
// and standard output and standard error (the file descriptors) between
// StartRecording() and StopRecording(). Log() merges them in one list:
// "status: TEXT", "out: LINE" (each trace line, with its newline) and
// "err: TEXT" (the program's own failure lines, and each message from
// libpq or the server whole, however many lines it has). Lines that came
// between two status texts are listed standard error first.
//
// The window's connection gets the reader's PG* variables of AlertDataTest
// (PGTZ=UTC included); host and database come from the window. Fixture
// calls that read the window run in its thread, after everything the test
// injected before.

#include <ColumnListView.h>
#include <GraphicsDefs.h>
#include <Point.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AlertDataTest.h"
#include "Form1.h"
#include "StreamCapture.h"
#include "support/ServerWaitFilter.h"
#include "support/WindowHarness.h"

class Form1WindowTest : public AlertDataTest
{
public:
	typedef std::vector<std::string> Row;

	struct BarState
	{
		std::string text;
		std::string trailing;
		float value = 0;
		float max = 0;
		rgb_color color = {0, 0, 0, 0};
	};

protected:
	static constexpr const char* kTitle = "Vantarel 0.06";

	void SetUp() override;
	void TearDown() override;

	// Copies the test's database to "snort"; call once it is filled.
	void PublishDatabase();
	// Has the server log every statement the reader sends to "snort" from
	// the next connection on; SnortStatements() counts them.
	void WatchSnortStatements();
	size_t SnortStatements();

	// Shows a new main window and waits for its first frame.
	void OpenWindow();
	// Works with a main window made elsewhere (the application's), shown.
	void AdoptWindow(TForm1* form);
	// Quits the window and waits until it is gone.
	void CloseWindow();
	// For a window that will close itself: the fixture stops reading it in
	// its thread (DropProbe, while it is idle) and, once it has gone,
	// forgets it (WindowGone).
	void DropProbe();
	void WindowGone();

	void StartRecording();
	void StopRecording();
	std::vector<std::string> Log() const;
	// The status texts only, in order.
	std::vector<std::string> Statuses() const;
	const StreamCapture& Capture() const { return fCapture; }

	// Input. Each returns once the window has handled it and the Connect
	// or refresh it started has ended (WaitForWork).
	void Click(BView* view);
	BPoint Center(BView* view);
	// Presses and releases at where (window coordinates), and returns at
	// once, for a click whose handler runs long.
	void ClickWithoutWaiting(BPoint where);
	void ClickConnect() { Click(fForm->cbConnect); }
	void ClickRefresh() { Click(fForm->cbRefresh); }
	// Clicks into "Last" (which takes the focus) and presses one key.
	void PressKeyInLast(const std::string& bytes);
	void ClickHeader(ColumnListView* list, int32 column);
	// Sets a field's text as if typed over.
	void SetText(BTextControl* control, const std::string& text);

	// Runs work in the window's thread.
	void InWindow(const std::function<void()>& work);
	// Waits until the window has heard the end of every Connect and
	// refresh asked for (they run on its refresh looper).
	void WaitForWork();
	std::vector<Row> Rows(ColumnListView* list);
	std::vector<BarState> Bars();
	std::string BoxLabel();
	std::string WindowTitle();
	std::string Status();
	// Records "Waiting for the server (...)" and the text it covered, which
	// the record leaves out unless a test asks for them.
	void KeepServerWaits();

	TForm1* fForm = nullptr;
	display::WindowId fId = 0;

private:
	struct Mark
	{
		std::string status;
		size_t output = 0;
		size_t errors = 0;
	};

	void _Watch(display::WindowId id);
	static void _AddOutput(std::vector<std::string>* log, const std::string& text);
	static void _AddErrors(std::vector<std::string>* log, const std::string& text);

	std::unique_ptr<harness::WindowProbe> fProbe;
	StreamCapture fCapture;
	mutable std::mutex fMarksLock;
	bool fRecording = false;
	std::string fShownStatus;
	ServerWaitFilter fWaits;
	std::vector<Mark> fMarks;
	long fLogStart = 0;
};

#endif  // FORM1_WINDOW_TEST_H
