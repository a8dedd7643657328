// Start-up to the first frame on screen: from exec to the moment the
// window's background colour shows at a known point of the screen, for the
// program and for bare SDL2 programs, side by side under one Xvfb.
// Repetitions are interleaved at random so drifts in load hit all alike.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

// Microseconds, so 20 seconds. Each wait gets the full amount for itself; a single iteration can
// go through several.
constexpr bigtime_t kWatchdog = 20 * 1000 * 1000;
// Compared for exact equality with the pixel read back, so every program measured has to paint
// this very value at the probe point or its run ends as "no window".
constexpr uint32 kBackground = 0x98B4D8;
// A point of the main window's background: content origin 13, 40 plus a
// margin where no control lies.
constexpr int32 kProbeX = 13 + 5;
constexpr int32 kProbeY = 40 + 55;

struct Desktop
{
	XvfbServer server;
	std::unique_ptr<XClient> client;
};

Desktop& desktop()
{
	// Built on the first call and shared by all benchmarks, so starting the X server falls outside
	// the timed part. The client stays null if the server did not come up, which callers must
	// check.
	static Desktop* shared = [] {
		auto* created = new Desktop;
		if (created->server.InitCheck() == B_OK)
			created->client = std::make_unique<XClient>(created->server.DisplayName());
		return created;
	}();
	return *shared;
}

// Polls until the probe pixel matches the background (present true) or no longer does (present
// false); returns false once the watchdog time has passed.
bool wait_for_colour(XClient& client, bool present)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(kWatchdog);
	while ((client.ScreenPixel(kProbeX, kProbeY) == kBackground) != present) {
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		// The polling step limits the resolution: a frame can be noticed some 200 microseconds
		// late, little against times in milliseconds.
		std::this_thread::sleep_for(std::chrono::microseconds(200));
	}
	return true;
}

void close_program(XClient& client, XProgram& program)
{
	XClient::WindowHandle window = client.WaitForWindowOfPid(program.Pid(), kWatchdog);
	if (window != 0)
		client.SendDeleteWindow(window);
	int status = 0;
	program.WaitForExit(kWatchdog, &status);
}

void startup(benchmark::State& state, const char* path, std::vector<std::string> arguments)
{
	Desktop& shared = desktop();
	if (shared.client == nullptr || shared.client->InitCheck() != B_OK) {
		state.SkipWithError(("no X server: " + shared.server.Error()).c_str());
		return;
	}
	XClient& client = *shared.client;
	for (auto _ : state) {
		// A window left from the run before would satisfy the wait below at once and give a
		// start-up time near zero.
		if (!wait_for_colour(client, false)) {
			state.SkipWithError("the previous window did not go away");
			return;
		}
		// Taken before the XProgram is constructed, so that launching the process counts too.
		auto start = std::chrono::steady_clock::now();
		XProgram program(path, arguments, shared.server.DisplayName());
		bool shown = program.InitCheck() == B_OK && wait_for_colour(client, true);
		auto end = std::chrono::steady_clock::now();
		if (!shown) {
			state.SkipWithError(("no window: " + program.Errors()).c_str());
			return;
		}
		// Only this span is reported, as the benchmarks use manual time; closing the program stays
		// out of it.
		state.SetIterationTime(std::chrono::duration<double>(end - start).count());
		close_program(client, program);
	}
}

// Collects the medians as they are reported, for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for (const Run& run : runs) {
			// The keys are the names given with Name() at registration, and PrintRatios looks up
			// "vantarel" among them. Values are in milliseconds, the unit set there.
			if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
				fMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
		}
		ConsoleReporter::ReportRuns(runs);
	}

	void PrintRatios() const
	{
		auto program = fMedians.find("vantarel");
		if (program == fMedians.end())
			return;
		for (const auto& [name, median] : fMedians) {
			// Medians of 120 and 80 ms print as 1.50: above 1 the program is slower than the bare
			// one.
			if (name != "vantarel" && median > 0)
				std::printf("vantarel / %s: %.2f (medians %.1f / %.1f ms)\n", name.c_str(),
				            program->second / median, program->second, median);
		}
	}

private:
	std::map<std::string, double> fMedians;
};

}  // namespace

// One start per repetition makes each start a sample of its own, and the median is taken over 20.
BENCHMARK_CAPTURE(startup, vantarel, VANTAREL_EXE, {})
    ->Name("vantarel")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);
BENCHMARK_CAPTURE(startup, bare_sdl2, BARE_WINDOW_EXE, {})
    ->Name("bare_sdl2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);
BENCHMARK_CAPTURE(startup, bare_sdl2_native, BARE_WINDOW_EXE, {"--native-framebuffer"})
    ->Name("bare_sdl2_native_framebuffer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);

int main(int argc, char** argv)
{
	std::vector<char*> arguments(argv, argv + argc);
	std::string interleave = "--benchmark_enable_random_interleaving=true";
	std::string aggregates = "--benchmark_report_aggregates_only=true";
	// Placed ahead of the user's own arguments, so a flag repeated on the command line is parsed
	// later and wins.
	arguments.insert(arguments.begin() + 1, {interleave.data(), aggregates.data()});
	int count = static_cast<int>(arguments.size());
	benchmark::Initialize(&count, arguments.data());
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	reporter.PrintRatios();
	benchmark::Shutdown();
	return 0;
}
