#ifndef _WAIT_FOR_H
#define _WAIT_FOR_H

// The one way a test waits for what another thread or process does when
// nothing tells it: polls condition until it holds or deadline microseconds
// have passed (one of the deadlines in Deadlines.h), and says whether it
// came to hold. The polls start at a millisecond, since a window answers
// within one, and double up to sixteen, so that a long wait costs the
// machine little.

#include <algorithm>
#include <chrono>
#include <thread>

#include "Deadlines.h"

template <typename Condition>
bool WaitFor(Condition&& condition, bigtime_t deadline)
{
	constexpr std::chrono::microseconds kLongestPoll(16 * 1000);
	auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(deadline);
	std::chrono::microseconds poll(1000);
	while (!condition()) {
		if (std::chrono::steady_clock::now() > end)
			return false;
		std::this_thread::sleep_for(poll);
		poll = std::min(poll * 2, kLongestPoll);
	}
	return true;
}

#endif  // _WAIT_FOR_H
