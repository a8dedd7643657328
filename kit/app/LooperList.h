#ifndef _LOOPER_LIST_H
#define _LOOPER_LIST_H

// Private to the app kit: the process-wide list of loopers and of the threads
// that run them. The application uses it to ask the other loopers to quit and
// to join their threads, so that no looper thread outlives it.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <Locker.h>
#include <MessageQueue.h>

class BLooper;

namespace BPrivate {

// What other threads may still touch after a looper is gone: its lock and
// queue outlive it as long as somebody holds the state.
struct LooperState
{
	BLocker locker{"looper"};
	BMessageQueue queue;
	std::atomic<bool> quitting{false};
	// Written with the lock held: false once the looper is being deleted.
	bool alive = true;
};

typedef std::pair<BLooper*, std::shared_ptr<LooperState>> LooperEntry;

class LooperList
{
public:
	static LooperList& Default();
	~LooperList();

	void Add(BLooper* looper, const std::shared_ptr<LooperState>& state);
	void Remove(BLooper* looper);
	std::vector<LooperEntry> Others(const BLooper* except);

	// Starts the looper's thread; B_NO_MORE_THREADS when none can be made.
	thread_id Start(BLooper* looper, const std::shared_ptr<LooperState>& state);
	// The thread's last call, once its looper is deleted.
	void ThreadDone(thread_id thread);
	// Returns once the thread's looper is deleted; joins it if nobody else does.
	void WaitFor(thread_id thread);
	// Tells every running looper to quit and joins every looper thread.
	void QuitAll();

private:
	struct Thread
	{
		std::thread thread;
		std::shared_ptr<LooperState> state;
		bool done = false;
	};

	std::vector<std::thread> _TakeDone();
	static void _Join(std::vector<std::thread>& threads);

	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<LooperEntry> fLoopers;
	std::map<thread_id, Thread> fThreads;
};

}  // namespace BPrivate

#endif  // _LOOPER_LIST_H
