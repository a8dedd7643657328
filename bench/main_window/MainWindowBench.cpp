// What the main window costs on the (headless) display, built as the
// program builds it with every control of its layout: a full redraw to its
// frame presented, and a key typed into "Last" to the frame that shows it,
// beside the pixels each frame carried.

#include <HeadlessDisplay.h>
#include <TextControl.h>
#include <TextView.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "CaretBlinker.h"
#include "Form1.h"
#include "kit/interface/InstalledHeadless.h"

using BPrivate::CaretBlinker;

namespace {

constexpr bigtime_t kWatchdog = 10 * 1000 * 1000;
// No blink of its own comes while a benchmark runs.
constexpr bigtime_t kNoBlink = 3600LL * 1000 * 1000;
constexpr double kWindowPixels = 729.0 * 607.0;

// The main form without the trace line its "Last" handler writes to
// standard output for every key, which would bury the report; the kit's
// road (the field's edit, the redraw, the present) is all there.
class QuietForm1 : public TForm1
{
public:
	void tcRowsKeyDown(const char*, int32) override {}
};

// The main window shown and active on the process's headless display,
// "Last" holding the focus with its caret at the end, as after a click.
class ShownMainWindow
{
public:
	explicit ShownMainWindow(const char* title)
	{
		CaretBlinker::SetInterval(kNoBlink);
		// Installed before the form asks for a display.
		harness::Display();
		fForm = new QuietForm1;
		fForm->SetTitle(title);
		fForm->Show();
		std::optional<display::HeadlessDisplay::WindowInfo> info =
		    harness::Display().WaitForWindow(title, kWatchdog);
		fId = info ? info->id : 0;
		if (fId == 0 || !harness::Display().WaitForFrames(fId, 1, kWatchdog))
			return;
		harness::Display().InjectActivated(fId, true);
		fShown = Present([&] {
			BTextControl* last = fForm->tcRows;
			last->MakeFocus();
			last->TextView()->Select(last->TextLength(), last->TextLength());
		});
		fShown = fShown && _Settle();
	}

	~ShownMainWindow()
	{
		fForm->Lock();
		fForm->Quit();
	}

	ShownMainWindow(const ShownMainWindow&) = delete;
	ShownMainWindow& operator=(const ShownMainWindow&) = delete;

	bool IsShown() const { return fShown; }

	// Runs change under the window's lock and waits for the frame it causes.
	bool Present(const std::function<void()>& change)
	{
		int32 before = harness::Display().FrameCount(fId);
		fForm->Lock();
		change();
		fForm->Unlock();
		return harness::Display().WaitForFrames(fId, before + 1, kWatchdog);
	}

	// Sends a key from the display, as typing does, and waits for its frame.
	bool Key(const std::string& bytes)
	{
		int32 before = harness::Display().FrameCount(fId);
		harness::Display().InjectKeyDown(fId, bytes);
		return harness::Display().WaitForFrames(fId, before + 1, kWatchdog);
	}

	void InvalidateAll()
	{
		for (int32 i = 0; i < fForm->CountChildren(); i++)
			fForm->ChildAt(i)->Invalidate();
	}

	double LastDamagePixels() const
	{
		return (double)display::area_of(harness::Display().LastDamage(fId));
	}

	BRect FrameOf(BView* view)
	{
		fForm->Lock();
		BRect frame = view->Frame();
		fForm->Unlock();
		return frame;
	}

	QuietForm1* Form() const { return fForm; }

private:
	// Twice a frame of one pixel asked for after everything before it, so
	// no frame the start caused is still to come when the timing begins.
	bool _Settle()
	{
		for (int i = 0; i < 2; i++) {
			if (!Present([&] { fForm->tcRows->Invalidate(BRect(0, 0, 0, 0)); }))
				return false;
		}
		return true;
	}

	QuietForm1* fForm;
	display::WindowId fId = 0;
	bool fShown = false;
};

void BM_MainWindowFullRedrawThroughTheDisplay(benchmark::State& state)
{
	ShownMainWindow window("main window: full redraw");
	if (!window.IsShown()) {
		state.SkipWithError("the main window did not show");
		return;
	}
	for (auto _ : state) {
		if (!window.Present([&] { window.InvalidateAll(); })) {
			state.SkipWithError("no frame");
			break;
		}
	}
	state.counters["damage_px"] = window.LastDamagePixels();
	state.counters["window_px"] = kWindowPixels;
}
BENCHMARK(BM_MainWindowFullRedrawThroughTheDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each iteration is one key: a digit typed after "100", then erased by the
// next one, so the field keeps its width of text.
void BM_MainWindowKeyIntoLastToFramePresented(benchmark::State& state)
{
	ShownMainWindow window("main window: key into Last");
	if (!window.IsShown()) {
		state.SkipWithError("the main window did not show");
		return;
	}
	bool type = true;
	for (auto _ : state) {
		if (!window.Key(type ? std::string("7") : std::string(1, B_BACKSPACE))) {
			state.SkipWithError("no frame");
			break;
		}
		type = !type;
	}
	state.counters["damage_px"] = window.LastDamagePixels();
	BRect field = window.FrameOf(window.Form()->tcRows);
	state.counters["control_px"] = (field.Width() + 1) * (field.Height() + 1);
}
BENCHMARK(BM_MainWindowKeyIntoLastToFramePresented)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
