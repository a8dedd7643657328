// The program the shutdown test runs: an application with a main window and
// a window whose thread is in a long handler when the main window's close box
// ends the application. It prints when the close box was pressed and when Run
// returned (system_time, which every process reads from the same clock).
//
//   busy_window_child stuck        the handler sleeps 10 s, deaf to the quit
//   busy_window_child cooperative  the handler stops when told of the quit
//   busy_window_child unasked      no busy window; asked to quit, the
//                                  application agrees without asking the main
//                                  window, whose destructor changes its view

#include <AppDefs.h>
#include <Application.h>
#include <HeadlessDisplay.h>
#include <Message.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include "support/WaitFor.h"

namespace {

constexpr uint32 kMsgWork = 'work';

std::atomic<bool> sWorking(false);

class MainWindow : public BWindow
{
public:
	MainWindow()
	    : BWindow(BRect(10, 10, 209, 109), "Main", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	bool QuitRequested() override
	{
		if (be_app->PostMessage(B_QUIT_REQUESTED) != B_OK)
			printf("could not ask the application to quit\n");
		return true;
	}
};

// Changes its view as it goes, as a form empties its lists when it ends.
class DrawingWindow : public MainWindow
{
public:
	DrawingWindow() : fView(new BView(Bounds(), "drawn", B_FOLLOW_ALL, B_WILL_DRAW))
	{
		AddChild(fView);
	}

	~DrawingWindow() override
	{
		fView->SetViewColor(0, 0, 0);
		fView->Invalidate();
		printf("drawing window deleted\n");
	}

private:
	BView* fView;
};

// Agrees to quit at once, so its windows end with the rest when Run returns.
class UnaskingApplication : public BApplication
{
public:
	UnaskingApplication() : BApplication("application/x-vnd.vantarel-unasking-child") {}

	bool QuitRequested() override { return true; }
};

int run_unasked(display::HeadlessDisplay* headless)
{
	UnaskingApplication app;
	(new DrawingWindow)->Show();
	// Drawn once, so what the destructor changes is new damage.
	auto window = headless->WaitForWindow("Main", kThreadDeadline);
	if (!window.has_value() || !headless->WaitForFrames(window->id, 1, kThreadDeadline))
		return 2;
	// As a quit signal asks it: the application, not the window.
	if (app.PostMessage(B_QUIT_REQUESTED) != B_OK)
		return 2;
	app.Run();
	return 0;
}

class BusyWindow : public BWindow
{
public:
	explicit BusyWindow(bool cooperative)
	    : BWindow(BRect(300, 10, 499, 109), "Busy report", B_TITLED_WINDOW_LOOK,
	              B_NORMAL_WINDOW_FEEL, 0),
	      fCooperative(cooperative)
	{
	}

	~BusyWindow() override { printf("busy window deleted\n"); }

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kMsgWork) {
			BWindow::MessageReceived(message);
			return;
		}
		sWorking = true;
		if (!fCooperative) {
			snooze(kThreadDeadline);
			return;
		}
		bigtime_t end = system_time() + kThreadDeadline;
		while (!fStop && system_time() < end)
			snooze(1000);
	}

	void QuitRequestedWhileBusy() override
	{
		fStop = true;
		printf("told while busy\n");
	}

private:
	bool fCooperative;
	std::atomic<bool> fStop{false};
};

}  // namespace

int main(int argc, char** argv)
{
	bool cooperative = argc > 1 && strcmp(argv[1], "cooperative") == 0;
	setvbuf(stdout, NULL, _IOLBF, 0);
	auto owned = std::make_unique<display::HeadlessDisplay>();
	display::HeadlessDisplay* headless = owned.get();
	display::Install(std::move(owned));
	if (argc > 1 && strcmp(argv[1], "unasked") == 0)
		return run_unasked(headless);

	BApplication app("application/x-vnd.vantarel-busy-window-child");
	MainWindow* main = new MainWindow;
	BusyWindow* busy = new BusyWindow(cooperative);
	main->Show();
	busy->Show();
	auto window = headless->WaitForWindow("Main", kThreadDeadline);
	if (!window.has_value() || busy->PostMessage(kMsgWork) != B_OK)
		return 2;
	WaitFor([] { return sWorking.load(); }, kThreadDeadline);
	printf("closed %lld\n", (long long)system_time());
	headless->InjectCloseRequest(window->id);
	app.Run();
	printf("run returned %lld\n", (long long)system_time());
	return 0;
}
