/*
 * Passes one reply either through fReply, guarded by fLock, to a thread in Wait, or onward through
 * fReplyTo. fWaiting picks the way, and Wait clears it when it ends.
 */
#include "ReplyRoute.h"

#include <chrono>

#include <OS.h>

namespace BPrivate {

std::shared_ptr<ReplyRoute> ReplyRoute::ToWaitingSender()
{
	std::shared_ptr<ReplyRoute> route(new ReplyRoute);
	route->fWaiting = true;
	return route;
}

std::shared_ptr<ReplyRoute> ReplyRoute::To(const BMessenger& messenger)
{
	std::shared_ptr<ReplyRoute> route(new ReplyRoute);
	route->fReplyTo = messenger;
	return route;
}

bool ReplyRoute::SenderWaits() const
{
	std::lock_guard<std::mutex> hold(fLock);
	return fWaiting && !fReply.has_value();
}

status_t ReplyRoute::Deliver(const BMessage& reply)
{
	{
		std::lock_guard<std::mutex> hold(fLock);
		if (fWaiting) {
			fReply = reply;
			// Under the lock: the sender may free the route once it wakes.
			fArrived.notify_all();
			return B_OK;
		}
	}
	// Posting happens after the lock is released, from a copy because SendMessage takes a
	// non-const message.
	BMessage copy(reply);
	return fReplyTo.SendMessage(&copy);
}

status_t ReplyRoute::Wait(bigtime_t timeout, BMessage* reply)
{
	std::unique_lock<std::mutex> hold(fLock);
	auto arrived = [this] { return fReply.has_value(); };
	if (timeout == B_INFINITE_TIMEOUT) {
		fArrived.wait(hold, arrived);
	} else if (!fArrived.wait_for(hold, std::chrono::microseconds(std::max<bigtime_t>(timeout, 0)),
	                              arrived)) {
		// A later Deliver now falls through to fReplyTo, which targets nothing on such a route, so
		// its send fails.
		fWaiting = false;
		return B_TIMED_OUT;
	}
	*reply = *fReply;
	fWaiting = false;
	return B_OK;
}

}  // namespace BPrivate
