#ifndef _MESSAGE_QUEUE_H
#define _MESSAGE_QUEUE_H

// A first-in first-out queue of messages, owned by its looper. Every call is
// thread safe. The queue owns the messages it holds and deletes those left in
// it when it is destroyed; NextMessage hands ownership to the caller.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <SupportDefs.h>

class BMessage;
class BMessenger;

namespace BPrivate {
class LooperList;
}

class BMessageQueue
{
public:
	BMessageQueue();
	~BMessageQueue();

	BMessageQueue(const BMessageQueue&) = delete;
	BMessageQueue& operator=(const BMessageQueue&) = delete;

	// Takes ownership of message and wakes the looper waiting on the queue.
	// The queue of a looper that is gone deletes the message at once.
	void AddMessage(BMessage* message);
	// Takes message out of the queue if it is there; the caller owns it then.
	bool RemoveMessage(BMessage* message);
	// The oldest message, removed from the queue, or NULL when empty.
	BMessage* NextMessage();
	// The index-th message with the given what code, still queued (not
	// removed), or NULL. Only safe while no other thread takes messages.
	BMessage* FindMessage(uint32 what, int32 index = 0) const;

	int32 CountMessages() const;
	bool IsEmpty() const;

private:
	friend class BLooper;
	friend class BMessenger;
	friend class BPrivate::LooperList;

	// Adds message unless the queue is closed; a closed queue deletes it and
	// returns false.
	bool _Post(BMessage* message);
	// Deletes every message queued and refuses all that come later: the
	// looper is gone.
	void _Close();

	// Waits until a message is queued, _Wake is called or the deadline (a
	// system_time) passes; then returns NextMessage(). It polls briefly before
	// it sleeps, since a reply often follows within microseconds.
	BMessage* _WaitForMessage(bigtime_t deadline);
	void _Wake();
	BMessage* _PopLocked();
	void _Poll(bigtime_t deadline) const;

	mutable std::mutex fMutex;
	std::condition_variable fArrived;
	std::deque<BMessage*> fMessages;
	// Mirrors fMessages.size() so a waiting looper can poll without the mutex.
	std::atomic<int32> fCount;
	std::atomic<bool> fWoken;
	bool fClosed;
};

#endif  // _MESSAGE_QUEUE_H
