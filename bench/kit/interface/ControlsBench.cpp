// What the controls cost to draw: a full redraw of a window holding one of
// each, straight into the window's picture and through the (headless)
// display, and a checkbox toggle, which redraws and presents only the
// checkbox's own area.

#include <CheckBox.h>
#include <HeadlessDisplay.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "drawing/WindowRenderer.h"
#include "support/ControlGallery.h"
#include "support/ShownWindow.h"

using BPrivate::WindowRenderer;

namespace {

// The gallery in a shown window on the headless display.
struct GalleryWindow
{
	explicit GalleryWindow(const char* title)
	    : controls(gallery::Build()),
	      shown(BRect(40, 40, 40 + gallery::kWidth - 1, 40 + gallery::kHeight - 1), title,
	            controls.panel, B_TITLED_WINDOW_LOOK)
	{
	}

	bool Present(const std::function<void()>& change) { return shown.Present(change); }

	gallery::Controls controls;
	bench::ShownWindow shown;
};

void BM_FullRedrawEveryControl(benchmark::State& state)
{
	auto root = std::make_unique<BView>(BRect(0, 0, gallery::kWidth - 1, gallery::kHeight - 1), "",
	                                    B_FOLLOW_ALL, 0);
	root->AddChild(gallery::Build().panel);
	WindowRenderer renderer;
	renderer.Resize((int32)gallery::kWidth, (int32)gallery::kHeight);
	std::vector<BRect> whole = {root->Bounds()};
	renderer.Render(root.get(), whole);
	for (auto _ : state)
		benchmark::DoNotOptimize(renderer.Render(root.get(), whole));
}
BENCHMARK(BM_FullRedrawEveryControl)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawEveryControlThroughTheDisplay(benchmark::State& state)
{
	GalleryWindow gallery("every control");
	for (auto _ : state) {
		if (!gallery.Present([&] { gallery.controls.panel->Invalidate(); })) {
			state.SkipWithError("no frame");
			break;
		}
	}
}
BENCHMARK(BM_FullRedrawEveryControlThroughTheDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame a toggle presents carries the checkbox's area as its damage;
// the counter shows how many pixels that is, beside the window's.
void BM_CheckBoxToggleThroughTheDisplay(benchmark::State& state)
{
	GalleryWindow gallery("checkbox toggle");
	BCheckBox* box = gallery.controls.udp;
	for (auto _ : state) {
		bool presented = gallery.Present(
		    [&] { box->SetValue(box->Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF); });
		if (!presented) {
			state.SkipWithError("no frame");
			break;
		}
	}
	state.counters["damage_px"] = (double)gallery.shown.LastDamagePixels();
	state.counters["window_px"] = gallery::kWidth * gallery::kHeight;
	BRect frame = box->Frame();
	state.counters["checkbox_px"] = (frame.Width() + 1) * (frame.Height() + 1);
}
BENCHMARK(BM_CheckBoxToggleThroughTheDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
