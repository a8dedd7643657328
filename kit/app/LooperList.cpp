#include "LooperList.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <system_error>

#include <LineWriter.h>
#include <Log.h>
#include <Looper.h>
#include <OS.h>

namespace BPrivate {

namespace {

// A thread left running in a handler may still use anything the process
// holds, the static objects included; once one is left, the process's exit
// ends it without running their destructors, keeping the exit status.
void exit_without_destructors(int status, void*)
{
	LineWriter::Standard().Finish(LineWriter::kExitWait);
	fflush(NULL);
	_exit(status);
}

}  // namespace

LooperList& LooperList::Default()
{
	static LooperList sList;
	return sList;
}

LooperList::~LooperList()
{
	// Loopers left running at exit end here rather than being cut off.
	QuitAll(kStopGrace);
}

void LooperList::Add(BLooper* looper, const std::shared_ptr<LooperState>& state)
{
	std::lock_guard<std::mutex> guard(fMutex);
	fLoopers.emplace_back(looper, state);
}

void LooperList::Remove(BLooper* looper)
{
	std::lock_guard<std::mutex> guard(fMutex);
	for (auto it = fLoopers.begin(); it != fLoopers.end(); ++it) {
		if (it->first == looper) {
			fLoopers.erase(it);
			return;
		}
	}
}

std::shared_ptr<LooperState> LooperList::StateOf(const BLooper* looper)
{
	std::lock_guard<std::mutex> guard(fMutex);
	for (const LooperEntry& entry : fLoopers) {
		if (entry.first == looper)
			return entry.second;
	}
	return NULL;
}

std::vector<LooperEntry> LooperList::Others(const BLooper* except)
{
	std::lock_guard<std::mutex> guard(fMutex);
	std::vector<LooperEntry> others;
	for (const LooperEntry& entry : fLoopers) {
		if (entry.first != except)
			others.push_back(entry);
	}
	return others;
}

thread_id LooperList::Start(BLooper* looper, const std::shared_ptr<LooperState>& state)
{
	std::vector<std::thread> done;
	thread_id id;
	{
		std::lock_guard<std::mutex> guard(fMutex);
		done = _TakeDone();
		std::promise<thread_id> started;
		std::future<thread_id> startedId = started.get_future();
		try {
			std::thread thread([looper, &started] {
				looper->fThread = find_thread(NULL);
				started.set_value(looper->fThread);
				BLooper::_ThreadMain(looper);
			});
			id = startedId.get();
			fThreads[id] = Thread{std::move(thread), state, false};
		} catch (const std::system_error&) {
			id = B_NO_MORE_THREADS;
		}
	}
	_Join(done);
	return id;
}

void LooperList::ThreadDone(thread_id thread)
{
	{
		std::lock_guard<std::mutex> guard(fMutex);
		auto found = fThreads.find(thread);
		if (found != fThreads.end())
			found->second.done = true;
	}
	fChanged.notify_all();
}

void LooperList::WaitFor(thread_id thread)
{
	std::unique_lock<std::mutex> guard(fMutex);
	fChanged.wait(guard, [this, thread] {
		auto found = fThreads.find(thread);
		return found == fThreads.end() || found->second.done;
	});
	auto found = fThreads.find(thread);
	if (found == fThreads.end())
		return;
	std::thread finished = std::move(found->second.thread);
	fThreads.erase(found);
	guard.unlock();
	finished.join();
}

void LooperList::QuitAll(bigtime_t grace)
{
	bigtime_t deadline = grace == B_INFINITE_TIMEOUT ? B_INFINITE_TIMEOUT : system_time() + grace;
	_TellToQuit();
	std::unique_lock<std::mutex> guard(fMutex);
	// A looper may start another one while it ends, so repeat until none is left.
	while (!fThreads.empty()) {
		for (auto& [id, thread] : fThreads) {
			thread.state->quitting = true;
			thread.state->queue._Wake();
		}
		if (deadline == B_INFINITE_TIMEOUT) {
			fChanged.wait(guard, [this] { return _AllDone(); });
		} else {
			bigtime_t left = std::max<bigtime_t>(deadline - system_time(), 0);
			if (!fChanged.wait_for(guard, std::chrono::microseconds(left),
			                       [this] { return _AllDone(); }))
				_Abandon(guard);
		}
		std::vector<std::thread> done = _TakeDone();
		guard.unlock();
		_Join(done);
		guard.lock();
	}
}

// Running loopers busy in a handler hear of the quit at once, from this
// thread, so they can cut their work short. Loopers that never ran are left
// as they are.
void LooperList::_TellToQuit()
{
	std::vector<LooperEntry> running;
	{
		std::lock_guard<std::mutex> guard(fMutex);
		for (const LooperEntry& entry : fLoopers) {
			for (const auto& [id, thread] : fThreads) {
				if (thread.state == entry.second && !entry.second->abandoned)
					running.push_back(entry);
			}
		}
	}
	for (const LooperEntry& entry : running) {
		entry.second->quitting = true;
		entry.second->queue._Wake();
		BLooper::_TellIfBusy(entry.first, *entry.second);
	}
}

bool LooperList::_AllDone() const
{
	for (const auto& [id, thread] : fThreads) {
		if (!thread.done)
			return false;
	}
	return true;
}

// Loopers still in a handler are left to it: their threads are let go, not
// joined, and each is named once on standard error.
void LooperList::_Abandon(std::unique_lock<std::mutex>& guard)
{
	std::vector<std::shared_ptr<LooperState>> left;
	for (auto it = fThreads.begin(); it != fThreads.end();) {
		if (it->second.done) {
			++it;
			continue;
		}
		it->second.thread.detach();
		it->second.state->abandoned = true;
		left.push_back(it->second.state);
		it = fThreads.erase(it);
	}
	guard.unlock();
	static std::once_flag sRegistered;
	std::call_once(sRegistered, [] { on_exit(exit_without_destructors, NULL); });
	for (const std::shared_ptr<LooperState>& state : left) {
		std::string name;
		{
			std::lock_guard<std::mutex> hold(state->busyLock);
			name = state->name;
		}
		log_error("\"%s\" is still busy in a handler; the application ends without it",
		          name.c_str());
	}
	guard.lock();
}

std::vector<std::thread> LooperList::_TakeDone()
{
	std::vector<std::thread> done;
	for (auto it = fThreads.begin(); it != fThreads.end();) {
		if (it->second.done) {
			done.push_back(std::move(it->second.thread));
			it = fThreads.erase(it);
		} else {
			++it;
		}
	}
	return done;
}

void LooperList::_Join(std::vector<std::thread>& threads)
{
	for (std::thread& thread : threads)
		thread.join();
}

}  // namespace BPrivate
