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
// (QuitRequested is not called; QuitRequestedWhileBusy is, for one inside a
// handler) and its thread has ended before Run returns, unless it is still
// in a handler a second later: then it is named on standard error and left
// running (see Application.h). Loopers still running when the process exits
// are ended the same way.
//
// Subclasses that must run code in the looper's thread before the first
// message and after the last override ThreadStarted() and ThreadEnding().
//
// Reaching a looper from other threads, and what is safe once it may be gone:
// - BMessenger is the safe reference: it never follows a pointer to a looper
//   that is gone, and LockTarget() keeps the target alive while it is held.
// - Lock() and LockWithTimeout() are safe on a looper that has been deleted:
//   they look the address up in the kit's registry of loopers and touch no
//   memory of a looper that is not there (false, B_BAD_VALUE). This holds
//   only while no new looper has been made at the same address, which the
//   caller cannot know; keep a BMessenger instead of the pointer when the
//   looper may end. (A sanitizer that checks an object's type at every
//   member call, as UBSan's vptr check does, reads the object itself.)
// - Once Lock() has returned true the looper stays until it is unlocked (or
//   Quit), so every other call is safe then. Without the lock, only
//   PostMessage is safe, and only while the looper certainly exists.
// - Unlock, IsLocked, CountLocks, LockingThread, Thread and every other call
//   on a looper that is gone read freed memory.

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
	// A reply (BMessage::SendReply) goes to replyTo, or else to be_app.
	[[nodiscard]] status_t PostMessage(uint32 what);
	[[nodiscard]] status_t PostMessage(uint32 what, BHandler* target);
	[[nodiscard]] status_t PostMessage(BMessage* message, BHandler* target = NULL,
	                                   BHandler* replyTo = NULL);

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

	// Called from another thread, not the looper's, without the lock, when
	// the looper is asked to quit while its thread is inside a dispatch (a
	// long handler): the close box of a window, or the application quitting.
	// The request itself is handled as usual once the handler returns; this
	// is the chance to make that handler stop early (set a flag it checks,
	// cancel the database query it waits for). It must return at once and
	// must neither lock the looper nor wait for its thread, which cannot end
	// its dispatch before this returns. It may come just as the dispatch
	// ends, and more than once for one handler (the close box, then the
	// application's end). The default does nothing.
	virtual void QuitRequestedWhileBusy();

	// The lock serialises the looper's thread with any other thread that
	// touches the looper's state. Recursive per thread. Safe on a looper
	// that is gone (see above): false, or B_BAD_VALUE.
	bool Lock();
	[[nodiscard]] status_t LockWithTimeout(bigtime_t timeout);
	void Unlock();
	bool IsLocked() const;
	thread_id LockingThread() const;
	int32 CountLocks() const;

	// The looper's thread, or B_ERROR before Run.
	thread_id Thread() const { return fThread; }
	BMessageQueue* MessageQueue() const;

	// Also the name the application's shutdown reports for a looper that
	// would not stop (rename a looper through this, not through BHandler).
	void SetName(const char* name);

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
	// For a subclass that learns of quit requests in another thread (a
	// window's close box): calls QuitRequestedWhileBusy if the looper's
	// thread is inside a dispatch. Call it while the looper exists.
	void TellQuitRequestedIfBusy();

private:
	friend class BPrivate::LooperList;
	friend class BApplication;
	friend class BAutolock;

	static void _ThreadMain(BLooper* looper);
	[[nodiscard]] static status_t _LockLooper(const BLooper* looper, bigtime_t timeout);
	// Calls looper's QuitRequestedWhileBusy if its thread is dispatching,
	// unless the calling thread holds its lock; state keeps the looper
	// from ending meanwhile.
	static void _TellIfBusy(BLooper* looper, BPrivate::LooperState& state);
	void _DispatchNext(BMessage* message);
	void _SetDispatching(bool dispatching);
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
