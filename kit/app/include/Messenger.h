#ifndef _MESSENGER_H
#define _MESSENGER_H

// A safe reference to a handler in a looper, or to a looper's preferred
// handler, for code outside that looper's thread. It holds no pointer that
// it ever follows: the kit's looper registry tells whether the target still
// exists, so a messenger to a window that has quit simply reports it gone.
//
// A messenger is a plain value; copy it freely. One thread at a time uses one
// messenger object; copies may be used in any threads at once.
//
// Sending copies the message into the target looper's queue; the call never
// waits for the looper unless it asks for a reply. Queues have no limit, so
// a delivery timeout never runs out.

#include <memory>

#include <OS.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {
struct LooperState;
}

class BMessenger
{
public:
	// Targets nothing: IsValid() is false and every call fails.
	BMessenger();
	// Targets handler in its looper; with handler NULL, looper's preferred
	// handler (the looper itself when it has none). *result (when given):
	// B_OK; B_BAD_VALUE when both are NULL or the looper is gone;
	// B_MISMATCHED_VALUES when handler belongs to no looper or to another
	// than looper. A looper alone may be given from any thread, even one
	// that may be gone; a handler is read, so give it from its looper's
	// thread or with its looper locked.
	BMessenger(const BHandler* handler, const BLooper* looper = NULL, status_t* result = NULL);
	BMessenger(const BMessenger& other);
	BMessenger& operator=(const BMessenger& other);
	~BMessenger();

	// True while the target looper exists and, for a handler, the handler
	// still belongs to it.
	bool IsValid() const;
	// The handler (NULL for a preferred-handler target) and, in *looper,
	// the looper. Both are NULL once the target is gone. The pointers are
	// safe to follow only while the target is locked (LockTarget).
	BHandler* Target(BLooper** looper) const;

	// Locks the target looper: true (or B_OK) once it is locked and still
	// exists, so it cannot be deleted until the caller unlocks it.
	// B_BAD_PORT_ID for a looper that is gone, B_TIMED_OUT when the timeout
	// (microseconds) passes first.
	bool LockTarget() const;
	[[nodiscard]] status_t LockTargetWithTimeout(bigtime_t timeout) const;

	// Sends a copy of message. B_BAD_VALUE for NULL; B_BAD_PORT_ID when the
	// looper is gone; B_BAD_HANDLER when the handler no longer belongs to
	// it (a message whose handler goes before its dispatch is dropped).
	// A reply goes to replyTo, or else to be_app.
	[[nodiscard]] status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
	[[nodiscard]] status_t SendMessage(BMessage* message, BHandler* replyTo = NULL,
	                                   bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	// Sends and waits up to replyTimeout for the reply, which replaces
	// *reply; a target that deletes the message unanswered replies
	// B_NO_REPLY. B_TIMED_OUT when no reply came in time. B_WOULD_BLOCK,
	// sending nothing, when the calling thread holds the target's lock (it
	// is the target's own thread, or it locked the target), since the reply
	// could then never come. Beware of two loopers waiting for each other.
	[[nodiscard]] status_t SendMessage(uint32 command, BMessage* reply) const;
	[[nodiscard]] status_t SendMessage(BMessage* message, BMessage* reply,
	                                   bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
	                                   bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

	// Two messengers are equal when they target the same handler (or the
	// preferred handler) of the same looper.
	bool operator==(const BMessenger& other) const;
	bool operator!=(const BMessenger& other) const { return !(*this == other); }

private:
	[[nodiscard]] status_t _Init(const BHandler* handler, const BLooper* looper);
	[[nodiscard]] status_t _Send(BMessage* message, const BMessenger* replyTo, bool senderWaits,
	                             BMessage* reply, bigtime_t replyTimeout) const;
	std::shared_ptr<BPrivate::LooperState> _LiveState() const;

	std::weak_ptr<BPrivate::LooperState> fState;
	BLooper* fLooper;
	// NULL: the looper's preferred handler.
	BHandler* fHandler;
	int32 fHandlerToken;
};

#endif  // _MESSENGER_H
