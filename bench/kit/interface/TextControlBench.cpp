// What typing costs: a key typed into a text control to its updated frame
// presented (the whole road: the display's event, the window's queue, the
// control's KeyDown, the field's edit, the redraw and the present), the
// same into a field that holds 100 kB, a paste of 100 kB, and a caret
// blink, which redraws and presents only the caret's own pixels.

#include <HeadlessDisplay.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CaretBlinker.h"
#include "support/Deadlines.h"
#include "support/InstalledHeadless.h"

using BPrivate::CaretBlinker;

namespace {

// No blink of its own comes while a benchmark runs.
constexpr bigtime_t kNoBlink = 3600LL * 1000 * 1000;
constexpr float kWidth = 320;
constexpr float kHeight = 120;

std::string long_text(size_t bytes)
{
	std::string text;
	while (text.size() < bytes)
		text += "ET POLICY Suspicious inbound to 10.1.2.3:5432 ";
	text.resize(bytes);
	return text;
}

// A shown, active window with one text control, its field focused, like
// the main window's "Last" field.
struct FieldWindow
{
	explicit FieldWindow(const char* title, const std::string& text = "100")
	{
		CaretBlinker::SetInterval(kNoBlink);
		display::HeadlessDisplay& display = harness::Display();
		window = new BWindow(BRect(40, 40, 40 + kWidth - 1, 40 + kHeight - 1), title,
		                     B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		control = new BTextControl(BRect(10, 10, 200, 29), "rows", "Last", "", NULL);
		control->SetDivider(35);
		window->AddChild(control);
		control->SetText(text.c_str());
		window->Show();
		id = display.WaitForWindow(title, kThreadDeadline)->id;
		display.InjectActivated(id, true);
		window->Lock();
		control->MakeFocus();
		control->TextView()->Select(control->TextLength(), control->TextLength());
		window->Unlock();
		Settle();
	}

	~FieldWindow()
	{
		window->Lock();
		window->Quit();
	}

	// Waits until the window has drawn all it was asked to.
	void Settle()
	{
		for (int i = 0; i < 2; i++) {
			int32 before = harness::Display().FrameCount(id);
			window->Lock();
			control->Invalidate(BRect(0, 0, 0, 0));
			window->Unlock();
			harness::Display().WaitForFrames(id, before + 1, kThreadDeadline);
		}
	}

	// Sends a key from the display, as typing does, and waits for the frame
	// it causes.
	bool Key(const std::string& bytes, uint32 modifiers = 0)
	{
		int32 before = harness::Display().FrameCount(id);
		harness::Display().InjectKeyDown(id, bytes, modifiers);
		return harness::Display().WaitForFrames(id, before + 1, kThreadDeadline);
	}

	BWindow* window;
	BTextControl* control;
	display::WindowId id;
};

// Each iteration is one key: a digit typed, then erased by the next.
void run_typing(benchmark::State& state, FieldWindow& field)
{
	bool type = true;
	for (auto _ : state) {
		if (!field.Key(type ? std::string("7") : std::string(1, B_BACKSPACE))) {
			state.SkipWithError("no frame");
			break;
		}
		type = !type;
	}
	std::vector<display::PixelRect> damage = harness::Display().LastDamage(field.id);
	state.counters["damage_px"] = (double)display::area_of(damage);
}

void BM_KeyIntoTextControlToFramePresented(benchmark::State& state)
{
	FieldWindow field("key into a text control");
	run_typing(state, field);
}
BENCHMARK(BM_KeyIntoTextControlToFramePresented)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeyIntoA100KilobyteField(benchmark::State& state)
{
	FieldWindow field("key into 100 kB", long_text(100 * 1024));
	run_typing(state, field);
}
BENCHMARK(BM_KeyIntoA100KilobyteField)->Unit(benchmark::kMillisecond)->UseRealTime();

// From Ctrl+V to the frame showing the pasted end of the line.
void BM_Paste100Kilobytes(benchmark::State& state)
{
	FieldWindow field("paste 100 kB", "");
	harness::Display().SetClipboardText(long_text(100 * 1024));
	for (auto _ : state) {
		if (!field.Key("v", B_CONTROL_KEY | B_COMMAND_KEY)) {
			state.SkipWithError("no frame");
			break;
		}
		state.PauseTiming();
		field.window->Lock();
		field.control->SetText("");
		field.window->Unlock();
		field.Settle();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_Paste100Kilobytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Blinks come from the benchmark here, one per iteration, as the caret's
// timer would post them; the counters give the pixels each one presented.
void BM_CaretBlinkThroughTheDisplay(benchmark::State& state)
{
	FieldWindow field("caret blink");
	BTextView* view = field.control->TextView();
	auto blink = [&] {
		int32 before = harness::Display().FrameCount(field.id);
		if (field.window->PostMessage(CaretBlinker::kMsgBlink, view) != B_OK)
			return false;
		return harness::Display().WaitForFrames(field.id, before + 1, 200 * 1000);
	};
	// The first tick after the caret moved keeps it lit and draws nothing.
	if (!blink() && !blink()) {
		state.SkipWithError("the caret does not blink");
		return;
	}
	int64 before = harness::Display().PresentedPixels(field.id);
	int64 blinks = 0;
	for (auto _ : state) {
		if (!blink()) {
			state.SkipWithError("no frame");
			break;
		}
		blinks++;
	}
	int64 presented = harness::Display().PresentedPixels(field.id) - before;
	state.counters["presented_px_per_blink"] = blinks > 0 ? (double)presented / blinks : 0;
	BRect frame = view->Frame();
	state.counters["field_px"] = (frame.Width() + 1) * (frame.Height() + 1);
	state.counters["window_px"] = kWidth * kHeight;
}
BENCHMARK(BM_CaretBlinkThroughTheDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
