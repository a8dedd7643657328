#ifndef _EVENTUALLY_H
#define _EVENTUALLY_H

// Polls condition every poll until it holds or the watchdog of timeout runs
// out; for tests that wait on another process or thread. A test that waits
// many times in a row polls more often.

#include <chrono>
#include <thread>

template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20),
                std::chrono::milliseconds poll = std::chrono::milliseconds(20))
{
	auto deadline = std::chrono::steady_clock::now() + timeout;
	while (!condition()) {
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(poll);
	}
	return true;
}

#endif  // _EVENTUALLY_H
