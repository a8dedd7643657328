// What the display backend spends of the program's start-up (opening SDL on
// the display thread, and a window from creation to its first frame on
// screen), and what a change costs on the desktop. Run under one Xvfb that
// the benchmark starts.

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <Message.h>
#include <Picture.h>
#include <SdlBackend.h>

#include "support/Deadlines.h"
#include "support/XClient.h"
#include "support/XvfbServer.h"

namespace {

class DropSink final : public display::EventSink
{
public:
	virtual ~DropSink() = default;
	void DisplayEvent(BMessage* event) override { delete event; }
};

struct Desktop
{
	Desktop()
	{
		if (server.InitCheck() != B_OK)
			return;
		setenv("DISPLAY", server.DisplayName().c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		client = std::make_unique<XClient>(server.DisplayName());
	}

	XvfbServer server;
	std::unique_ptr<XClient> client;
};

Desktop& desktop()
{
	static Desktop* shared = new Desktop;
	return *shared;
}

// The backend, or nullptr with the reason given to the benchmark.
std::unique_ptr<display::SdlBackend> open_backend(benchmark::State& state)
{
	std::string error;
	auto backend = display::SdlBackend::Open(&error);
	if (backend == nullptr)
		state.SkipWithError(error.c_str());
	return backend;
}

void BM_OpenBackend(benchmark::State& state)
{
	if (desktop().client == nullptr) {
		state.SkipWithError("no X server");
		return;
	}
	for (auto _ : state) {
		std::string error;
		auto backend = display::SdlBackend::Open(&error);
		if (backend == nullptr) {
			state.SkipWithError(error.c_str());
			return;
		}
		state.PauseTiming();
		backend.reset();
		state.ResumeTiming();
	}
}

// Creation, show and one 729 x 607 frame until its colour is on screen.
void BM_WindowToFirstFrame(benchmark::State& state)
{
	if (desktop().client == nullptr) {
		state.SkipWithError("no X server");
		return;
	}
	XClient& client = *desktop().client;
	auto backend = open_backend(state);
	if (backend == nullptr)
		return;
	DropSink sink;
	uint32 colour = 0x98B4D8;
	for (auto _ : state) {
		auto start = std::chrono::steady_clock::now();
		display::WindowSpec spec;
		spec.title = "bench";
		spec.frame = {13, 40, 729, 607};
		display::WindowId id = backend->CreateWindow(spec, &sink);
		backend->Present(id, display::Picture(729, 607, 0xFF000000 | colour).AsFrame());
		backend->ShowWindow(id);
		bool shown = client.WaitForScreenPixel(20, 50, colour, kProcessDeadline);
		auto end = std::chrono::steady_clock::now();
		backend->DestroyWindow(id);
		if (!shown || !client.WaitForNoWindowTitled("bench", kProcessDeadline)) {
			state.SkipWithError("the window did not show or did not go");
			return;
		}
		state.SetIterationTime(std::chrono::duration<double>(end - start).count());
		colour ^= 0x000101;  // each round must paint anew
	}
}

// A side x side change of a 1400 x 900 window on the desktop: the copy into
// the window's picture, the display thread's copy to the SDL surface and
// its update on the X server. ScreenFrame waits for the display thread,
// which runs it after the frame it was handed before.
void BM_PresentChange(benchmark::State& state)
{
	if (desktop().client == nullptr) {
		state.SkipWithError("no X server");
		return;
	}
	int32 side = static_cast<int32>(state.range(0));
	auto backend = open_backend(state);
	if (backend == nullptr)
		return;
	DropSink sink;
	display::WindowSpec spec;
	spec.title = "change";
	spec.frame = {0, 0, 1400, 900};
	display::WindowId id = backend->CreateWindow(spec, &sink);
	display::Picture picture(1400, 900, 0xFF98B4D8);
	backend->Present(id, picture.AsFrame());
	backend->ShowWindow(id);
	if (!desktop().client->WaitForScreenPixel(700, 450, 0x98B4D8, kProcessDeadline)) {
		state.SkipWithError("the window did not show");
		return;
	}
	display::Frame change = picture.AsFrame({{10, 10, side, side}});
	for (auto _ : state) {
		backend->Present(id, change);
		benchmark::DoNotOptimize(backend->ScreenFrame(id));
	}
	backend->DestroyWindow(id);
	state.counters["pixels"] = double(side) * side;
}

}  // namespace

BENCHMARK(BM_PresentChange)
    ->ArgName("side")
    ->Arg(1)
    ->Arg(64)
    ->Arg(256)
    ->Arg(880)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_OpenBackend)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_WindowToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5);

BENCHMARK_MAIN();
