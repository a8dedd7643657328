/*
 * Each start runs one thread that sleeps on a condition variable between posts, so Stop() can cut
 * a wait short.
 */
#include "RepeatTimer.h"

#include <Handler.h>
#include <Log.h>
#include <Looper.h>

#include <chrono>

namespace BPrivate {

RepeatTimer::~RepeatTimer()
{
	Stop();
}

void RepeatTimer::Start(BHandler* handler, uint32 what, bigtime_t delay, bigtime_t interval)
{
	// Assigning over a std::thread that is still joinable would terminate the program.
	Stop();
	BLooper* looper = handler->Looper();
	if (looper == NULL)
		return;
	fStopping = false;
	fThread = std::thread(&RepeatTimer::_Run, this, looper, handler, what, delay, interval);
}

void RepeatTimer::Stop()
{
	if (!fThread.joinable())
		return;
	{
		std::lock_guard<std::mutex> hold(fLock);
		// Set under the lock, so the wake cannot slip between the thread's check and its wait.
		fStopping = true;
	}
	fWake.notify_all();
	fThread.join();
}

void RepeatTimer::_Run(BLooper* looper, BHandler* handler, uint32 what, bigtime_t delay,
                       bigtime_t interval)
{
	std::unique_lock<std::mutex> hold(fLock);
	bigtime_t wait = delay;
	while (!fWake.wait_for(hold, std::chrono::microseconds(wait), [this] { return fStopping; })) {
		// The handler stays in the looper until Stop has returned.
		if (looper->PostMessage(what, handler) != B_OK) {
			log_error("a repeating control could not post its tick");
			// The ended thread stays joinable, so IsRunning() is true until Stop().
			return;
		}
		wait = interval;
	}
}

}  // namespace BPrivate
