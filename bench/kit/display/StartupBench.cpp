// Start-up to the first frame on screen: from exec to the moment the
// window's first complete frame shows, for the program and for bare SDL2
// programs, side by side under one Xvfb. A bare window's frame is its
// background colour at a known point of the screen; the program's main
// window is complete once its background, its tool strip and its alert
// list (the last control at the bottom) all show their colours.
// Repetitions are interleaved at random so drifts in load hit all alike.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/Deadlines.h"
#include "support/SharedDesktop.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

constexpr uint32 kBackground = 0x98B4D8;
constexpr uint32 kStripGrey = 0xD8D8D8;
constexpr uint32 kWhite = 0xFFFFFF;
// A point of the main window's background: content origin 13, 40 plus a
// margin where no control lies.
constexpr int32 kProbeX = 13 + 5;
constexpr int32 kProbeY = 40 + 55;

// A screen pixel and the colour a complete first frame gives it.
struct Probe
{
	int32 x;
	int32 y;
	uint32 rgb;
};
typedef std::vector<Probe> Probes;

const Probes kBareWindow = {{kProbeX, kProbeY, kBackground}};
// The strip below its boxes, between TCP and UDP; the alert list's rows,
// empty and white, near the window's bottom.
const Probes kMainWindow = {
    {kProbeX, kProbeY, kBackground}, {13 + 310, 40 + 58, kStripGrey}, {13 + 360, 40 + 520, kWhite}};

bool wait_until(const std::function<bool()>& done)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(kProcessDeadline);
	while (!done()) {
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::microseconds(200));
	}
	return true;
}

bool shows_background(XClient& client)
{
	return client.ScreenPixel(kProbeX, kProbeY) == kBackground;
}

bool shows_frame(XClient& client, const Probes& probes)
{
	for (const Probe& probe : probes) {
		if (client.ScreenPixel(probe.x, probe.y) != probe.rgb)
			return false;
	}
	return true;
}

void close_program(XClient& client, XProgram& program)
{
	XClient::WindowHandle window = client.WaitForWindowOfPid(program.Pid(), kProcessDeadline);
	if (window != 0)
		client.SendDeleteWindow(window);
	int status = 0;
	program.WaitForExit(kProcessDeadline, &status);
}

void startup(benchmark::State& state, const char* path, std::vector<std::string> arguments,
             const Probes& frame)
{
	SharedDesktop& shared = shared_desktop();
	if (shared.client == nullptr || shared.client->InitCheck() != B_OK) {
		state.SkipWithError(("no X server: " + shared.server.Error()).c_str());
		return;
	}
	XClient& client = *shared.client;
	for (auto _ : state) {
		if (!wait_until([&] { return !shows_background(client); })) {
			state.SkipWithError("the previous window did not go away");
			return;
		}
		auto start = std::chrono::steady_clock::now();
		XProgram program(path, arguments, shared.server.DisplayName());
		bool shown =
		    program.InitCheck() == B_OK && wait_until([&] { return shows_frame(client, frame); });
		auto end = std::chrono::steady_clock::now();
		if (!shown) {
			state.SkipWithError(("no window: " + program.Errors()).c_str());
			return;
		}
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
			if (name != "vantarel" && median > 0)
				std::printf("vantarel / %s: %.2f (medians %.1f / %.1f ms)\n", name.c_str(),
				            program->second / median, program->second, median);
		}
	}

private:
	std::map<std::string, double> fMedians;
};

}  // namespace

BENCHMARK_CAPTURE(startup, vantarel, VANTAREL_EXE, {}, kMainWindow)
    ->Name("vantarel")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);
BENCHMARK_CAPTURE(startup, bare_sdl2, BARE_WINDOW_EXE, {}, kBareWindow)
    ->Name("bare_sdl2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);
BENCHMARK_CAPTURE(startup, bare_sdl2_native, BARE_WINDOW_EXE, {"--native-framebuffer"}, kBareWindow)
    ->Name("bare_sdl2_native_framebuffer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(20);

// Other builds of the program to measure in the same run, for the gain of
// a change: VANTAREL_STARTUP_OTHERS="name=path,name=path".
void register_other_builds()
{
	const char* others = std::getenv("VANTAREL_STARTUP_OTHERS");
	std::string list = others != nullptr ? others : "";
	size_t start = 0;
	while (start < list.size()) {
		size_t end = std::min(list.find(',', start), list.size());
		std::string entry = list.substr(start, end - start);
		size_t equals = entry.find('=');
		if (equals != std::string::npos) {
			std::string path = entry.substr(equals + 1);
			benchmark::RegisterBenchmark(
			    entry.substr(0, equals).c_str(),
			    [path](benchmark::State& state) { startup(state, path.c_str(), {}, kMainWindow); })
			    ->UseManualTime()
			    ->Unit(benchmark::kMillisecond)
			    ->Iterations(1)
			    ->Repetitions(20);
		}
		start = end + 1;
	}
}

int main(int argc, char** argv)
{
	register_other_builds();
	std::vector<char*> arguments(argv, argv + argc);
	std::string interleave = "--benchmark_enable_random_interleaving=true";
	std::string aggregates = "--benchmark_report_aggregates_only=true";
	arguments.insert(arguments.begin() + 1, {interleave.data(), aggregates.data()});
	int count = static_cast<int>(arguments.size());
	benchmark::Initialize(&count, arguments.data());
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	reporter.PrintRatios();
	benchmark::Shutdown();
	return 0;
}
