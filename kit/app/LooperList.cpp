#include "LooperList.h"

#include <future>
#include <system_error>

#include <Looper.h>
#include <OS.h>

namespace BPrivate {

LooperList& LooperList::Default()
{
	static LooperList sList;
	return sList;
}

LooperList::~LooperList()
{
	// Loopers left running at exit end here rather than being cut off.
	QuitAll();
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

void LooperList::QuitAll()
{
	std::unique_lock<std::mutex> guard(fMutex);
	// A looper may start another one while it ends, so repeat until none is left.
	while (!fThreads.empty()) {
		for (auto& [id, thread] : fThreads) {
			thread.state->quitting = true;
			thread.state->queue._Wake();
		}
		fChanged.wait(guard, [this] {
			for (const auto& [id, thread] : fThreads) {
				if (!thread.done)
					return false;
			}
			return true;
		});
		std::vector<std::thread> done = _TakeDone();
		guard.unlock();
		_Join(done);
		guard.lock();
	}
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
