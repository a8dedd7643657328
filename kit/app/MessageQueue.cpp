#include <MessageQueue.h>

#include <algorithm>
#include <chrono>

#include <Message.h>
#include <OS.h>

namespace {

// How long a looper polls for the next message before it sleeps. Waking a
// sleeping thread costs several microseconds; polling this briefly keeps a
// quick exchange between two loopers well below that.
const bigtime_t kPollTime = 50;

void relax_cpu()
{
#if defined(__x86_64__) || defined(__i386__)
	__builtin_ia32_pause();
#endif
}

}  // namespace

BMessageQueue::BMessageQueue() : fCount(0), fWoken(false), fClosed(false) {}

BMessageQueue::~BMessageQueue()
{
	for (BMessage* message : fMessages)
		delete message;
}

void BMessageQueue::AddMessage(BMessage* message)
{
	(void)_Post(message);
}

bool BMessageQueue::_Post(BMessage* message)
{
	if (message == NULL)
		return false;
	std::unique_lock<std::mutex> guard(fMutex);
	if (fClosed) {
		guard.unlock();
		delete message;
		return false;
	}
	// Notifying under the lock: once it is released, the looper may take the
	// message, quit and free this queue before a late notify would land.
	fMessages.push_back(message);
	fCount = int32(fMessages.size());
	fArrived.notify_one();
	return true;
}

void BMessageQueue::_Close()
{
	std::deque<BMessage*> left;
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fClosed = true;
		left.swap(fMessages);
		fCount = 0;
	}
	// Outside the lock: deleting a message may answer a waiting sender.
	for (BMessage* message : left)
		delete message;
}

bool BMessageQueue::RemoveMessage(BMessage* message)
{
	std::lock_guard<std::mutex> guard(fMutex);
	auto found = std::find(fMessages.begin(), fMessages.end(), message);
	if (found == fMessages.end())
		return false;
	fMessages.erase(found);
	fCount = int32(fMessages.size());
	return true;
}

BMessage* BMessageQueue::NextMessage()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return _PopLocked();
}

BMessage* BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	std::lock_guard<std::mutex> guard(fMutex);
	for (BMessage* message : fMessages) {
		if (message->what == what && index-- == 0)
			return message;
	}
	return NULL;
}

int32 BMessageQueue::CountMessages() const
{
	return fCount.load();
}

bool BMessageQueue::IsEmpty() const
{
	return fCount.load() == 0;
}

BMessage* BMessageQueue::_WaitForMessage(bigtime_t deadline)
{
	_Poll(deadline);
	std::unique_lock<std::mutex> guard(fMutex);
	auto ready = [this] { return !fMessages.empty() || fWoken; };
	if (deadline == B_INFINITE_TIMEOUT) {
		fArrived.wait(guard, ready);
	} else {
		bigtime_t wait = std::max<bigtime_t>(deadline - system_time(), 0);
		fArrived.wait_for(guard, std::chrono::microseconds(wait), ready);
	}
	fWoken = false;
	return _PopLocked();
}

void BMessageQueue::_Wake()
{
	std::lock_guard<std::mutex> guard(fMutex);
	fWoken = true;
	fArrived.notify_all();
}

BMessage* BMessageQueue::_PopLocked()
{
	if (fMessages.empty())
		return NULL;
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	fCount = int32(fMessages.size());
	return message;
}

void BMessageQueue::_Poll(bigtime_t deadline) const
{
	bigtime_t end = std::min(system_time() + kPollTime, deadline);
	while (fCount.load(std::memory_order_acquire) == 0 && !fWoken.load() && system_time() < end)
		relax_cpu();
}
