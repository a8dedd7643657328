#ifndef WAKE_SIGNAL_H
#define WAKE_SIGNAL_H

// A flag that another thread raises to cut a wait on a socket short: the
// waiting thread polls its socket together with an eventfd, which Raise()
// makes readable. The flag stays raised until Lower(), so a wait that
// begins after the raise returns at once too.
//
// Owner: the caller. Thread: Raise() and IsRaised() from any thread (Raise
// only writes to a descriptor and returns at once); the rest from the
// thread that waits.

#include <atomic>
#include <chrono>
#include <optional>

class WakeSignal
{
public:
	typedef std::chrono::steady_clock Clock;
	typedef std::optional<Clock::time_point> Deadline;

	enum Wait { kReady, kRaised, kTimedOut, kFailed };

	WakeSignal();
	~WakeSignal();
	WakeSignal(const WakeSignal&) = delete;
	WakeSignal& operator=(const WakeSignal&) = delete;

	void Raise();
	bool IsRaised() const { return fRaised.load(); }
	void Lower();

	// Until socket has one of events (or an error or hang-up, which the
	// caller's next libpq call reports), the flag is raised, or deadline
	// passes (none: no limit).
	Wait WaitFor(int socket, short events, Deadline deadline) const;
	// The same, deaf to the flag.
	static Wait WaitForSocket(int socket, short events, Deadline deadline);

private:
	static Wait _Poll(int socket, short events, int wake, Deadline deadline);

	int fEvent;
	std::atomic<bool> fRaised;
};

#endif  // WAKE_SIGNAL_H
