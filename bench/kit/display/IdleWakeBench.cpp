// An idle window's wake-ups and resident memory, for the program and for a
// bare SDL2 window, under one Xvfb: once the first frame shows and a second
// has passed, every thread's voluntary context switches (each one a sleep,
// so a wake-up before it) are counted over the measured interval, one
// minute unless VANTAREL_IDLE_SECONDS says otherwise. The program is
// measured twice: with no text field focused, and with the "Last" field
// focused, its caret blinking. A timer's wake-up wakes the window's thread
// and the display thread after it; the counters give the sum over all
// threads ("switches_per_s") and each thread that woke, busiest first
// ("thread1_per_s", ...).

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/SharedDesktop.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

constexpr bigtime_t kWatchdog = 20 * 1000 * 1000;
constexpr auto kSettle = std::chrono::seconds(1);
constexpr int kDefaultSeconds = 60;
constexpr uint32 kBackground = 0x98B4D8;
// A point of either window's background (content origin 13, 40).
constexpr int32 kProbeX = 13 + 5;
constexpr int32 kProbeY = 40 + 55;
// The "Last" field of the program's main window, in content coordinates.
constexpr int32 kLastFieldX = 661;
constexpr int32 kLastFieldY = 45;

int measured_seconds()
{
	const char* seconds = std::getenv("VANTAREL_IDLE_SECONDS");
	int value = seconds != nullptr ? std::atoi(seconds) : 0;
	return value > 0 ? value : kDefaultSeconds;
}

// A field of /proc/<pid>/status or /proc/<pid>/task/<tid>/status.
long status_field(const std::string& path, const std::string& name)
{
	std::ifstream status(path);
	std::string line;
	while (std::getline(status, line)) {
		if (line.compare(0, name.size(), name) == 0 && line[name.size()] == ':')
			return std::atol(line.c_str() + name.size() + 1);
	}
	return 0;
}

// Each thread's voluntary context switches, by thread id.
std::map<std::string, long> switches_by_thread(pid_t pid)
{
	std::map<std::string, long> switches;
	std::string tasks = "/proc/" + std::to_string(pid) + "/task";
	DIR* directory = opendir(tasks.c_str());
	if (directory == nullptr)
		return switches;
	while (dirent* entry = readdir(directory)) {
		if (entry->d_name[0] == '.')
			continue;
		switches[entry->d_name] =
		    status_field(tasks + "/" + entry->d_name + "/status", "voluntary_ctxt_switches");
	}
	closedir(directory);
	return switches;
}

// Each thread's wake-ups over the interval, most first.
std::vector<long> wakes_between(const std::map<std::string, long>& before,
                                const std::map<std::string, long>& after)
{
	std::vector<long> wakes;
	for (const auto& [thread, count] : after) {
		auto earlier = before.find(thread);
		wakes.push_back(count - (earlier != before.end() ? earlier->second : 0));
	}
	std::sort(wakes.rbegin(), wakes.rend());
	return wakes;
}

bool wait_until(const std::function<bool()>& done)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(kWatchdog);
	while (!done()) {
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

// Without a window manager no window gets the keyboard by a click; the
// bench gives it, as a click-to-focus window manager would.
void focus_last_field(XClient& client, XClient::WindowHandle window)
{
	client.Focus(window);
	XClient::Geometry at = client.GeometryOf(window);
	client.MoveMouse(at.x + kLastFieldX, at.y + kLastFieldY);
	client.Click(1);
	client.Sync();
}

void idle(benchmark::State& state, const char* path, std::vector<std::string> arguments,
          bool focusField)
{
	SharedDesktop& shared = shared_desktop();
	if (shared.client == nullptr || shared.client->InitCheck() != B_OK) {
		state.SkipWithError(("no X server: " + shared.server.Error()).c_str());
		return;
	}
	XClient& client = *shared.client;
	int seconds = measured_seconds();
	for (auto _ : state) {
		if (!wait_until([&] { return client.ScreenPixel(kProbeX, kProbeY) != kBackground; })) {
			state.SkipWithError("the previous window did not go away");
			return;
		}
		XProgram program(path, arguments, shared.server.DisplayName());
		XClient::WindowHandle window = client.WaitForWindowOfPid(program.Pid(), kWatchdog);
		if (window == 0 || !client.WaitForScreenPixel(kProbeX, kProbeY, kBackground, kWatchdog)) {
			state.SkipWithError(("no window: " + program.Errors()).c_str());
			return;
		}
		if (focusField)
			focus_last_field(client, window);
		std::this_thread::sleep_for(kSettle);
		auto before = switches_by_thread(program.Pid());
		std::this_thread::sleep_for(std::chrono::seconds(seconds));
		std::vector<long> wakes = wakes_between(before, switches_by_thread(program.Pid()));
		long rss = status_field("/proc/" + std::to_string(program.Pid()) + "/status", "VmRSS");
		state.SetIterationTime(seconds);
		long total = 0;
		for (size_t i = 0; i < wakes.size(); i++) {
			total += wakes[i];
			if (wakes[i] > 0)
				state.counters["thread" + std::to_string(i + 1) + "_per_s"] =
				    double(wakes[i]) / seconds;
		}
		state.counters["switches_per_s"] = double(total) / seconds;
		state.counters["threads"] = double(wakes.size());
		state.counters["rss_MiB"] = double(rss) / 1024;
		client.SendDeleteWindow(window);
		int status = 0;
		program.WaitForExit(kWatchdog, &status);
	}
}

}  // namespace

BENCHMARK_CAPTURE(idle, vantarel, VANTAREL_EXE, {}, false)
    ->Name("vantarel_no_focus")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(idle, vantarel_caret, VANTAREL_EXE, {}, true)
    ->Name("vantarel_caret_blinking")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(idle, bare_sdl2_native, BARE_WINDOW_EXE, {"--native-framebuffer"}, false)
    ->Name("bare_sdl2_native_framebuffer")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK_MAIN();
