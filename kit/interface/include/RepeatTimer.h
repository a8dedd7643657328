#ifndef _REPEAT_TIMER_H
#define _REPEAT_TIMER_H

// Private to the interface kit: posts a message to a handler again and again
// while a button is held (a scroll bar's arrow), first after a delay and
// then at a steady interval, until stopped. The ticks arrive through the
// handler's looper like any message, so the handler acts on them in its own
// thread; a tick still queued when the timer stops is harmless.
//
// Lifetime: Stop() (or the destructor) ends the timer's thread and returns
// once it has ended; call it before the handler leaves its looper. Thread:
// Start and Stop from the handler's thread.

#include <condition_variable>
#include <mutex>
#include <thread>

#include <SupportDefs.h>

class BHandler;
class BLooper;

namespace BPrivate {

class RepeatTimer
{
public:
	RepeatTimer() = default;
	~RepeatTimer();

	RepeatTimer(const RepeatTimer&) = delete;
	RepeatTimer& operator=(const RepeatTimer&) = delete;

	// Restarts the timer if it runs.
	void Start(BHandler* handler, uint32 what, bigtime_t delay, bigtime_t interval);
	void Stop();
	bool IsRunning() const { return fThread.joinable(); }

private:
	void _Run(BLooper* looper, BHandler* handler, uint32 what, bigtime_t delay, bigtime_t interval);

	std::mutex fLock;
	std::condition_variable fWake;
	bool fStopping = false;
	std::thread fThread;
};

}  // namespace BPrivate

#endif  // _REPEAT_TIMER_H
