/*
 * Addresses a looper, or one handler in it, and delivers copies of messages to its queue. A
 * messenger holds a weak reference to the looper's shared state plus a handler token, so it can
 * outlive its target and finds out on use that the target is gone. The send overloads all end in
 * _Send, which checks the target, picks a reply route and posts the copy. A send that wants an
 * answer then blocks on that route.
 */
#include <Messenger.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "LooperList.h"
#include "ReplyRoute.h"

using BPrivate::LooperList;
using BPrivate::LooperState;
using BPrivate::ReplyRoute;

BMessenger::BMessenger() : fLooper(NULL), fHandler(NULL), fHandlerToken(0) {}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
    : BMessenger()
{
	status_t status = _Init(handler, looper);
	if (result != NULL)
		*result = status;
}

BMessenger::BMessenger(const BMessenger& other) = default;

BMessenger& BMessenger::operator=(const BMessenger& other) = default;

BMessenger::~BMessenger() = default;

status_t BMessenger::_Init(const BHandler* handler, const BLooper* looper)
{
	if (handler == NULL && looper == NULL)
		return B_BAD_VALUE;
	if (handler != NULL) {
		// A handler has to belong to a looper already, and a looper given along with it must be
		// that same one. With a handler alone, its looper is filled in.
		const BLooper* owner = handler->Looper();
		if (owner == NULL || (looper != NULL && owner != looper))
			return B_MISMATCHED_VALUES;
		looper = owner;
	}
	// The registry is asked by address, so a looper that is gone is only
	// not found.
	std::shared_ptr<LooperState> state = LooperList::Default().StateOf(looper);
	if (state == NULL)
		return B_BAD_VALUE;
	// Members are set only after every check has passed, so a failed _Init leaves the messenger in
	// its default, invalid state.
	fState = state;
	fLooper = const_cast<BLooper*>(looper);
	fHandler = const_cast<BHandler*>(handler);
	fHandlerToken = handler != NULL ? handler->fToken : 0;
	return B_OK;
}

std::shared_ptr<LooperState> BMessenger::_LiveState() const
{
	// The state can outlast the looper while someone still holds a reference, so a successful
	// lock() is not enough and alive is tested too.
	std::shared_ptr<LooperState> state = fState.lock();
	if (state == NULL || !state->alive)
		return NULL;
	return state;
}

bool BMessenger::IsValid() const
{
	std::shared_ptr<LooperState> state = _LiveState();
	return state != NULL && (fHandler == NULL || state->HasHandler(fHandlerToken));
}

BHandler* BMessenger::Target(BLooper** looper) const
{
	// A NULL result has two meanings: the target is invalid, or the messenger names a looper
	// without a handler. The looper output tells them apart, being NULL only in the first case.
	bool valid = IsValid();
	if (looper != NULL)
		*looper = valid ? fLooper : NULL;
	return valid ? fHandler : NULL;
}

bool BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	// The local shared_ptr keeps the state in existence for as long as Lock may wait.
	std::shared_ptr<LooperState> state = fState.lock();
	if (state == NULL)
		return B_BAD_PORT_ID;
	return state->Lock(timeout);
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t) const
{
	if (replyTo == NULL)
		return _Send(message, NULL, false, NULL, 0);
	status_t status;
	// If replyTo belongs to no looper, this fails with B_MISMATCHED_VALUES and nothing is sent.
	BMessenger replies(replyTo, NULL, &status);
	if (status != B_OK)
		return status;
	return _Send(message, &replies, false, NULL, 0);
}

status_t BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply);
}

status_t BMessenger::SendMessage(BMessage* message, BMessage* reply, bigtime_t,
                                 bigtime_t replyTimeout) const
{
	if (reply == NULL)
		return B_BAD_VALUE;
	return _Send(message, NULL, true, reply, replyTimeout);
}

status_t BMessenger::_Send(BMessage* message, const BMessenger* replyTo, bool senderWaits,
                           BMessage* reply, bigtime_t replyTimeout) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	std::shared_ptr<LooperState> state = _LiveState();
	if (state == NULL)
		return B_BAD_PORT_ID;
	if (fHandler != NULL && !state->HasHandler(fHandlerToken))
		return B_BAD_HANDLER;
	// Only sends that wait for a reply are refused here, and before anything has been copied or
	// queued.
	if (senderWaits && state->locker.IsLocked())
		return B_WOULD_BLOCK;
	std::shared_ptr<ReplyRoute> route;
	if (senderWaits)
		route = ReplyRoute::ToWaitingSender();
	else if (replyTo != NULL)
		route = ReplyRoute::To(*replyTo);
	// The caller keeps its message; the queue takes over the copy and deletes it itself if closed,
	// so no delete is needed here. All delivery fields are set before _Post, because afterwards
	// the looper may already have handled and freed the copy.
	BMessage* copy = new BMessage(*message);
	copy->fTarget = fHandler;
	copy->fTargetToken = fHandlerToken;
	copy->fPreferredTarget = fHandler == NULL;
	copy->fReplyRoute = route;
	// A looper that ended since the check takes nothing more.
	if (!state->queue._Post(copy))
		return B_BAD_PORT_ID;
	// This frame shares ownership of the route with the copy, so waiting stays valid after the
	// copy is deleted.
	return senderWaits ? route->Wait(replyTimeout, reply) : B_OK;
}

bool BMessenger::operator==(const BMessenger& other) const
{
	// Neither reference ordering before the other means both share one state, or both are empty.
	// This still tells two ended loopers apart, where comparing lock() results would give NULL for
	// both. Messengers to the same looper without a handler both have token 0 and are equal.
	return !fState.owner_before(other.fState) && !other.fState.owner_before(fState) &&
	       fHandlerToken == other.fHandlerToken;
}
