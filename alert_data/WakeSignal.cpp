/*
 * Waits on a socket until it is ready, time runs out or another thread raises the flag. The atomic
 * flag catches a raise made before the wait, the eventfd one made during it. Both public waits
 * share _Poll(), which leaves the eventfd out when wake is negative.
 */
#include "WakeSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

int MillisecondsUntil(WakeSignal::Deadline deadline)
{
	if (!deadline)
		return -1;
	// Rounded up: with 0.4 ms left poll waits 1 ms, where 0 would make the loop spin.
	auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - WakeSignal::Clock::now());
	return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

WakeSignal::WakeSignal() : fEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), fRaised(false) {}

WakeSignal::~WakeSignal()
{
	if (fEvent >= 0)
		close(fEvent);
}

void WakeSignal::Raise()
{
	// Set before the write, so a thread woken by the eventfd already finds IsRaised() true.
	fRaised.store(true);
	uint64_t one = 1;
	// An eventfd's counter only fails to take a write once it would pass
	// its maximum, when a wake-up is already pending.
	if (fEvent >= 0) {
		[[maybe_unused]] ssize_t written = write(fEvent, &one, sizeof(one));
	}
}

void WakeSignal::Lower()
{
	fRaised.store(false);
	uint64_t count = 0;
	// Nothing to read means nothing was raised since the last Lower.
	if (fEvent >= 0) {
		// One read resets the whole counter, however many raises it holds.
		[[maybe_unused]] ssize_t taken = read(fEvent, &count, sizeof(count));
	}
}

WakeSignal::Wait WakeSignal::WaitFor(int socket, short events, Deadline deadline) const
{
	if (IsRaised())
		return kRaised;
	return _Poll(socket, events, fEvent, deadline);
}

WakeSignal::Wait WakeSignal::WaitForSocket(int socket, short events, Deadline deadline)
{
	return _Poll(socket, events, -1, deadline);
}

WakeSignal::Wait WakeSignal::_Poll(int socket, short events, int wake, Deadline deadline)
{
	if (socket < 0)
		return kFailed;
	for (;;) {
		pollfd fds[2] = {{socket, events, 0}, {wake, POLLIN, 0}};
		// The time left is worked out anew on each pass, so signals do not lengthen the wait.
		int ready = poll(fds, wake >= 0 ? 2 : 1, MillisecondsUntil(deadline));
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready < 0)
			return kFailed;
		// Looked at before the socket, so a raise wins when both are ready.
		if (wake >= 0 && (fds[1].revents & POLLIN) != 0)
			return kRaised;
		if (fds[0].revents != 0)
			return kReady;
		if (deadline && Clock::now() >= *deadline)
			return kTimedOut;
	}
}
