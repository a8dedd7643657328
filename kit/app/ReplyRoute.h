#ifndef _REPLY_ROUTE_H
#define _REPLY_ROUTE_H

// Private to the app kit: where the reply to one delivered message goes,
// either to a sender waiting in BMessenger::SendMessage or, posted, to a
// handler the sender named. The delivered message and a waiting sender share
// it, so either may go first.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include <Message.h>
#include <Messenger.h>
#include <SupportDefs.h>

namespace BPrivate {

class ReplyRoute
{
public:
	// A route to a sender that will Wait for its reply.
	static std::shared_ptr<ReplyRoute> ToWaitingSender();
	// A route that posts the reply through messenger.
	static std::shared_ptr<ReplyRoute> To(const BMessenger& messenger);

	// True while a sender waits and no reply has come yet.
	bool SenderWaits() const;
	// Hands the reply on (a copy); B_BAD_PORT_ID when its handler is gone.
	[[nodiscard]] status_t Deliver(const BMessage& reply);
	// In the sender: waits up to timeout (microseconds, relative) for the
	// reply. B_TIMED_OUT gives up: a later reply is dropped.
	[[nodiscard]] status_t Wait(bigtime_t timeout, BMessage* reply);

private:
	ReplyRoute() = default;

	mutable std::mutex fLock;
	std::condition_variable fArrived;
	bool fWaiting = false;
	std::optional<BMessage> fReply;
	BMessenger fReplyTo;
};

}  // namespace BPrivate

#endif  // _REPLY_ROUTE_H
