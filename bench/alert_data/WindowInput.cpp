/*
 * Measures how long the main window takes to show a menu or a scrolled list while a refresh is
 * running. A Session connects the window through injected clicks, then starts refreshes with Enter
 * and takes menu and scroll samples by turns until it has enough of both or reaches the refresh
 * limit. Input goes in from the main thread, while a display hook notes in the presenting thread
 * when frames appear; the two share Frames under its mutex. Connect must come before Run, as it
 * finds the points to click and sets the hook, and Print comes last.
 */
#include "WindowInput.h"

#include <ColumnListView.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <ScrollBar.h>
#include <TextControl.h>
#include <TextView.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Form1.h"
#include "support/Deadlines.h"
#include "support/WatchedDisplay.h"

namespace {

typedef std::chrono::steady_clock Clock;

// Enough of each for a median and a maximum that mean something.
constexpr size_t kSamples = 30;
// Ends the run when samples do not come, for instance when the list never reaches kScrollableRows
// or refreshes finish too quickly.
constexpr int32 kMostRefreshes = 200;
// The alert list scrolls once it holds more than it shows.
constexpr int32 kScrollableRows = 100;
// How often a condition is tried. It does not coarsen the figures, since the end of each sample is
// the time the hook noted, not the time the poll saw it.
constexpr auto kPoll = std::chrono::microseconds(200);
constexpr auto kGiveUp = std::chrono::seconds(30);
constexpr uint32 kMsgSync = 'bSYN';

// What the frames showed, noted in the presenting thread (a window's own,
// locked).
struct Frames
{
	std::mutex lock;
	// The first frame of each window. Entries are never removed, so the menu times rely on each
	// pop-up having an id not used before.
	std::map<display::WindowId, Clock::time_point> first;
	float scrolled = 0;
	Clock::time_point scrolledAt{};
};

void Fail(const char* what)
{
	std::printf("RESULT status=failed\n");
	std::fprintf(stderr, "%s\n", what);
	// _Exit does not flush stdio, so without this the RESULT line could be lost when output goes
	// to a file or pipe.
	std::fflush(stdout);
	std::_Exit(1);
}

// Tries the condition before looking at the clock, so one that already holds costs no sleep. The
// condition runs many times in the calling thread and must release any lock it takes, or the
// window could not get on.
template <class Condition>
bool PollFor(Condition condition)
{
	Clock::time_point giveUp = Clock::now() + kGiveUp;
	while (!condition()) {
		if (Clock::now() > giveUp)
			return false;
		std::this_thread::sleep_for(kPoll);
	}
	return true;
}

// The result is in window coordinates, as the injected clicks need: the middle (50, 10) of a view
// placed at (200, 40) becomes (250, 50). The window must be locked.
BPoint Center(BView* view)
{
	BRect bounds = view->Bounds();
	return view->ConvertToWindow(
	    BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
}

std::string Status(TForm1* form)
{
	form->Lock();
	// Copied while locked, as the window's thread may change the text once the lock is released.
	std::string text = form->tvStatus->Text();
	form->Unlock();
	return text;
}

class Session
{
public:
	explicit Session(TForm1* form, display::WindowId id) : fForm(form), fId(id) {}

	void Connect();
	void Run();
	void Print();

private:
	void _Sync();
	bool _Refreshing();
	void _TimeMenu();
	void _TimeScroll();
	static double _Median(std::vector<double> values);

	TForm1* fForm;
	display::WindowId fId;
	Frames fFrames;
	// Taken once in Connect, so they hold only as long as the window's layout stays the same.
	BPoint fTitle, fList, fField;
	std::vector<double> fMenus, fScrolls;
	int32 fRefreshes = 0;
};

void Session::Connect()
{
	WatchedDisplay& display = WatchedDisplay::Get();
	const char* last = std::getenv("VANTAREL_BENCH_LAST");
	fForm->Lock();
	fForm->tcRows->SetText(last != nullptr ? last : "100");
	fForm->tcServerName->SetText("127.0.0.1");
	BPoint connect = Center(fForm->cbConnect);
	fField = Center(fForm->tcRows->TextView());
	fList = Center(fForm->clvAlerts);
	BRect title = fForm->MainMenu->ItemAt(0)->Frame();
	fTitle = fForm->MainMenu->ConvertToWindow(
	    BPoint((title.left + title.right) / 2, (title.top + title.bottom) / 2));
	fForm->Unlock();
	// Injected after the unlock, because the window's thread needs the lock to handle the click.
	display.InjectMouseDown(fId, connect, B_PRIMARY_MOUSE_BUTTON);
	display.InjectMouseUp(fId, connect);
	if (!PollFor([&] { return Status(fForm) == "Successfully connected."; }))
		Fail("no connection");
	// Puts the focus in "Last", where the Enter of each refresh has to arrive.
	display.InjectMouseDown(fId, fField, B_PRIMARY_MOUSE_BUTTON);
	display.InjectMouseUp(fId, fField);
	display.SetHook([this](display::WindowId presented) {
		Clock::time_point now = Clock::now();
		// The scroll bar belongs to the main window, so it is read only when that window presents
		// and its lock is held. For a pop-up's frame the 0 goes unused.
		float value = presented == fId ? fForm->clvAlerts->ScrollBar(B_VERTICAL)->Value() : 0;
		std::lock_guard<std::mutex> hold(fFrames.lock);
		fFrames.first.emplace(presented, now);
		if (presented == fId && value != fFrames.scrolled) {
			fFrames.scrolled = value;
			fFrames.scrolledAt = now;
		}
	});
}

// Returns once the window has taken every message posted before: a reply
// to a message nobody handles comes when it has been dispatched.
void Session::_Sync()
{
	BMessage reply;
	// Waits for the reply, so the caller must not hold the window's lock: the window could then
	// never answer.
	if (BMessenger(nullptr, fForm).SendMessage(kMsgSync, &reply) != B_OK)
		Fail("the window did not answer");
}

bool Session::_Refreshing()
{
	fForm->Lock();
	bool running = fForm->HasWorkRunning();
	fForm->Unlock();
	return running;
}

void Session::Run()
{
	WatchedDisplay& display = WatchedDisplay::Get();
	bool menuTurn = true;
	while ((fMenus.size() < kSamples || fScrolls.size() < kSamples) &&
	       fRefreshes < kMostRefreshes) {
		display.InjectKey(fId, "\n");
		// Without this wait the loop below could look before the Enter was handled, find no work
		// running and leave the refresh without a sample.
		_Sync();
		fRefreshes++;
		// Both kinds take turns within a refresh and across refreshes, and one may gather more
		// than kSamples while the other catches up.
		while (_Refreshing()) {
			if (menuTurn)
				_TimeMenu();
			else
				_TimeScroll();
			menuTurn = !menuTurn;
		}
		if (std::string status = Status(fForm); status != "Ready.")
			Fail(("a refresh ended with \"" + status + "\"").c_str());
	}
	// The hook holds a pointer to this session, so it is taken off once sampling ends.
	display.SetHook(nullptr);
}

// From the click to the pop-up's first frame.
void Session::_TimeMenu()
{
	WatchedDisplay& display = WatchedDisplay::Get();
	Clock::time_point start = Clock::now();
	display.InjectMouseDown(fId, fTitle, B_PRIMARY_MOUSE_BUTTON);
	display.InjectMouseUp(fId, fTitle);
	std::vector<display::HeadlessDisplay::WindowInfo> popups;
	if (!PollFor([&] { return !(popups = display.Popups(fId)).empty(); }))
		Fail("the menu did not open");
	Clock::time_point shown{};
	// A pop-up can be listed before it is drawn, so its first frame is waited for separately.
	if (!PollFor([&] {
		    std::lock_guard<std::mutex> hold(fFrames.lock);
		    auto found = fFrames.first.find(popups.back().id);
		    if (found != fFrames.first.end())
			    shown = found->second;
		    return found != fFrames.first.end();
	    }))
		Fail("the menu was never drawn");
	fMenus.push_back(std::chrono::duration<double>(shown - start).count());
	display.InjectKey(fId, "\x1b");
	// The next sample takes any pop-up it finds for its own, so this one must be gone first.
	if (!display.WaitForPopups(fId, 0, kProcessDeadline))
		Fail("the menu stayed open");
}

// From the wheel's turn to the first frame that shows the list moved; a
// turn down, then back up.
void Session::_TimeScroll()
{
	fForm->Lock();
	int32 rows = fForm->clvAlerts->CountItems();
	float before = fForm->clvAlerts->ScrollBar(B_VERTICAL)->Value();
	fForm->Unlock();
	if (rows < kScrollableRows)
		return;
	WatchedDisplay& display = WatchedDisplay::Get();
	Clock::time_point start = Clock::now();
	display.InjectMouseMoved(fId, fList);
	// At the top the wheel turns down, anywhere else it turns up, so there is room to move.
	display.InjectWheel(fId, 0, before > 0 ? -3 : 3);
	Clock::time_point shown{};
	bool moved = PollFor([&] {
		std::lock_guard<std::mutex> hold(fFrames.lock);
		shown = fFrames.scrolledAt;
		// Both tests are needed. If the bar stands at 3 but the last frame still showed 0, the
		// positions differ already, and only the time tells that no new frame has come.
		return fFrames.scrolled != before && shown > start;
	});
	// A refresh that empties the list in the meantime moves it too.
	if (moved)
		fScrolls.push_back(std::chrono::duration<double>(shown - start).count());
}

// Takes a copy, as sorting would reorder the samples. For an even count it gives the upper of the
// middle two: of 30 values, the one at index 15. Print shows -1 where there are no samples.
double Session::_Median(std::vector<double> values)
{
	if (values.empty())
		return -1;
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

void Session::Print()
{
	auto most = [](const std::vector<double>& values) {
		return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
	};
	std::printf(
	    "RESULT status=ready menu_median=%.6f menu_max=%.6f menus=%zu scroll_median=%.6f "
	    "scroll_max=%.6f scrolls=%zu refreshes=%d\n",
	    _Median(fMenus), most(fMenus), fMenus.size(), _Median(fScrolls), most(fScrolls),
	    fScrolls.size(), fRefreshes);
	std::fflush(stdout);
}

}  // namespace

int RunWindowInput()
{
	WatchedDisplay& display = WatchedDisplay::Get();
	auto* form = new TForm1;
	std::string title = form->Title();
	form->Show();
	auto info = display.WaitForWindow(title, kProcessDeadline);
	// Waits for a frame too, so that the window has been drawn before Connect asks its views for
	// their positions.
	if (!info.has_value() || !display.WaitForFrames(info->id, 1, kProcessDeadline))
		Fail("the main window did not show");
	Session session(form, info->id);
	session.Connect();
	session.Run();
	session.Print();
	// The process ends here, as the program would keep its rows.
	std::_Exit(0);
}
