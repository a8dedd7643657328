// A quit signal becomes the target's B_QUIT_REQUESTED; a second one, while
// the first is still being answered, ends the process at once by the
// signal's own action. Each case runs in a child of its own, since the
// signals must be blocked before any thread of the process starts.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include <AppDefs.h>
#include <Looper.h>
#include <Messenger.h>
#include <OS.h>
#include <QuitSignals.h>
#include "support/WaitFor.h"

namespace {

constexpr int kNoRequest = 3;
constexpr int kStillAlive = 4;

// Counts the quit requests it gets and refuses them, as a window busy with
// its close would still be there.
class CountingLooper : public BLooper
{
public:
	bool QuitRequested() override
	{
		fRequests++;
		return false;
	}

	std::atomic<int> fRequests{0};
};

bool AwaitRequests(const CountingLooper& looper, int count)
{
	return WaitFor([&] { return looper.fRequests.load() >= count; }, kThreadDeadline);
}

// In the child: blocks the signals, starts the watcher for a new looper
// and sends signal `sent` times, each once the one before was answered.
[[noreturn]] void SendQuitSignals(int signal, int sent)
{
	QuitSignals::Block();
	CountingLooper* looper = new CountingLooper;
	looper->Run();
	QuitSignals signals{BMessenger(looper)};
	for (int i = 0; i < sent; i++) {
		kill(getpid(), signal);
		if (!AwaitRequests(*looper, i + 1))
			_exit(i == 0 ? kNoRequest : kStillAlive);
	}
	_exit(EXIT_SUCCESS);
}

class QuitSignalsTest : public ::testing::TestWithParam<int>
{
protected:
	void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace

TEST_P(QuitSignalsTest, TheFirstSignalIsAQuitRequest)
{
	EXPECT_EXIT(SendQuitSignals(GetParam(), 1), ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_P(QuitSignalsTest, ASecondSignalEndsTheProcessAtOnce)
{
	EXPECT_EXIT(SendQuitSignals(GetParam(), 2), ::testing::KilledBySignal(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& param) {
	                         return std::string(sigabbrev_np(param.param));
                         });
