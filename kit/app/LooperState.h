#ifndef _LOOPER_STATE_H
#define _LOOPER_STATE_H

// Private to the app kit: what other threads may still touch of a looper, its
// lock and queue above all. The looper holds it through a shared pointer, and
// so do the looper registry, messengers and lock calls while they use it, so
// it outlives the looper for as long as anybody needs it.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <Locker.h>
#include <MessageQueue.h>
#include <SupportDefs.h>

namespace BPrivate {

struct LooperState
{
	BLocker locker{"looper"};
	BMessageQueue queue;
	std::atomic<bool> quitting{false};
	// False once the looper is being deleted. Written with the lock held, so
	// a thread that holds the lock and reads true holds a living looper.
	std::atomic<bool> alive{true};

	// Takes the lock; B_BAD_PORT_ID (and the lock let go) when the looper
	// turned out to be gone, B_TIMED_OUT when the timeout passed first.
	[[nodiscard]] status_t Lock(bigtime_t timeout);

	// The tokens of the handlers attached now, so messengers can check
	// their target without the looper's lock.
	void AddHandler(int32 token);
	void RemoveHandler(int32 token);
	bool HasHandler(int32 token) const;

	// Whether the looper's thread is inside a dispatch. Held while another
	// thread calls the looper's QuitRequestedWhileBusy, so the dispatch
	// cannot end, and the looper be deleted, under that call.
	std::mutex busyLock;
	bool dispatching = false;
	// The looper's name as the shutdown reports it; under busyLock.
	std::string name;
	// Set when the application's end left the looper running in a handler:
	// it is neither told nor waited for again.
	std::atomic<bool> abandoned{false};

private:
	mutable std::mutex fHandlersLock;
	std::vector<int32> fHandlers;
};

}  // namespace BPrivate

#endif  // _LOOPER_STATE_H
