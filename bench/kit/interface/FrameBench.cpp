// What a frame costs from a change to the display: it should grow with the
// damage, not with the window. Square changes of several sizes in a
// 1400 x 900 window, and a 1 x 1 change in windows of several sizes.

#include <HeadlessDisplay.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/WindowRenderer.h"
#include "support/Deadlines.h"

using BPrivate::WindowRenderer;

namespace {

constexpr rgb_color kFormBlue = {152, 180, 216, 255};

std::unique_ptr<BView> form_tree(int32 width, int32 height)
{
	BRect bounds(0, 0, width - 1, height - 1);
	auto root = std::make_unique<BView>(bounds, "", B_FOLLOW_ALL, 0);
	auto* form = new BView(bounds, "Form1View", B_FOLLOW_ALL_SIDES,
	                       B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE);
	form->SetViewColor(kFormBlue);
	root->AddChild(form);
	return root;
}

// Redrawing a side x side square of a window and presenting it, in one
// thread: the renderer's share of a frame and the copy into the display.
// Arguments: window width, height, side.
void BM_RenderAndPresent(benchmark::State& state)
{
	int32 width = static_cast<int32>(state.range(0));
	int32 height = static_cast<int32>(state.range(1));
	int32 side = static_cast<int32>(state.range(2));
	std::unique_ptr<BView> root = form_tree(width, height);
	WindowRenderer renderer;
	renderer.Resize(width, height);
	display::HeadlessDisplay headless;
	display::WindowSpec spec;
	spec.frame = {0, 0, width, height};
	display::WindowId id = headless.CreateWindow(spec, nullptr);
	headless.Present(id, renderer.Render(root.get(), {root->Bounds()}));
	std::vector<BRect> damage = {BRect(10, 10, 10 + side - 1, 10 + side - 1)};
	int64 before = headless.PresentedPixels(id);
	for (auto _ : state)
		headless.Present(id, renderer.Render(root.get(), damage));
	if (headless.PresentedPixels(id) - before != int64(side) * side * state.iterations())
		state.SkipWithError("more than the damage was presented");
	state.counters["pixels"] = double(side) * side;
}
BENCHMARK(BM_RenderAndPresent)
    ->ArgNames({"width", "height", "side"})
    ->Args({1400, 900, 1})
    ->Args({1400, 900, 16})
    ->Args({1400, 900, 64})
    ->Args({1400, 900, 256})
    ->Args({1400, 900, 880})
    ->Args({729, 607, 1})
    ->Args({2560, 1600, 1})
    ->Unit(benchmark::kMicrosecond);

// The whole road of a change: an invalidate under the lock in another
// thread, the window thread's redraw, and the frame on the (headless)
// display. Argument: side of the square changed in a 1400 x 900 window.
void BM_ChangeThroughTheWindow(benchmark::State& state)
{
	int32 side = static_cast<int32>(state.range(0));
	static display::HeadlessDisplay* headless = [] {
		auto owned = std::make_unique<display::HeadlessDisplay>();
		display::HeadlessDisplay* raw = owned.get();
		display::Install(std::move(owned));
		return raw;
	}();
	std::string title = "change " + std::to_string(side);
	BWindow* window = new BWindow(BRect(0, 0, 1399, 899), title.c_str(), B_DOCUMENT_WINDOW_LOOK,
	                              B_NORMAL_WINDOW_FEEL, 0);
	BView* form = new BView(window->Bounds(), "Form1View", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	form->SetViewColor(kFormBlue);
	window->AddChild(form);
	window->Show();
	display::WindowId id = headless->WaitForWindow(title, kThreadDeadline)->id;
	headless->WaitForFrames(id, 1, kThreadDeadline);
	BRect change(10, 10, 10 + side - 1, 10 + side - 1);
	for (auto _ : state) {
		int32 before = headless->FrameCount(id);
		window->Lock();
		form->Invalidate(change);
		window->Unlock();
		if (!headless->WaitForFrames(id, before + 1, kThreadDeadline)) {
			state.SkipWithError("no frame");
			break;
		}
	}
	window->Lock();
	window->Quit();
	state.counters["pixels"] = double(side) * side;
}
BENCHMARK(BM_ChangeThroughTheWindow)
    ->ArgName("side")
    ->Arg(1)
    ->Arg(64)
    ->Arg(256)
    ->Arg(880)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
