#ifndef _INVOKER_H
#define _INVOKER_H

// An object that sends a message to a target when it is invoked: the base
// of the controls. The invoker owns its message; the target is a handler
// (delivered to that handler in its looper) or a looper alone (delivered to
// its preferred handler).
//
// Lifetime: the target is not owned and must outlive the invoker or be
// replaced first. A control's default target is its own window, which
// outlives every view it holds.
//
// Thread: an invoker is used in one thread at a time (a control's in its
// window's thread). Invoke posts a copy of the message, which is safe even
// when the target's looper runs in another thread.

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker
{
public:
	BInvoker();
	// Takes the message (may be NULL) and targets handler, or looper when
	// handler is NULL.
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = NULL);
	virtual ~BInvoker();

	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	// Replaces (and deletes) the message; NULL leaves none.
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const { return fMessage; }
	// The message's what, 0 without a message.
	uint32 Command() const;

	// A handler alone must belong to a looper (B_BAD_VALUE otherwise); with
	// both, the handler must belong to that looper (B_MISMATCHED_VALUES).
	// NULL for both clears the target.
	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
	// The target handler, or NULL for a looper's preferred handler; *looper
	// receives the target's looper.
	BHandler* Target(BLooper** looper = NULL) const;
	bool IsTargetLocal() const { return fLooper != NULL; }

	// Posts message (or the invoker's own when NULL) to the target.
	// B_BAD_VALUE when there is nothing to send, B_BAD_HANDLER without a
	// target, or the looper's error.
	[[nodiscard]] virtual status_t Invoke(BMessage* message = NULL);

private:
	BMessage* fMessage;
	BHandler* fHandler;
	BLooper* fLooper;
};

#endif  // _INVOKER_H
