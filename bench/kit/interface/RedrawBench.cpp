// What one redraw costs: an empty form-sized window, and a window of 360
// text cells (an alert list's worth) with the layout cache warm and cold.

#include <Font.h>
#include <HeadlessDisplay.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <vector>

#include "CellView.h"
#include "drawing/WindowRenderer.h"

using BPrivate::WindowRenderer;

namespace {

constexpr int32 kWidth = CellView::kWidth;
constexpr int32 kHeight = CellView::kHeight;
constexpr rgb_color kFormBlue = {152, 180, 216, 0};

// The tree belongs to no window, so the benchmarks can render it in their own thread without a
// lock. The caller owns the root, and the root owns the form added to it. BRect edges are
// inclusive, hence the - 1 in each extent.
std::unique_ptr<BView> form_tree()
{
	auto root = std::make_unique<BView>(BRect(0, 0, kWidth - 1, kHeight - 1), "", B_FOLLOW_ALL, 0);
	auto* form = new BView(root->Bounds(), "Form1View", B_FOLLOW_ALL_SIDES,
	                       B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE);
	form->SetViewColor(kFormBlue);
	root->AddChild(form);
	return root;
}

// Times the renderer alone, with the whole bounds as damage and no window thread or display
// involved.
void BM_FullRedrawEmptyForm(benchmark::State& state)
{
	std::unique_ptr<BView> root = form_tree();
	WindowRenderer renderer;
	renderer.Resize(kWidth, kHeight);
	std::vector<BRect> whole = {root->Bounds()};
	for (auto _ : state)
		benchmark::DoNotOptimize(renderer.Render(root.get(), whole));
}
BENCHMARK(BM_FullRedrawEmptyForm)->Unit(benchmark::kMicrosecond);

void BM_TextCellsCached(benchmark::State& state)
{
	std::unique_ptr<BView> root = form_tree();
	// ChildAt(0) is the form, so the cells lie on top of its background and are deleted with the
	// tree.
	root->ChildAt(0)->AddChild(new CellView);
	WindowRenderer renderer;
	renderer.Resize(kWidth, kHeight);
	std::vector<BRect> whole = {root->Bounds()};
	// Lays the texts out before timing starts, so that the loop measures frames whose layouts are
	// already cached.
	renderer.Render(root.get(), whole);
	for (auto _ : state)
		benchmark::DoNotOptimize(renderer.Render(root.get(), whole));
	state.counters["cells"] = CellView::kRows * CellView::kColumns;
}
BENCHMARK(BM_TextCellsCached)->Unit(benchmark::kMillisecond);

// Every frame shows texts never drawn before: each cell is laid out anew.
void BM_TextCellsUncached(benchmark::State& state)
{
	std::unique_ptr<BView> root = form_tree();
	auto* cells = new CellView;
	root->ChildAt(0)->AddChild(cells);
	WindowRenderer renderer;
	renderer.Resize(kWidth, kHeight);
	std::vector<BRect> whole = {root->Bounds()};
	// Rises by one per iteration (1000, 1001, 1002), so no number comes back within a run.
	int generation = 1000;
	for (auto _ : state) {
		// Renumbering is preparation and stays out of the time; only the render is counted.
		state.PauseTiming();
		cells->Renumber(generation++);
		state.ResumeTiming();
		benchmark::DoNotOptimize(renderer.Render(root.get(), whole));
	}
}
BENCHMARK(BM_TextCellsUncached)->Unit(benchmark::kMillisecond);

void BM_StringWidthCached(benchmark::State& state)
{
	const BFont& font = *be_plain_font;
	// The first measurement happens outside the loop, which then repeats the same string.
	font.StringWidth("192.168.100.200");
	for (auto _ : state)
		benchmark::DoNotOptimize(font.StringWidth("192.168.100.200"));
}
BENCHMARK(BM_StringWidthCached);

// The whole road: an invalidate under the lock in another thread, the
// window thread's redraw, and the frame handed to the (headless) display.
void BM_WindowFullRedrawThroughTheDisplay(benchmark::State& state)
{
	auto owned = std::make_unique<display::HeadlessDisplay>();
	// Taken before the move, which leaves owned empty.
	display::HeadlessDisplay* headless = owned.get();
	display::Install(std::move(owned));
	// Inclusive edges make this 741 - 13 + 1 = 729 by 646 - 40 + 1 = 607 pixels.
	BWindow* window = new BWindow(BRect(13, 40, 741, 646), "bench", B_DOCUMENT_WINDOW_LOOK,
	                              B_NORMAL_WINDOW_FEEL, 0);
	BView* form = new BView(window->Bounds(), "Form1View", B_FOLLOW_ALL_SIDES,
	                        B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE);
	form->SetViewColor(kFormBlue);
	window->AddChild(form);
	window->Show();
	display::WindowId id = headless->WaitForWindow("bench", 10000000)->id;
	// The opening frame must be over, or it could be taken for the first measured one.
	headless->WaitForFrames(id, 1, 10000000);
	for (auto _ : state) {
		// Read before the invalidate: with 5 frames so far the wait is for the 6th. Read
		// afterwards, the count might already include the new frame, and the wait would run out.
		int32 before = headless->FrameCount(id);
		window->Lock();
		form->Invalidate();
		window->Unlock();
		if (!headless->WaitForFrames(id, before + 1, 10000000)) {
			state.SkipWithError("no frame");
			break;
		}
	}
	// Quit needs the lock held and destroys the window with its views, so neither an Unlock nor a
	// delete follows.
	window->Lock();
	window->Quit();
}
// The redraw runs in the window's thread, so wall time is reported; this thread's CPU time would
// miss it.
BENCHMARK(BM_WindowFullRedrawThroughTheDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
