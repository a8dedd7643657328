#ifndef _LOOPER_LIST_H
#define _LOOPER_LIST_H

// Private to the app kit: the process-wide registry of loopers and of the
// threads that run them. Lock calls and messengers find a looper's state
// here by the looper's address, without touching the looper; the
// application uses it to ask the other loopers to quit and to join their
// threads, so that no looper thread outlives it unless it would not stop.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "LooperState.h"

class BLooper;

namespace BPrivate {

typedef std::pair<BLooper*, std::shared_ptr<LooperState>> LooperEntry;

class LooperList
{
public:
	static LooperList& Default();
	~LooperList();

	// How long the end of the application (or of the process) waits for
	// loopers to stop: a window that would not stop must not keep the
	// program from ending.
	static constexpr bigtime_t kStopGrace = 1000000;

	void Add(BLooper* looper, const std::shared_ptr<LooperState>& state);
	void Remove(BLooper* looper);
	// The state of a looper that still exists; NULL for any other address.
	std::shared_ptr<LooperState> StateOf(const BLooper* looper);
	std::vector<LooperEntry> Others(const BLooper* except);

	// Starts the looper's thread; B_NO_MORE_THREADS when none can be made.
	thread_id Start(BLooper* looper, const std::shared_ptr<LooperState>& state);
	// The thread's last call, once its looper is deleted.
	void ThreadDone(thread_id thread);
	// Returns once the thread's looper is deleted; joins it if nobody else does.
	void WaitFor(thread_id thread);
	// Tells every running looper to quit, calls QuitRequestedWhileBusy on
	// those inside a dispatch, and joins every looper thread that ends
	// within grace microseconds. A looper still busy after that is left
	// running (one line on standard error names it): its thread is not
	// joined and its looper not deleted, and the process, when it exits,
	// skips the static destructors that thread may still rely on.
	void QuitAll(bigtime_t grace);

private:
	struct Thread
	{
		std::thread thread;
		std::shared_ptr<LooperState> state;
		bool done = false;
	};

	void _TellToQuit();
	bool _AllDone() const;
	void _Abandon(std::unique_lock<std::mutex>& guard);
	std::vector<std::thread> _TakeDone();
	static void _Join(std::vector<std::thread>& threads);

	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<LooperEntry> fLoopers;
	std::map<thread_id, Thread> fThreads;
};

}  // namespace BPrivate

#endif  // _LOOPER_LIST_H
