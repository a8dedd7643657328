#include <MessageQueue.h>

#include <algorithm>
#include <chrono>

#include <Message.h>
#include <OS.h>

BMessageQueue::BMessageQueue() : fWoken(false) {}

BMessageQueue::~BMessageQueue()
{
	for (BMessage* message : fMessages)
		delete message;
}

void BMessageQueue::AddMessage(BMessage* message)
{
	if (message == NULL)
		return;
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fMessages.push_back(message);
	}
	fArrived.notify_one();
}

bool BMessageQueue::RemoveMessage(BMessage* message)
{
	std::lock_guard<std::mutex> guard(fMutex);
	auto found = std::find(fMessages.begin(), fMessages.end(), message);
	if (found == fMessages.end())
		return false;
	fMessages.erase(found);
	return true;
}

BMessage* BMessageQueue::NextMessage()
{
	std::lock_guard<std::mutex> guard(fMutex);
	if (fMessages.empty())
		return NULL;
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	return message;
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
	std::lock_guard<std::mutex> guard(fMutex);
	return int32(fMessages.size());
}

bool BMessageQueue::IsEmpty() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fMessages.empty();
}

BMessage* BMessageQueue::_WaitForMessage(bigtime_t deadline)
{
	std::unique_lock<std::mutex> guard(fMutex);
	auto ready = [this] { return !fMessages.empty() || fWoken; };
	if (deadline == B_INFINITE_TIMEOUT) {
		fArrived.wait(guard, ready);
	} else {
		bigtime_t wait = std::max<bigtime_t>(deadline - system_time(), 0);
		fArrived.wait_for(guard, std::chrono::microseconds(wait), ready);
	}
	fWoken = false;
	if (fMessages.empty())
		return NULL;
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	return message;
}

void BMessageQueue::_Wake()
{
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fWoken = true;
	}
	fArrived.notify_all();
}
