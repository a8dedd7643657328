#ifndef _RECORDING_SINK_H
#define _RECORDING_SINK_H

// An EventSink that keeps every message a display hands it, for tests that
// check what reached a window. Thread safe; waits take a timeout.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <DisplayBackend.h>
#include <Message.h>

#include "support/Deadlines.h"

class RecordingSink : public display::EventSink
{
public:
	virtual ~RecordingSink() = default;

	void DisplayEvent(BMessage* event) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.emplace_back(event);
		fArrived.notify_all();
	}

	size_t Count() const
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fMessages.size();
	}

	// Copies of the messages received so far with this code (0: every code).
	std::vector<BMessage> Received(uint32 what = 0) const
	{
		std::lock_guard<std::mutex> lock(fLock);
		std::vector<BMessage> copies;
		for (const auto& message : fMessages) {
			if (what == 0 || message->what == what)
				copies.push_back(*message);
		}
		return copies;
	}

	// Waits until count messages with this code have arrived.
	bool WaitFor(uint32 what, size_t count = 1, bigtime_t deadline = kProcessDeadline)
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fArrived.wait_for(lock, std::chrono::microseconds(deadline),
		                         [&] { return _CountOf(what) >= count; });
	}

	void Clear()
	{
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.clear();
	}

private:
	size_t _CountOf(uint32 what) const
	{
		size_t count = 0;
		for (const auto& message : fMessages)
			count += message->what == what ? 1 : 0;
		return count;
	}

	mutable std::mutex fLock;
	std::condition_variable fArrived;
	std::vector<std::unique_ptr<BMessage>> fMessages;
};

#endif  // _RECORDING_SINK_H
