#ifndef TEST_LOOPER_H
#define TEST_LOOPER_H

// Helpers for the looper and application tests: a thread-safe record of what
// happened with a bounded wait, and a looper that writes into one.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Looper.h>
#include <Message.h>
#include <OS.h>

#include "support/Deadlines.h"

// Events in the order they happened. A wait gives up at its deadline so a
// lost message fails the test instead of hanging it.
class Record
{
public:
	// Notifies with the mutex held, so a waiter that then destroys the record
	// cannot do so while this call is still inside it.
	void Add(const std::string& event)
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fEvents.push_back(event);
		fChanged.notify_all();
	}

	bool WaitFor(size_t count, bigtime_t deadline = kThreadDeadline)
	{
		std::unique_lock<std::mutex> guard(fMutex);
		return fChanged.wait_for(guard, std::chrono::microseconds(deadline),
		                         [&] { return fEvents.size() >= count; });
	}

	bool WaitForEvent(const std::string& event, bigtime_t deadline = kThreadDeadline)
	{
		std::unique_lock<std::mutex> guard(fMutex);
		return fChanged.wait_for(guard, std::chrono::microseconds(deadline),
		                         [&] { return _Has(event); });
	}

	bool Has(const std::string& event)
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return _Has(event);
	}

	std::vector<std::string> Events()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fEvents;
	}

	size_t Count()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fEvents.size();
	}

private:
	bool _Has(const std::string& event)
	{
		for (const std::string& e : fEvents) {
			if (e == event)
				return true;
		}
		return false;
	}

	std::mutex fMutex;
	std::condition_variable fChanged;
	std::vector<std::string> fEvents;
};

// Records "msg <index>" for each message carrying an "index" field, runs an
// optional action per message, and records its hooks and its deletion.
class TestLooper : public BLooper
{
public:
	TestLooper(Record* record, const char* name = "test looper") : BLooper(name), fRecord(record) {}

	std::function<void(TestLooper*, BMessage*)> onMessage;
	std::atomic<bool> allowQuit{true};

	void MessageReceived(BMessage* message) override
	{
		int32 index;
		if (message->FindInt32("index", &index) == B_OK)
			fRecord->Add("msg " + std::to_string(index));
		if (onMessage)
			onMessage(this, message);
		else if (message->IsEmpty())
			BLooper::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		fRecord->Add(allowQuit ? "quit agreed" : "quit refused");
		return allowQuit;
	}

protected:
	~TestLooper() override { fRecord->Add("deleted"); }

	void ThreadStarted() override
	{
		fRecord->Add(find_thread(NULL) == Thread() && IsLocked() ? "started locked" : "started");
	}

	void ThreadEnding() override
	{
		fRecord->Add(find_thread(NULL) == Thread() && IsLocked() ? "ending locked" : "ending");
	}

private:
	Record* fRecord;
};

inline BMessage Indexed(int32 index)
{
	BMessage message('indx');
	EXPECT_EQ(B_OK, message.AddInt32("index", index));
	return message;
}

#endif  // TEST_LOOPER_H
