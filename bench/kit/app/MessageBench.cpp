// Speed of the two things the program does with messages all the time: a
// post to another looper and back, and flattening a settings-sized message.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <Application.h>
#include <Looper.h>
#include <Message.h>

namespace {

const uint32 kPing = 'ping';
const uint32 kPong = 'pong';

// Tells the benchmark thread that a chain of round trips is complete.
class Done
{
public:
	void Signal()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fDone = true;
		fChanged.notify_one();
	}

	void Wait()
	{
		std::unique_lock<std::mutex> guard(fMutex);
		fChanged.wait(guard, [this] { return fDone; });
		fDone = false;
	}

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	bool fDone = false;
};

// Answers every ping with a pong to the looper named in it.
class Echo : public BLooper
{
public:
	Echo() : BLooper("echo") {}

	void MessageReceived(BMessage* message) override
	{
		BLooper* sender;
		if (message->what != kPing ||
		    message->FindPointer("sender", reinterpret_cast<void**>(&sender)) != B_OK)
			return;
		BMessage pong(kPong);
		if (sender->PostMessage(&pong) != B_OK)
			fFailures++;
	}

	std::atomic<int> fFailures{0};
};

// Sends pings until the round trips asked for are done.
class Pinger : public BLooper
{
public:
	Pinger(Echo* echo, Done* done) : BLooper("pinger"), fEcho(echo), fDone(done) {}

	void Start(int roundTrips)
	{
		fLeft = roundTrips;
		_Ping();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kPong)
			return;
		if (--fLeft > 0)
			_Ping();
		else
			fDone->Signal();
	}

private:
	void _Ping()
	{
		BMessage ping(kPing);
		if (ping.AddPointer("sender", this) != B_OK || fEcho->PostMessage(&ping) != B_OK)
			fDone->Signal();
	}

	Echo* fEcho;
	Done* fDone;
	std::atomic<int> fLeft{0};
};

void RoundTrip(benchmark::State& state, int chain)
{
	BApplication app("application/x-vnd.vantarel-bench");
	Done done;
	Echo* echo = new Echo;
	Pinger* pinger = new Pinger(echo, &done);
	echo->Run();
	pinger->Run();
	for (auto _ : state) {
		auto start = std::chrono::steady_clock::now();
		pinger->Lock();
		pinger->Start(chain);
		pinger->Unlock();
		done.Wait();
		std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
		state.SetIterationTime(elapsed.count());
	}
	// Seconds per round trip, shown in the report's counter column.
	state.counters["round_trip"] =
	    benchmark::Counter(double(state.iterations()) * chain,
	                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	if (echo->fFailures != 0)
		state.SkipWithError("a pong could not be posted");
	// The application's end quits and joins both loopers.
}

// A round trip between two loopers, timed over chains of 100; an iteration is
// one chain, the counter gives one round trip.
void BM_LooperRoundTrip(benchmark::State& state)
{
	RoundTrip(state, 100);
}

// One round trip started and awaited by a thread outside the loopers, which
// adds that thread's wake-up to each measurement.
void BM_LooperRoundTripFromOutside(benchmark::State& state)
{
	RoundTrip(state, 1);
}

BMessage TypicalSettings()
{
	BMessage window('wind');
	(void)window.AddRect("frame", BRect(13, 40, 741, 646));
	(void)window.AddBool("zoomed", false);
	BMessage settings('sett');
	(void)settings.AddString("server", "localhost");
	(void)settings.AddString("database", "snort");
	(void)settings.AddInt32("rows", 100);
	(void)settings.AddBool("tcp", true);
	(void)settings.AddBool("udp", false);
	(void)settings.AddBool("icmp", false);
	(void)settings.AddBool("portscans", false);
	for (int i = 0; i < 8; i++)
		(void)settings.AddString("recent", "server-" + std::to_string(i) + ".example.org");
	(void)settings.AddMessage("window", &window);
	return settings;
}

void BM_MessageFlatten(benchmark::State& state)
{
	BMessage settings = TypicalSettings();
	std::string buffer(size_t(settings.FlattenedSize()), '\0');
	for (auto _ : state) {
		status_t status = settings.Flatten(buffer.data(), ssize_t(buffer.size()));
		benchmark::DoNotOptimize(status);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

void BM_MessageUnflatten(benchmark::State& state)
{
	BMessage settings = TypicalSettings();
	std::string buffer(size_t(settings.FlattenedSize()), '\0');
	if (settings.Flatten(buffer.data(), ssize_t(buffer.size())) != B_OK) {
		state.SkipWithError("flatten failed");
		return;
	}
	for (auto _ : state) {
		BMessage copy;
		status_t status = copy.Unflatten(buffer.data(), ssize_t(buffer.size()));
		benchmark::DoNotOptimize(status);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

}  // namespace

BENCHMARK(BM_LooperRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_LooperRoundTripFromOutside)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9);
BENCHMARK(BM_MessageFlatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageUnflatten)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
