// What opening a menu costs: from the click on its title to its pop-up
// presented, on the headless display (the kit's own work: tracking, the
// pop-up's display window, its layout and first frame) and on the desktop
// under an Xvfb the benchmark starts (with SDL making, mapping and showing
// the pop-up, read back from the screen). The menu is closed with Escape
// between iterations, outside the timing.

#include <AppDefs.h>
#include <HeadlessDisplay.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <OS.h>
#include <SdlBackend.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/Deadlines.h"
#include "support/InstalledHeadless.h"
#include "support/XDesktop.h"

namespace {

constexpr BRect kFrame(40, 40, 767, 646);
constexpr uint32 kMenuFrameRgb = 0x808080;

// The main window's menus: File (About, Quit) and Edit (Preferences).
BWindow* make_window(const char* title)
{
	auto* window = new BWindow(kFrame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	auto* bar = new BMenuBar(BRect(0, 0, kFrame.Width(), 19), "MainMenu");
	auto* file = new BMenu("File");
	file->AddItem(new BMenuItem("About", NULL));
	file->AddItem(new BMenuItem("Quit", NULL));
	bar->AddItem(file);
	auto* edit = new BMenu("Edit");
	edit->AddItem(new BMenuItem("Preferences", NULL));
	bar->AddItem(edit);
	window->AddChild(bar);
	window->SetKeyMenuBar(bar);
	return window;
}

// Hands the window what the display would: a click on the title File, or
// a key.
void post_click(BWindow* window)
{
	for (uint32 what : {B_MOUSE_DOWN, B_MOUSE_UP}) {
		BMessage message(what);
		(void)message.AddPoint("where", BPoint(10, 10));
		(void)message.AddInt32("buttons", what == B_MOUSE_DOWN ? B_PRIMARY_MOUSE_BUTTON : 0);
		(void)message.AddInt32("clicks", 1);
		(void)window->PostMessage(&message, window);
	}
}

void post_escape(BWindow* window)
{
	BMessage message(B_KEY_DOWN);
	(void)message.AddString("bytes", std::string(1, B_ESCAPE).c_str());
	(void)window->PostMessage(&message, window);
}

// Polls the screen without sleeping, so the figure is not rounded up to a
// poll interval.
bool wait_for_pixel(XClient& client, int32 x, int32 y, uint32 rgb)
{
	bigtime_t deadline = system_time() + kThreadDeadline;
	while (client.ScreenPixel(x, y) != rgb) {
		if (system_time() > deadline)
			return false;
	}
	return true;
}

void BM_OpenMenuToPopupPresented(benchmark::State& state)
{
	display::HeadlessDisplay& display = harness::Display();
	BWindow* window = make_window("menu bench");
	window->Show();
	display::WindowId id = display.WaitForWindow("menu bench", kThreadDeadline)->id;
	display.WaitForFrames(id, 1, kThreadDeadline);
	for (auto _ : state) {
		post_click(window);
		if (!display.WaitForPopups(id, 1, kThreadDeadline) ||
		    !display.WaitForFrames(display.Popups(id).front().id, 1, kThreadDeadline)) {
			state.SkipWithError("no menu opened");
			break;
		}
		state.PauseTiming();
		post_escape(window);
		display.WaitForPopups(id, 0, kThreadDeadline);
		state.ResumeTiming();
	}
	window->Lock();
	window->Quit();
}
BENCHMARK(BM_OpenMenuToPopupPresented)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Until the pop-up's frame is on the screen: SDL has made and mapped its
// window and shown the picture the window's thread presented.
void BM_OpenMenuOnTheDesktop(benchmark::State& state)
{
	XDesktop desktop;
	if (desktop.InitCheck() != B_OK) {
		state.SkipWithError(desktop.Error().c_str());
		return;
	}
	std::string error;
	auto backend = display::SdlBackend::Open(&error);
	if (backend == nullptr) {
		state.SkipWithError(error.c_str());
		return;
	}
	auto previous = display::Install(std::move(backend));
	BWindow* window = make_window("menu bench on the desktop");
	window->Show();
	XClient& client = desktop.Client();
	client.WaitForWindowTitled("menu bench on the desktop", kThreadDeadline);
	const int32 x = (int32)kFrame.left, y = (int32)kFrame.top + 20;
	for (auto _ : state) {
		post_click(window);
		if (!wait_for_pixel(client, x, y, kMenuFrameRgb)) {
			state.SkipWithError("no menu on the screen");
			break;
		}
		state.PauseTiming();
		post_escape(window);
		client.WaitForNoWindowTitled("File", kThreadDeadline);
		state.ResumeTiming();
	}
	window->Lock();
	window->Quit();
	display::Install(std::move(previous));
}
BENCHMARK(BM_OpenMenuOnTheDesktop)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
