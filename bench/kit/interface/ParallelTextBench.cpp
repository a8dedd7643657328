// Windows drawing text at the same time: each of N windows shows 360 text
// cells (layouts cached), all are invalidated together, and the time runs
// until every one has presented its new frame. Text drawn in parallel lets
// four windows take little longer than one.

#include <HeadlessDisplay.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CellView.h"
#include "drawing/Canvas.h"
#include "drawing/Surface.h"
#include "drawing/ViewRenderer.h"
#include "support/Deadlines.h"
#include "support/InstalledHeadless.h"

namespace {

class TextWindows
{
public:
	explicit TextWindows(int count)
	{
		harness::Display();
		for (int i = 0; i < count; i++) {
			std::string title = "text window " + std::to_string(i);
			auto* window =
			    new BWindow(BRect(0, 0, CellView::kWidth - 1, CellView::kHeight - 1), title.c_str(),
			                B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
			auto* cells = new CellView;
			window->AddChild(cells);
			window->Show();
			fWindows.push_back(window);
			fCells.push_back(cells);
			fIds.push_back(harness::Display().WaitForWindow(title, kThreadDeadline)->id);
		}
		// The first frames lay the texts out; the ones measured find them
		// in each window's cache.
		for (int round = 0; round < 3; round++)
			RedrawAll();
	}

	~TextWindows()
	{
		for (BWindow* window : fWindows) {
			if (window->Lock())
				window->Quit();
		}
	}

	bool RedrawAll()
	{
		std::vector<int32> before;
		for (display::WindowId id : fIds)
			before.push_back(harness::Display().FrameCount(id));
		for (size_t i = 0; i < fWindows.size(); i++) {
			fWindows[i]->Lock();
			fCells[i]->Invalidate();
			fWindows[i]->Unlock();
		}
		for (size_t i = 0; i < fIds.size(); i++) {
			if (!harness::Display().WaitForFrames(fIds[i], before[i] + 1, kThreadDeadline))
				return false;
		}
		return true;
	}

private:
	std::vector<BWindow*> fWindows;
	std::vector<CellView*> fCells;
	std::vector<display::WindowId> fIds;
};

void BM_TextWindowsRedrawAtOnce(benchmark::State& state)
{
	TextWindows windows((int)state.range(0));
	for (auto _ : state) {
		if (!windows.RedrawAll()) {
			state.SkipWithError("a window presented no frame");
			break;
		}
	}
	state.counters["cells"] = (double)state.range(0) * CellView::kRows * CellView::kColumns;
}
BENCHMARK(BM_TextWindowsRedrawAtOnce)
    ->ArgName("windows")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The drawing alone, without making and presenting frames: N threads each
// draw their own 360 cached cells into their own picture, all at once.
class DrawingThreads
{
public:
	explicit DrawingThreads(int count) : fStart(count + 1), fDone(count + 1)
	{
		for (int i = 0; i < count; i++)
			fThreads.emplace_back([this] { _Draw(); });
	}

	~DrawingThreads()
	{
		fStop = true;
		fStart.arrive_and_wait();
		for (std::thread& thread : fThreads)
			thread.join();
	}

	void DrawOnce()
	{
		fStart.arrive_and_wait();
		fDone.arrive_and_wait();
	}

private:
	void _Draw()
	{
		BView root(BRect(0, 0, CellView::kWidth - 1, CellView::kHeight - 1), "", B_FOLLOW_ALL, 0);
		root.AddChild(new CellView);
		BPrivate::Surface surface;
		surface.Resize(CellView::kWidth, CellView::kHeight);
		std::vector<BRect> whole = {root.Bounds()};
		auto draw = [&] {
			BPrivate::Canvas canvas(surface, whole);
			BPrivate::ViewRenderer::DrawTree(&root, canvas, whole, root.Bounds());
		};
		// Laid out and cached before the first measured frame.
		draw();
		draw();
		while (true) {
			fStart.arrive_and_wait();
			if (fStop)
				return;
			draw();
			fDone.arrive_and_wait();
		}
	}

	std::barrier<> fStart;
	std::barrier<> fDone;
	std::atomic<bool> fStop{false};
	std::vector<std::thread> fThreads;
};

void BM_TextCellsDrawnInThreadsAtOnce(benchmark::State& state)
{
	DrawingThreads threads((int)state.range(0));
	for (auto _ : state)
		threads.DrawOnce();
	state.counters["cells"] = (double)state.range(0) * CellView::kRows * CellView::kColumns;
}
BENCHMARK(BM_TextCellsDrawnInThreadsAtOnce)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
