#ifndef _HANDLER_H
#define _HANDLER_H

// An object that receives messages in a looper's thread. A handler belongs to
// at most one looper (BLooper::AddHandler); the looper does not own it. Its
// hooks run in that looper's thread with the looper locked; change a
// handler's looper or next handler only with that looper locked.
//
// Unhandled messages: BHandler::MessageReceived passes the message to the
// next handler when there is one; the last handler of the chain drops it
// quietly (no reply is sent, nothing is logged).

#include <atomic>
#include <string>

#include <SupportDefs.h>

class BLooper;
class BMessage;

class BHandler
{
public:
	explicit BHandler(const char* name = NULL);
	// A handler still attached to a looper removes itself from it; the caller
	// must hold that looper's lock.
	virtual ~BHandler();

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const { return fLooper.load(std::memory_order_acquire); }

	// Locks the handler's looper, and returns true, only if the handler still
	// belongs to it once the lock is held; false without a looper. Safe from
	// any thread while the handler exists. UnlockLooper undoes one
	// LockLooper.
	bool LockLooper();
	[[nodiscard]] status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

	// The name is copied; NULL gives an empty name.
	void SetName(const char* name);
	const char* Name() const { return fName.c_str(); }

	// The handler that gets the messages this one does not handle, or NULL.
	// It should belong to the same looper; it is not owned.
	void SetNextHandler(BHandler* handler);
	BHandler* NextHandler() const { return fNextHandler; }

private:
	friend class BLooper;
	friend class BMessenger;

	void _SetLooper(BLooper* looper) { fLooper.store(looper, std::memory_order_release); }

	std::string fName;
	std::atomic<BLooper*> fLooper;
	BHandler* fNextHandler;
	// Unique in the process for its whole run: a message or messenger for a
	// handler that is gone never reaches a new one at the same address.
	const int32 fToken;
};

#endif  // _HANDLER_H
