// What the main window costs on the (headless) display, built as the
// program builds it with every control of its layout: a full redraw to its
// frame presented, and a key typed into "Last" to the frame that shows it,
// beside the pixels each frame carried.

#include <Autolock.h>
#include <HeadlessDisplay.h>
#include <TextControl.h>
#include <TextView.h>

#include <benchmark/benchmark.h>

#include <string>

#include "CaretBlinker.h"
#include "Form1.h"
#include "support/ShownWindow.h"

using BPrivate::CaretBlinker;

namespace {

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
	explicit ShownMainWindow(const char* title) : fForm(_MakeForm(title)), fShown(fForm, title)
	{
		harness::Display().InjectActivated(fShown.Id(), true);
		fReady = fShown.Present([&] {
			BTextControl* last = fForm->tcRows;
			last->MakeFocus();
			last->TextView()->Select(last->TextLength(), last->TextLength());
		});
		// Twice a frame of one pixel asked for after everything before it,
		// so no frame the start caused is still to come when timing begins.
		for (int i = 0; i < 2 && fReady; i++)
			fReady = fShown.Present([&] { fForm->tcRows->Invalidate(BRect(0, 0, 0, 0)); });
	}

	bool IsReady() const { return fReady; }
	bench::ShownWindow& Shown() { return fShown; }
	QuietForm1* Form() const { return fForm; }

	// Sends a key from the display, as typing does, and waits for its frame.
	bool Key(const std::string& bytes)
	{
		int32 before = harness::Display().FrameCount(fShown.Id());
		harness::Display().InjectKeyDown(fShown.Id(), bytes);
		return harness::Display().WaitForFrames(fShown.Id(), before + 1, kThreadDeadline);
	}

	void InvalidateAll()
	{
		for (int32 i = 0; i < fForm->CountChildren(); i++)
			fForm->ChildAt(i)->Invalidate();
	}

	BRect FrameOf(BView* view)
	{
		BAutolock hold(fForm);
		return view->Frame();
	}

private:
	static QuietForm1* _MakeForm(const char* title)
	{
		CaretBlinker::SetInterval(kNoBlink);
		// Installed before the form asks the display for the screen.
		harness::Display();
		auto* form = new QuietForm1;
		form->SetTitle(title);
		return form;
	}

	QuietForm1* fForm;
	bench::ShownWindow fShown;
	bool fReady = false;
};

void BM_MainWindowFullRedrawThroughTheDisplay(benchmark::State& state)
{
	ShownMainWindow window("main window: full redraw");
	if (!window.IsReady()) {
		state.SkipWithError("the main window did not show");
		return;
	}
	for (auto _ : state) {
		if (!window.Shown().Present([&] { window.InvalidateAll(); })) {
			state.SkipWithError("no frame");
			break;
		}
	}
	state.counters["damage_px"] = (double)window.Shown().LastDamagePixels();
	state.counters["window_px"] = kWindowPixels;
}
BENCHMARK(BM_MainWindowFullRedrawThroughTheDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each iteration is one key: a digit typed after "100", then erased by the
// next one, so the field keeps its width of text.
void BM_MainWindowKeyIntoLastToFramePresented(benchmark::State& state)
{
	ShownMainWindow window("main window: key into Last");
	if (!window.IsReady()) {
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
	state.counters["damage_px"] = (double)window.Shown().LastDamagePixels();
	BRect field = window.FrameOf(window.Form()->tcRows);
	state.counters["control_px"] = (field.Width() + 1) * (field.Height() + 1);
}
BENCHMARK(BM_MainWindowKeyIntoLastToFramePresented)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
