#ifndef _LOOPER_H
#define _LOOPER_H

// A looper is a handler with its own thread and message queue. Messages
// posted to it (from any thread) are dispatched one at a time, in order, in
// the looper's thread with the looper locked.
//
// Lifetime: a looper is created with new and ends only through Quit(); it
// deletes itself. Deleting a running looper any other way is a bug (it is
// caught and reported). A looper that was never run is deleted by Quit() at
// once.
//
// Quit(), precisely:
// - In the looper's own thread (from a hook): marks the looper as quitting and
//   returns. The current dispatch finishes, no further message is
//   dispatched, ThreadEnding() runs, and the looper is deleted in its own
//   thread. So a hook may call Quit() and still touch its object until it
//   returns.
// - From another thread: the caller should hold the looper's lock (Quit takes
//   it if not). Quit releases every level the caller holds, lets the current
//   dispatch finish, waits for the looper's thread to end and returns after
//   the looper has been deleted. Messages still queued are deleted unread.
//   The looper's thread must not be waiting for something the caller holds
//   (such as another looper's lock), or both wait for ever.
// A B_QUIT_REQUESTED addressed to the looper itself calls QuitRequested() and
// quits when it returns true.
//
// Process-wide list: every looper registers itself while it exists. When
// BApplication::Run returns, every looper still running is told to quit
// (QuitRequested is not called) and its thread has ended before Run returns.
// Loopers still running when the process exits are ended the same way.
//
// Subclasses that must run code in the looper's thread before the first
// message and after the last override ThreadStarted() and ThreadEnding().

#include <atomic>
#include <memory>
#include <vector>

#include <Handler.h>
#include <SupportDefs.h>

class BMessage;
class BMessageQueue;

namespace BPrivate {
struct LooperState;
class LooperList;
}  // namespace BPrivate

class BLooper : public BHandler
{
public:
	explicit BLooper(const char* name = NULL);

	// Starts the looper's thread and returns its id, or B_ALREADY_RUNNING when
	// it runs already, or B_NO_MORE_THREADS.
	virtual thread_id Run();
	virtual void Quit();
	// Default true. Called in the looper's thread on B_QUIT_REQUESTED, or by
	// the application's default QuitRequested with the looper locked.
	virtual bool QuitRequested();

	// Posting copies the message; the caller keeps its own. A NULL target
	// means the preferred handler, or the looper itself when there is none.
	// B_BAD_VALUE for a NULL message, B_MISMATCHED_VALUES for a target that
	// belongs to another looper (or to none). Safe from any thread while the
	// looper exists.
	[[nodiscard]] status_t PostMessage(uint32 what);
	[[nodiscard]] status_t PostMessage(uint32 what, BHandler* target);
	[[nodiscard]] status_t PostMessage(BMessage* message, BHandler* target = NULL);

	// Called in the looper's thread, locked, for each message. The default
	// handles B_QUIT_REQUESTED addressed to the looper and passes everything
	// else to handler->MessageReceived.
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	void MessageReceived(BMessage* message) override;

	// Handlers. The looper does not own them; B_BAD_VALUE for NULL, and
	// AddHandler of a handler of another looper fails. Call with the looper
	// locked. The looper itself is always its first handler.
	[[nodiscard]] status_t AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	BHandler* HandlerAt(int32 index) const;
	BHandler* PreferredHandler() const { return fPreferred; }
	void SetPreferredHandler(BHandler* handler);

	// The message being dispatched, or NULL. The looper deletes it when its
	// dispatch returns unless DetachCurrentMessage() took it (the caller owns
	// it then). Only meaningful in the looper's thread.
	BMessage* CurrentMessage() const { return fCurrent; }
	BMessage* DetachCurrentMessage();

	// The lock serialises the looper's thread with any other thread that
	// touches the looper's state. Recursive per thread.
	bool Lock();
	[[nodiscard]] status_t LockWithTimeout(bigtime_t timeout);
	void Unlock();
	bool IsLocked() const;
	thread_id LockingThread() const;
	int32 CountLocks() const;

	// The looper's thread, or B_ERROR before Run.
	thread_id Thread() const { return fThread; }
	BMessageQueue* MessageQueue() const;

	// A B_PULSE message is dispatched to the looper itself every rate
	// microseconds while it runs; 0 (the default) turns pulsing off.
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const { return fPulseRate.load(); }

protected:
	// Use Quit(); see above.
	~BLooper() override;

	// Run in the looper's thread with the looper locked: before the first
	// message, and after the last one (before the looper is deleted).
	virtual void ThreadStarted();
	virtual void ThreadEnding();

	// Runs the message loop in the calling thread until the looper quits;
	// returns with the looper locked. BApplication uses it for Run().
	void Loop();
	// True once Quit was called or the looper was told to quit.
	bool IsQuitting() const;
	// Marks the looper as quitting and wakes its thread; nothing else.
	void RequestQuit();

private:
	friend class BPrivate::LooperList;
	friend class BApplication;
	friend class BAutolock;

	static void _ThreadMain(BLooper* looper);
	void _DispatchNext(BMessage* message);
	BHandler* _ResolveTarget(const BMessage* message) const;
	bool _HasHandler(const BHandler* handler) const;
	bigtime_t _NextDeadline(bigtime_t* lastRate);
	void _PulseIfDue();
	void _HandleQuitRequested();
	void _QuitFromOtherThread();
	void _Retire();
	void _UnlockFully();

	std::shared_ptr<BPrivate::LooperState> fState;
	std::vector<BHandler*> fHandlers;
	BHandler* fPreferred;
	BMessage* fCurrent;
	thread_id fThread;
	std::atomic<bigtime_t> fPulseRate;
	bigtime_t fNextPulse;
	bool fRunning;
};

#endif  // _LOOPER_H
