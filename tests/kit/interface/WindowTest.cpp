// Windows on the headless display: geometry, the thread that starts at the
// first Show, the hooks that display events call, and quitting.

#include <AppDefs.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GoneLooper.h"
#include "support/WindowHarness.h"

using harness::Display;

namespace {

// Logs the window hooks; the log is read in the window's thread or after it
// has gone.
class HookWindow : public BWindow
{
public:
	// The rectangle's edges count as part of it, so 13 to 741 is 729 pixels across and 40 to 646
	// is 607 down. The log and the promise are borrowed and must outlive the window; gone may be
	// NULL when nobody waits for the deletion.
	HookWindow(const char* title, std::vector<std::string>* log, std::promise<void>* gone,
	           bool agree = true)
	    : BWindow(BRect(13, 40, 741, 646), title, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0),
	      fLog(log),
	      fGone(gone),
	      fAgree(agree)
	{
	}

	~HookWindow() override
	{
		// Logged before the promise is set, so a thread woken by the future finds the finished log
		// and may read it without the window's thread.
		fLog->push_back("deleted");
		if (fGone != NULL)
			fGone->set_value();
	}

	bool QuitRequested() override
	{
		// The answer is logged before it is returned, so a refusal leaves a trace too; with yes,
		// "deleted" is expected to follow from the destructor.
		fLog->push_back(fAgree ? "quit requested: yes" : "quit requested: no");
		return fAgree;
	}
	void FrameMoved(BPoint where) override { _Log("moved", where.x, where.y); }
	void FrameResized(float w, float h) override
	{
		// The entry is written before onResized runs, so a callback that changes views cannot come
		// ahead of it in the log.
		_Log("resized", w, h);
		if (onResized)
			onResized();
	}
	void Minimize(bool minimize) override
	{
		// The base class goes first, so the window's own state has been updated when the entry
		// appears.
		BWindow::Minimize(minimize);
		fLog->push_back(minimize ? "minimized" : "restored");
	}
	void Zoom(BPoint origin, float w, float h) override
	{
		// Only the left edge and the width are kept, which is enough to tell the zooms apart: a
		// screen 1280 pixels wide gives "zoom 0,1279", the way back "zoom 13,728".
		fLog->push_back("zoom " + std::to_string((int)origin.x) + "," + std::to_string((int)w));
		BWindow::Zoom(origin, w, h);
	}
	void WindowActivated(bool active) override
	{
		fLog->push_back(active ? "activated" : "deactivated");
	}

	// Runs in FrameResized, in the window's thread.
	std::function<void()> onResized;

private:
	void _Log(const char* what, float a, float b)
	{
		// The casts drop any fraction, so 299.0 becomes "299" and the tests can compare whole
		// strings.
		fLog->push_back(std::string(what) + " " + std::to_string((int)a) + " " +
		                std::to_string((int)b));
	}

	std::vector<std::string>* fLog;
	std::promise<void>* fGone;
	bool fAgree;
};

// Covers the whole content area, 0 to 728 by 0 to 606, and follows all sides. It writes to the
// same log as the window, which makes the order between window hooks and view hooks visible.
// B_FRAME_EVENTS is what asks for the FrameResized calls.
class ActivationView : public BView
{
public:
	explicit ActivationView(std::vector<std::string>* log)
	    : BView(BRect(0, 0, 728, 606), "follower", B_FOLLOW_ALL_SIDES, B_FRAME_EVENTS), fLog(log)
	{
	}
	void WindowActivated(bool active) override
	{
		fLog->push_back(active ? "view activated" : "view deactivated");
	}
	void FrameResized(float w, float h) override
	{
		fLog->push_back("view resized " + std::to_string((int)w) + " " + std::to_string((int)h));
	}

private:
	std::vector<std::string>* fLog;
};

// Holds one window per test with what it reports. Open() builds the usual window, while tests that
// need another setup fill fWindow, fId and fProbe themselves. A test whose window deletes itself
// must set fWindow to NULL before it ends.
class WindowTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Called for its effect: the display has to be there before a test makes its first window.
		Display();
		// The test's name serves as the window title, so looking a window up by title finds this
		// test's own.
		fTitle = ::testing::UnitTest::GetInstance()->current_test_info()->name();
	}

	void TearDown() override
	{
		// The probe refers to the window, so it goes first. A NULL fWindow means the window has
		// already deleted itself or was never made.
		fProbe.reset();
		if (fWindow != NULL)
			harness::QuitWindow(fWindow);
	}

	void Open(bool agree = true)
	{
		fWindow = new HookWindow(fTitle.c_str(), &fLog, &fGone, agree);
		fWindow->AddChild(new ActivationView(&fLog));
		fWindow->Show();
		// The display window exists only from Show on, so its id can be looked up here and no
		// earlier.
		fId = harness::DisplayIdOf(fTitle);
		fProbe = std::make_unique<harness::WindowProbe>(fWindow);
		// Waits until the window's thread answers. An ASSERT in a helper leaves only the helper,
		// so a failure here is recorded but the calling test goes on.
		ASSERT_TRUE(fProbe->Sync());
	}

	// The log as the window's thread sees it, once it has handled every
	// event injected before.
	std::vector<std::string> Log()
	{
		std::vector<std::string> copy;
		// The copy is made in the window's thread, where the hooks append, so no hook can change
		// the vector meanwhile. If the probe cannot run, the test fails and the copy stays empty.
		EXPECT_TRUE(fProbe->Run([&] { copy = fLog; }));
		return copy;
	}

	std::string fTitle;
	std::vector<std::string> fLog;
	// A promise can be set once, so at most one window per test may be given it.
	std::promise<void> fGone;
	// Points to a window that may delete itself when it quits, so it is a plain pointer and not an
	// owning one.
	HookWindow* fWindow = NULL;
	display::WindowId fId = 0;
	std::unique_ptr<harness::WindowProbe> fProbe;
};

}  // namespace

TEST_F(WindowTest, TheFrameIsTheContentAreaOnTheScreen)
{
	Open();
	auto info = Display().Window(fId);
	ASSERT_TRUE(info.has_value());
	EXPECT_EQ(info->frame.x, 13);
	EXPECT_EQ(info->frame.y, 40);
	// 741 - 13 + 1 = 729 and 646 - 40 + 1 = 607: the display counts pixels, while BRect names the
	// last one.
	EXPECT_EQ(info->frame.width, 729);
	EXPECT_EQ(info->frame.height, 607);
	EXPECT_TRUE(info->shown);
	EXPECT_EQ(info->title, fTitle);
	// LastFrame is dereferenced next, so a first frame must have arrived.
	ASSERT_TRUE(Display().WaitForFrames(fId, 1, kThreadDeadline));
	EXPECT_EQ(Display().LastFrame(fId)->width, 729);
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 728, 606));
		// The content's own origin lies at the frame's left top corner, with no offset for a title
		// or border.
		EXPECT_EQ(fWindow->ConvertToScreen(BPoint(0, 0)), BPoint(13, 40));
	}));
}

TEST_F(WindowTest, TheThreadStartsAtTheFirstShowOnly)
{
	fWindow = new HookWindow(fTitle.c_str(), &fLog, NULL);
	EXPECT_LT(fWindow->Thread(), 0) << "construction starts no thread";
	EXPECT_FALSE(Display().FindWindow(fTitle).has_value()) << "nor a display window";
	fWindow->Show();
	thread_id thread = fWindow->Thread();
	EXPECT_GE(thread, 0);
	EXPECT_NE(thread, find_thread(NULL));
	// The window's thread is running by now, so Hide and Show from this thread take the lock
	// first.
	fWindow->Lock();
	fWindow->Hide();
	EXPECT_TRUE(fWindow->IsHidden());
	fWindow->Show();
	EXPECT_EQ(fWindow->Thread(), thread) << "a second Show reuses the thread";
	fWindow->Unlock();
}

TEST_F(WindowTest, ShowAndHideNest)
{
	Open();
	// Two hides and one show leave one hide outstanding, so the window is still hidden; the Show
	// further down balances it and brings the window back.
	ASSERT_TRUE(fProbe->Run([&] {
		fWindow->Hide();
		fWindow->Hide();
		fWindow->Show();
	}));
	EXPECT_TRUE(fWindow->IsHidden());
	EXPECT_FALSE(Display().Window(fId)->shown);
	ASSERT_TRUE(fProbe->Run([&] { fWindow->Show(); }));
	EXPECT_FALSE(fWindow->IsHidden());
	EXPECT_TRUE(Display().Window(fId)->shown);
}

TEST_F(WindowTest, DisplayEventsCallTheirHooks)
{
	Open();
	// The display speaks in pixels and the hooks in coordinates: 300 x 200 arrives as 299 199. The
	// views are resized before the window's hook runs, but the window hears of activation before
	// its views do.
	Display().InjectResized(fId, 300, 200);
	Display().InjectMoved(fId, 50, 60);
	Display().InjectMinimized(fId, true);
	Display().InjectMinimized(fId, false);
	Display().InjectActivated(fId, true);
	std::vector<std::string> expected = {"view resized 299 199",
	                                     "resized 299 199",
	                                     "moved 50 60",
	                                     "minimized",
	                                     "restored",
	                                     "activated",
	                                     "view activated"};
	EXPECT_EQ(Log(), expected);
	ASSERT_TRUE(fProbe->Run([&] {
		// Left 50 plus 299 gives 349, top 60 plus 199 gives 259.
		EXPECT_EQ(fWindow->Frame(), BRect(50, 60, 349, 259));
		EXPECT_EQ(fWindow->FindView("follower")->Frame(), BRect(0, 0, 299, 199))
		    << "a view following all sides covers the window";
		EXPECT_TRUE(fWindow->IsActive());
		EXPECT_FALSE(fWindow->IsMinimized());
	}));
	ASSERT_TRUE(Display().WaitForFrames(fId, 2, kThreadDeadline));
	EXPECT_EQ(Display().LastFrame(fId)->width, 300) << "frames follow the new size";
}

TEST_F(WindowTest, ZoomFillsTheScreenAndASecondZoomRestores)
{
	Open();
	Display().SetScreenFrame({0, 0, 1280, 800});
	ASSERT_TRUE(fProbe->Run([&] {
		// The class name is needed because HookWindow's Zoom with three arguments hides the one
		// without any. The call still reaches the override, as the log shows below.
		fWindow->BWindow::Zoom();
		EXPECT_EQ(fWindow->Frame(), BRect(0, 0, 1279, 799));
		fWindow->BWindow::Zoom();
		EXPECT_EQ(fWindow->Frame(), BRect(13, 40, 741, 646));
	}));
	EXPECT_EQ(Display().Window(fId)->frame.width, 729) << "the display followed";
	std::vector<std::string> log = Log();
	// The second search starts at the first hit, so it also proves the order: out to the full
	// screen, then back to x 13 and width 741 - 13 = 728.
	auto first = std::find(log.begin(), log.end(), "zoom 0,1279");
	EXPECT_NE(first, log.end());
	EXPECT_NE(std::find(first, log.end(), "zoom 13,728"), log.end()) << "then back";
	// The display is shared by the tests, so the larger screen must not stay behind for the next
	// one.
	Display().SetScreenFrame({0, 0, 1024, 768});
}

TEST_F(WindowTest, ADesktopZoomCallsTheHookWithoutFightingTheDesktop)
{
	Open();
	// The desktop maximises: it reports the new frame and the zoom.
	Display().InjectMoved(fId, 0, 0);
	// The new frame comes before the zoom report, so the window already fills 1280 x 800 when its
	// Zoom hook runs. The hook must not take this as a second zoom and go back to the old frame,
	// which the last check would show.
	Display().InjectResized(fId, 1280, 800);
	Display().InjectZoomed(fId);
	std::vector<std::string> log = Log();
	EXPECT_NE(std::find(log.begin(), log.end(), "zoom 0,1279"), log.end());
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->Frame(), BRect(0, 0, 1279, 799)); }));
}

TEST_F(WindowTest, ProgrammaticMovesAndResizesReachTheDisplayAndTheHooks)
{
	Open();
	ASSERT_TRUE(fProbe->Run([&] {
		// Frame() changes inside the call itself: 100 + 399 = 499 and 110 + 299 = 409. The hooks
		// are looked for in the log only after this function has returned to the window's thread.
		fWindow->MoveTo(100, 110);
		fWindow->ResizeTo(399, 299);
		EXPECT_EQ(fWindow->Frame(), BRect(100, 110, 499, 409)) << "at once";
	}));
	auto info = Display().Window(fId);
	EXPECT_EQ(info->frame.x, 100);
	EXPECT_EQ(info->frame.width, 400);
	std::vector<std::string> log = Log();
	EXPECT_NE(std::find(log.begin(), log.end(), "moved 100 110"), log.end());
	EXPECT_NE(std::find(log.begin(), log.end(), "resized 399 299"), log.end());
}

// What FrameResized changes belongs in the frame at the new size: one hook
// call, then one redraw with the hook's change in it.
TEST_F(WindowTest, AResizeCallsFrameResizedOnceAndRedrawsOnce)
{
	Open();
	ASSERT_TRUE(Display().WaitForFrames(fId, 1, kThreadDeadline));
	ASSERT_TRUE(fProbe->Run([&] {
		// Set in the window's thread, because FrameResized reads it there. The colour change would
		// cost a second redraw if it were not joined with the one for the new size.
		fWindow->onResized = [this] {
			fWindow->FindView("follower")->SetViewColor(make_color(0, 160, 0));
		};
	}));
	// Counted after the first frame and after the hook is in place, so that the difference below
	// belongs to the resize alone.
	int32 before = Display().FrameCount(fId);
	ASSERT_TRUE(fProbe->Run([&] { fWindow->ResizeTo(249, 199); }));
	ASSERT_TRUE(fProbe->Sync());
	std::vector<std::string> log = Log();
	EXPECT_EQ(std::count(log.begin(), log.end(), "resized 249 199"), 1) << "one FrameResized";
	EXPECT_EQ(Display().FrameCount(fId), before + 1) << "one redraw";
	EXPECT_EQ(Display().LastFrame(fId)->width, 250);
	// Pixel 249,199 is the last one of a 250 x 200 frame, so it exists only at the new size; green
	// 160 is 0xa0.
	EXPECT_EQ(harness::RgbAt(fId, 249, 199), 0x00a000u) << "drawn after the hook";
}

// A size the desktop reported before it carried out the window's own
// ResizeTo is out of date: the window keeps its size until the next report.
TEST_F(WindowTest, AReportOlderThanTheWindowsOwnResizeIsIgnored)
{
	Open();
	ASSERT_TRUE(fProbe->Run([&] { fWindow->ResizeTo(249, 199); }));
	auto stale = std::make_unique<BMessage>(B_WINDOW_RESIZED);
	ASSERT_EQ(stale->AddInt32("width", 400), B_OK);
	ASSERT_EQ(stale->AddInt32("height", 300), B_OK);
	// The report knows of 0 requests, while the window has already made one with ResizeTo(249,
	// 199). That marks it as out of date, so its 400 x 300 must give no "resized 399 299".
	ASSERT_EQ(stale->AddInt32("requests", 0), B_OK);
	Display().InjectMessage(fId, std::move(stale));
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->Frame().Width(), 249); }));
	Display().InjectResized(fId, 500, 350);
	std::vector<std::string> log = Log();
	EXPECT_EQ(std::count(log.begin(), log.end(), "resized 399 299"), 0);
	EXPECT_EQ(std::count(log.begin(), log.end(), "resized 249 199"), 1);
	EXPECT_EQ(std::count(log.begin(), log.end(), "resized 499 349"), 1);
	// The later report of 500 x 350 is taken: 13 + 499 = 512 and 40 + 349 = 389.
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->Frame(), BRect(13, 40, 512, 389)); }));
}

TEST_F(WindowTest, CloseAsksQuitRequestedAndAnAgreedQuitDeletesTheWindow)
{
	Open();
	// The window is about to delete itself, so the probe that refers to it must go first.
	fProbe.reset();
	Display().InjectCloseRequest(fId);
	ASSERT_EQ(fGone.get_future().wait_for(std::chrono::microseconds(kThreadDeadline)),
	          std::future_status::ready);
	// Keeps TearDown from quitting a window that no longer exists.
	fWindow = NULL;
	std::vector<std::string> expected = {"quit requested: yes", "deleted"};
	// Read directly and not through Log(), since there is no window thread left to ask. The wait
	// on the promise puts both entries before this read.
	EXPECT_EQ(fLog, expected);
	EXPECT_FALSE(Display().Window(fId).has_value()) << "the display window is closed";
}

// A window that closed itself, as an About window does, can still be asked
// about safely: a messenger reports it gone, and so does Lock().
TEST_F(WindowTest, AWindowThatQuitIsReportedGoneWithoutTouchingIt)
{
	Open();
	fProbe.reset();
	// Made while the window is alive; the messenger is then the means to ask about it afterwards.
	BMessenger messenger(fWindow);
	ASSERT_TRUE(messenger.IsValid());
	Display().InjectCloseRequest(fId);
	ASSERT_EQ(fGone.get_future().wait_for(std::chrono::microseconds(kThreadDeadline)),
	          std::future_status::ready);
	// Kept as a bare address to pass to lock_gone; it must not be dereferenced.
	BWindow* gone = fWindow;
	fWindow = NULL;
	// It was marked gone before its destructor ran.
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_FALSE(messenger.LockTarget());
	EXPECT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_BAD_PORT_ID);
	EXPECT_FALSE(lock_gone(gone));
}

// The close box reaches a window whose thread is in a long handler through
// QuitRequestedWhileBusy, from another thread, so the handler can stop; the
// close itself follows once it has.
TEST(BusyWindowTest, TheCloseBoxTellsABusyWindowFromAnotherThread)
{
	// What the window saw, kept by the test: the window deletes itself.
	struct Seen
	{
		// Both are atomic because two threads use them: the hook writes them on the test's thread
		// while the handler polls stop in the window's thread.
		std::atomic<bool> stop{false};
		std::atomic<thread_id> hookThread{-1};
		std::promise<void> working;
		std::promise<void> gone;
	};
	struct BusyWindow : BWindow
	{
		explicit BusyWindow(Seen* seen)
		    : BWindow(BRect(10, 10, 109, 109), "busy window", B_TITLED_WINDOW_LOOK,
		              B_NORMAL_WINDOW_FEEL, 0),
		      seen(seen)
		{
		}
		// The window touches seen for the last time here, so the test may let it go out of scope
		// once the future is ready.
		~BusyWindow() override { seen->gone.set_value(); }
		void MessageReceived(BMessage* message) override
		{
			if (message->what != 'work') {
				BWindow::MessageReceived(message);
				return;
			}
			// Tells the test that the handler is running. The promise can be set once, so the test
			// may send 'work' only once.
			seen->working.set_value();
			// Long work that checks for a stop now and then.
			bigtime_t end = system_time() + kThreadDeadline;
			// The deadline ends the loop even if the hook never comes, so a failure shows up as a
			// failed check and not as a hang.
			while (!seen->stop && system_time() < end)
				snooze(1000);
		}
		void QuitRequestedWhileBusy() override
		{
			seen->hookThread = find_thread(NULL);
			seen->stop = true;
		}
		Seen* seen;
	};
	Display();
	Seen seen;
	// Both futures are taken before the window exists, so its thread cannot fulfil a promise while
	// the test is still fetching the future.
	std::future<void> working = seen.working.get_future();
	std::future<void> gone = seen.gone.get_future();
	auto* window = new BusyWindow(&seen);
	window->Show();
	display::WindowId id = harness::DisplayIdOf("busy window");
	thread_id windowThread = window->Thread();
	ASSERT_EQ(window->PostMessage('work'), B_OK);
	// Without this wait the close could reach an idle window, and the busy hook would not be
	// tested.
	ASSERT_EQ(working.wait_for(std::chrono::microseconds(kThreadDeadline)),
	          std::future_status::ready);
	// The headless display delivers the close box on this thread.
	Display().InjectCloseRequest(id);
	EXPECT_TRUE(seen.stop) << "told while the handler still runs";
	EXPECT_EQ(seen.hookThread, find_thread(NULL));
	EXPECT_NE(seen.hookThread, windowThread);
	ASSERT_EQ(gone.wait_for(std::chrono::microseconds(kThreadDeadline)), std::future_status::ready)
	    << "the close follows once the handler has returned";
}

TEST_F(WindowTest, AWindowThatRefusesToQuitStays)
{
	Open(false);
	Display().InjectCloseRequest(fId);
	std::vector<std::string> expected = {"quit requested: no"};
	// Log() returns after the close request has been handled, so the missing "deleted" means that
	// the refusal held.
	EXPECT_EQ(Log(), expected);
	EXPECT_TRUE(Display().Window(fId).has_value());
	EXPECT_TRUE(Display().Window(fId)->shown);
}

TEST_F(WindowTest, InvalidateFromAnotherThreadHoldingTheLockRedraws)
{
	Open();
	ASSERT_TRUE(Display().WaitForFrames(fId, 1, kThreadDeadline));
	int32 before = Display().FrameCount(fId);
	ASSERT_TRUE(fWindow->Lock());
	// No Invalidate is called here: changing the colour must itself bring the new frame. 10, 20,
	// 30 is 0x0a, 0x14, 0x1e in the pixel checked below.
	fWindow->FindView("follower")->SetViewColor(make_color(10, 20, 30));
	fWindow->Unlock();
	ASSERT_TRUE(Display().WaitForFrames(fId, before + 1, kThreadDeadline));
	EXPECT_EQ(harness::RgbAt(fId, 5, 5), 0x0a141eu);
}

TEST_F(WindowTest, ExposureBringsAWholeFrame)
{
	Open();
	ASSERT_TRUE(Display().WaitForFrames(fId, 1, kThreadDeadline));
	// A small invalid area gives a frame with one damage rectangle, so the empty list after the
	// exposure is a real change and not what was there before.
	ASSERT_TRUE(fProbe->Run([&] { fWindow->FindView("follower")->Invalidate(BRect(0, 0, 9, 9)); }));
	ASSERT_TRUE(fProbe->Sync());
	ASSERT_EQ(Display().LastDamage(fId).size(), 1u) << "a partial frame first";
	int32 before = Display().FrameCount(fId);
	Display().InjectExposed(fId);
	ASSERT_TRUE(fProbe->Sync());  // the exposure, which asks for a redraw
	ASSERT_TRUE(fProbe->Sync());  // the redraw
	EXPECT_EQ(Display().FrameCount(fId), before + 1);
	EXPECT_TRUE(Display().LastDamage(fId).empty()) << "no damage list: the whole frame";
}

TEST_F(WindowTest, PulsesReachTheViewsThatNeedThem)
{
	struct Pulsing : BView
	{
		Pulsing(const char* name, uint32 flags)
		    : BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE, flags)
		{
		}
		void Pulse() override
		{
			// Compared with exactly 2, because further pulses keep coming and a second set_value
			// would throw.
			if (++pulses == 2)
				second.set_value();
		}
		int pulses = 0;
		std::promise<void> second;
	};
	fWindow = new HookWindow(fTitle.c_str(), &fLog, NULL);
	auto* needy = new Pulsing("needy", B_PULSE_NEEDED);
	auto* quiet = new Pulsing("quiet", 0);
	fWindow->AddChild(needy);
	fWindow->AddChild(quiet);
	// The rate is in microseconds, so a pulse is due every 5 ms and the second comes well within
	// the deadline.
	fWindow->SetPulseRate(5000);
	fWindow->Show();
	fProbe = std::make_unique<harness::WindowProbe>(fWindow);
	ASSERT_EQ(needy->second.get_future().wait_for(std::chrono::microseconds(kThreadDeadline)),
	          std::future_status::ready);
	// needy has had two pulses by now, so quiet had its chance to get one by mistake. The count is
	// read in the window's thread, where Pulse changes it.
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(quiet->pulses, 0); }));
}

// The killer is added first and deletes its neighbour during a round of pulses in which the victim
// was due as well. The killer's second pulse shows that the round got past the deleted view and
// that later rounds still run.
TEST_F(WindowTest, APulseThatDeletesAnotherPulsingViewSparesIt)
{
	struct Pulsing : BView
	{
		explicit Pulsing(const char* name)
		    : BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE, B_PULSE_NEEDED)
		{
		}
		void Pulse() override
		{
			pulses++;
			if (victim != NULL) {
				// The view is taken out of the window before it is deleted, and the pointer is
				// cleared so that the next pulse does not delete it again.
				ASSERT_TRUE(victim->RemoveSelf());
				delete victim;
				victim = NULL;
			}
			if (pulses == 2)
				second.set_value();
		}
		Pulsing* victim = NULL;
		int pulses = 0;
		std::promise<void> second;
	};
	fWindow = new HookWindow(fTitle.c_str(), &fLog, NULL);
	auto* killer = new Pulsing("killer");
	auto* victim = new Pulsing("victim");
	killer->victim = victim;
	fWindow->AddChild(killer);
	fWindow->AddChild(victim);
	fWindow->SetPulseRate(5000);
	fWindow->Show();
	fProbe = std::make_unique<harness::WindowProbe>(fWindow);
	ASSERT_EQ(killer->second.get_future().wait_for(std::chrono::microseconds(kThreadDeadline)),
	          std::future_status::ready);
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->FindView("victim"), nullptr); }));
}

// A view that goes away in its own WindowActivated hook: the views after it
// still hear of the activation, and nothing touches the deleted one.
TEST_F(WindowTest, AViewThatDeletesItselfOnActivationSparesTheOthers)
{
	struct Leaving : BView
	{
		Leaving() : BView(BRect(0, 0, 9, 9), "leaving", B_FOLLOW_NONE, 0) {}
		void WindowActivated(bool) override
		{
			RemoveSelf();
			// Must stay the last statement, as the object is gone after it.
			delete this;
		}
	};
	fWindow = new HookWindow(fTitle.c_str(), &fLog, &fGone, true);
	// Added ahead of ActivationView, so the walk over the views has to go on from one that has
	// just been deleted.
	fWindow->AddChild(new Leaving);
	fWindow->AddChild(new ActivationView(&fLog));
	fWindow->Show();
	fId = harness::DisplayIdOf(fTitle);
	fProbe = std::make_unique<harness::WindowProbe>(fWindow);
	ASSERT_TRUE(fProbe->Sync());
	Display().InjectActivated(fId, true);
	std::vector<std::string> expected = {"activated", "view activated"};
	EXPECT_EQ(Log(), expected);
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->FindView("leaving"), nullptr); }));
}

TEST_F(WindowTest, OddDisplayEventsAreDroppedWithoutHarm)
{
	Open();
	// Apart from their code these messages are empty: a mouse event without a position, a move
	// without a place, a resize without a size.
	std::vector<BMessage> odd = {BMessage(B_MOUSE_DOWN), BMessage(B_MOUSE_MOVED),
	                             BMessage(B_WINDOW_MOVED), BMessage(B_KEY_DOWN),
	                             BMessage(B_WINDOW_RESIZED)};
	BMessage empty(B_KEY_DOWN);
	ASSERT_EQ(empty.AddString("bytes", ""), B_OK);
	odd.push_back(empty);
	// The height is fine each time, so it is the width alone that must get the message dropped:
	// negative, zero or far too large.
	for (int32 size : {-5, 0, 100000}) {
		BMessage resized(B_WINDOW_RESIZED);
		ASSERT_EQ(resized.AddInt32("width", size), B_OK);
		ASSERT_EQ(resized.AddInt32("height", 300), B_OK);
		odd.push_back(resized);
	}
	for (const BMessage& message : odd)
		Display().InjectMessage(fId, std::make_unique<BMessage>(message));
	// An empty log means no hook was called for any of them.
	EXPECT_EQ(Log(), std::vector<std::string>{});
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->Frame(), BRect(13, 40, 741, 646)); }));

	// A size request beyond any screen is cut to what a window can be.
	ASSERT_TRUE(fProbe->Run([&] { fWindow->ResizeTo(1e9f, 99); }));
	ASSERT_TRUE(fProbe->Sync());
	// The width of a BRect is one less than its pixels, so 16383 stands for at most 16384 pixels.
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_LE(fWindow->Frame().Width(), 16383.0f); }));
}
