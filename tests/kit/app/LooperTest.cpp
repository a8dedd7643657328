/*
 * Checks BLooper's queue, lock, dispatch, handlers and end by posting messages to a TestLooper and
 * reading what its hooks leave in a Record. The fixture creates the looper without starting it, so
 * a test can set hooks, add handlers or fill the queue before it calls Run. Events come from the
 * looper's thread, so tests wait for an event or a number of events before they compare. A looper
 * is ended through Quit or a quit request and deletes itself, so its pointer is dead once
 * "deleted" is recorded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <AppDefs.h>
#include <Application.h>
#include <Autolock.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>
#include <OS.h>

#include "support/TestLooper.h"
#include "support/WaitFor.h"

namespace {

// Shows where a message ended up. 'pass' is recorded and handed to BHandler::MessageReceived,
// which sends it on to the next handler; everything else stops here.
class RecordingHandler : public BHandler
{
public:
	RecordingHandler(Record* record, const char* name) : BHandler(name), fRecord(record) {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'pass') {
			fRecord->Add(std::string(Name()) + " passed");
			BHandler::MessageReceived(message);
			return;
		}
		fRecord->Add(std::string(Name()) + " got it");
		if (onMessage)
			onMessage(this);
	}

	// Runs in the looper's thread during the dispatch, after the event is recorded.
	std::function<void(RecordingHandler*)> onMessage;

private:
	Record* fRecord;
};

// A looper that is running; the test ends it through Quit.
class LooperTest : public ::testing::Test
{
protected:
	void SetUp() override { fLooper = new TestLooper(&fRecord); }

	void TearDown() override
	{
		// The pointer is not cleared when the looper deletes itself, so only the record tells
		// whether it may still be touched.
		if (fLooper != NULL && !fRecord.Has("deleted")) {
			fLooper->Lock();
			fLooper->Quit();
		}
	}

	void Run()
	{
		ASSERT_GT(fLooper->Run(), 0);
		// From here on "started locked" is event 0, and the first message dispatched becomes event
		// 1.
		ASSERT_TRUE(fRecord.WaitForEvent("started locked"));
	}

	// A fixture member, so it is still there when the looper's destructor writes its last event.
	Record fRecord;
	TestLooper* fLooper = NULL;
};

}  // namespace

TEST_F(LooperTest, MessagesArriveInOrderInTheLoopersThreadLocked)
{
	// Counted in the looper's thread and read in the test's. The hook only counts, and the test
	// does the expecting at the end.
	std::atomic<int> wrongThread{0};
	fLooper->onMessage = [&](TestLooper* looper, BMessage*) {
		if (find_thread(NULL) != looper->Thread() || !looper->IsLocked())
			wrongThread++;
	};
	// Posted before Run, so all fifty wait in the queue and the order checked is the queue's own.
	for (int32 i = 0; i < 50; i++) {
		BMessage message = Indexed(i);
		ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	}
	Run();
	// 51 events are the start and fifty messages, which is why message i is looked up at i + 1.
	ASSERT_TRUE(fRecord.WaitFor(51));
	std::vector<std::string> events = fRecord.Events();
	for (int32 i = 0; i < 50; i++)
		EXPECT_EQ("msg " + std::to_string(i), events[size_t(i) + 1]);
	EXPECT_EQ(0, wrongThread.load());
	EXPECT_NE(find_thread(NULL), fLooper->Thread());
}

TEST_F(LooperTest, PostingFromManyThreadsKeepsEachSendersOrder)
{
	const int kThreads = 8;
	const int kEach = 300;
	Run();
	std::vector<std::thread> senders;
	for (int t = 0; t < kThreads; t++) {
		senders.emplace_back([this, t] {
			for (int i = 0; i < kEach; i++) {
				// Sender and sequence number share one value: sender 3's message 7 is 300007,
				// which splits again into 300007 / 100000 = 3 and 300007 % 100000 = 7. This holds
				// as long as kEach stays below 100000.
				BMessage message = Indexed(t * 100000 + i);
				EXPECT_EQ(B_OK, fLooper->PostMessage(&message));
			}
		});
	}
	for (std::thread& sender : senders)
		sender.join();
	ASSERT_TRUE(fRecord.WaitFor(1 + kThreads * kEach));
	// The number expected next from each sender. Senders may interleave freely, but within one
	// sender a lost, repeated or overtaken message breaks the sequence.
	std::vector<int> next(kThreads, 0);
	for (const std::string& event : fRecord.Events()) {
		if (event.rfind("msg ", 0) != 0)
			continue;
		int value = std::stoi(event.substr(4));
		int sender = value / 100000;
		EXPECT_EQ(next[size_t(sender)], value % 100000) << "sender " << sender;
		next[size_t(sender)] = value % 100000 + 1;
	}
	for (int t = 0; t < kThreads; t++)
		EXPECT_EQ(kEach, next[size_t(t)]);
}

TEST_F(LooperTest, PostingCopiesTheMessageAndChecksArguments)
{
	Run();
	BMessage message = Indexed(1);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	// Changing the message after posting shows whether the queue holds a copy: a shared one could
	// arrive as "msg 2" twice.
	ASSERT_EQ(B_OK, message.ReplaceInt32("index", 2));
	ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	ASSERT_TRUE(fRecord.WaitFor(3));
	EXPECT_EQ("msg 1", fRecord.Events()[1]) << "the looper got a copy";
	// The delivered mark belongs to the looper's copy and must not appear on the sender's message.
	EXPECT_FALSE(message.WasDelivered());

	// The cast picks the overload that takes a message; a bare NULL could also be read as a
	// command code.
	EXPECT_EQ(B_BAD_VALUE, fLooper->PostMessage(static_cast<BMessage*>(NULL)));
	BHandler stray("stray");
	EXPECT_EQ(B_MISMATCHED_VALUES, fLooper->PostMessage(&message, &stray));
}

TEST_F(LooperTest, HoldingTheLockFromAnotherThreadHoldsBackDispatch)
{
	Run();
	ASSERT_TRUE(fLooper->Lock());
	EXPECT_TRUE(fLooper->IsLocked());
	EXPECT_EQ(find_thread(NULL), fLooper->LockingThread());
	BMessage message = Indexed(7);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	// The message cannot be dispatched while this thread holds the lock;
	// the looper takes it from the queue before it waits for the lock.
	ASSERT_TRUE(WaitFor([&] { return fLooper->MessageQueue()->IsEmpty(); }, kThreadDeadline));
	// An empty queue shows that the looper has taken the message, so its absence from the record
	// can only be due to the lock.
	EXPECT_FALSE(fRecord.Has("msg 7"));
	fLooper->Unlock();
	EXPECT_TRUE(fRecord.WaitForEvent("msg 7"));
}

TEST_F(LooperTest, LockWithTimeoutGivesUpWhileADispatchHoldsTheLock)
{
	std::mutex gate;
	// Closed before the looper runs, so the first dispatch blocks inside onMessage with the
	// looper's lock held.
	gate.lock();
	fLooper->onMessage = [&](TestLooper*, BMessage*) { std::lock_guard<std::mutex> wait(gate); };
	Run();
	BMessage message = Indexed(1);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	// Arrives although the gate is closed, since TestLooper records a message before it calls
	// onMessage.
	ASSERT_TRUE(fRecord.WaitForEvent("msg 1"));
	// 10000 microseconds, or 10 ms; the dispatch cannot end in that time because this thread still
	// holds the gate.
	EXPECT_EQ(B_TIMED_OUT, fLooper->LockWithTimeout(10000));
	EXPECT_FALSE(fLooper->IsLocked());
	// Must come before the endless wait below, or the two threads would wait for each other for
	// good.
	gate.unlock();
	ASSERT_EQ(B_OK, fLooper->LockWithTimeout(B_INFINITE_TIMEOUT));
	// One, not two: the attempt that timed out left no count behind.
	EXPECT_EQ(1, fLooper->CountLocks());
	fLooper->Unlock();
}

TEST_F(LooperTest, LockLooperLocksAHandlersLooperOnlyWhileItBelongsToIt)
{
	RecordingHandler handler(&fRecord, "handler");
	EXPECT_FALSE(handler.LockLooper()) << "a handler of no looper";
	EXPECT_EQ(handler.LockLooperWithTimeout(1000), B_BAD_VALUE);
	Run();
	{
		BAutolock hold(fLooper);
		// The looper is already running, so its handler list is changed only under its lock.
		ASSERT_EQ(fLooper->AddHandler(&handler), B_OK);
	}
	ASSERT_TRUE(handler.LockLooper());
	EXPECT_EQ(fLooper->LockingThread(), find_thread(NULL));
	handler.UnlockLooper();
	EXPECT_FALSE(fLooper->IsLocked());

	// Another thread waits for the lock while the handler leaves the looper:
	// once it gets the lock the handler is no longer the looper's.
	ASSERT_TRUE(fLooper->Lock());
	std::atomic<status_t> waited{B_OK};
	std::thread other([&] { waited = handler.LockLooperWithTimeout(kThreadDeadline); });
	// 20 ms is normally enough for the other thread to start waiting but does not guarantee it, so
	// both errors are accepted below: B_MISMATCHED_VALUES if the handler left during the wait,
	// B_BAD_VALUE if it had no looper to begin with.
	snooze(20000);
	fLooper->RemoveHandler(&handler);
	fLooper->Unlock();
	other.join();
	// The handler left either while the thread waited or before it looked.
	EXPECT_TRUE(waited.load() == B_MISMATCHED_VALUES || waited.load() == B_BAD_VALUE)
	    << strerror_status(waited.load());
	EXPECT_FALSE(fLooper->IsLocked());
}

TEST_F(LooperTest, QuitFromItsOwnThreadEndsAfterTheCurrentMessage)
{
	fLooper->onMessage = [&](TestLooper* looper, BMessage* message) {
		if (message->what != 'quit')
			return;
		looper->Quit();
		// The object is still there until this dispatch returns.
		fRecord.Add(looper->Name());
	};
	ASSERT_EQ(B_OK, fLooper->PostMessage('quit'));
	BMessage after = Indexed(99);
	// Queued behind 'quit' before the looper starts, so it is certainly waiting when Quit is
	// called.
	ASSERT_EQ(B_OK, fLooper->PostMessage(&after));
	Run();
	ASSERT_TRUE(fRecord.WaitForEvent("deleted"));
	std::vector<std::string> expected = {"started locked", "test looper", "ending locked",
	                                     "deleted"};
	EXPECT_EQ(expected, fRecord.Events()) << "nothing is dispatched after Quit";
}

TEST_F(LooperTest, QuitFromAnotherThreadReturnsOnceTheLooperIsGone)
{
	BHandler handler("not owned");
	ASSERT_EQ(B_OK, fLooper->AddHandler(&handler));
	Run();
	for (int32 i = 0; i < 100; i++) {
		BMessage message = Indexed(i);
		ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	}
	ASSERT_TRUE(fLooper->Lock());
	// Locked twice on purpose: Quit has to give up every level, or the looper's thread could never
	// take the lock to finish.
	ASSERT_TRUE(fLooper->Lock());
	fLooper->Quit();
	EXPECT_TRUE(fRecord.Has("ending locked"));
	// Has instead of WaitForEvent, as waiting would hide a Quit that returns too early.
	EXPECT_TRUE(fRecord.Has("deleted")) << "deleted before Quit returned";
	EXPECT_FALSE(fRecord.Has("quit agreed")) << "Quit does not ask";
	EXPECT_EQ(NULL, handler.Looper()) << "the looper lets go of the handlers it does not own";
}

TEST_F(LooperTest, QuitRequestedDecidesWhetherTheLooperEnds)
{
	fLooper->allowQuit = false;
	Run();
	ASSERT_EQ(B_OK, fLooper->PostMessage(B_QUIT_REQUESTED));
	// Messages arrive in order, so once the probe is recorded the quit request before it has been
	// dealt with.
	BMessage probe = Indexed(1);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&probe));
	ASSERT_TRUE(fRecord.WaitForEvent("msg 1")) << "a refusing looper goes on";
	EXPECT_TRUE(fRecord.Has("quit refused"));
	fLooper->allowQuit = true;
	ASSERT_EQ(B_OK, fLooper->PostMessage(B_QUIT_REQUESTED));
	ASSERT_TRUE(fRecord.WaitForEvent("deleted"));
	EXPECT_TRUE(fRecord.Has("quit agreed"));
}

TEST_F(LooperTest, AHandlerMayQuitItsLooperAndOutliveIt)
{
	RecordingHandler handler(&fRecord, "handler");
	// The application's end joins the looper's thread before the handler goes.
	BApplication app("application/x-vnd.vantarel-looper-test");
	handler.onMessage = [&](RecordingHandler* self) {
		self->Looper()->Quit();
		// The looper does not own its handlers, so this one may still use its own members after
		// Quit.
		fRecord.Add(std::string(self->Name()) + " still here");
	};
	ASSERT_EQ(B_OK, fLooper->AddHandler(&handler));
	// Two, because a looper is a handler too and counts itself.
	EXPECT_EQ(2, fLooper->CountHandlers());
	Run();
	ASSERT_EQ(B_OK, fLooper->PostMessage('go', &handler));
	ASSERT_TRUE(fRecord.WaitForEvent("deleted"));
	EXPECT_TRUE(fRecord.Has("handler still here"));
}

TEST_F(LooperTest, MessagesFindTheirTargetPreferredAndNextHandlers)
{
	RecordingHandler first(&fRecord, "first");
	RecordingHandler second(&fRecord, "second");
	RecordingHandler removed(&fRecord, "removed");
	ASSERT_EQ(B_OK, fLooper->AddHandler(&first));
	ASSERT_EQ(B_OK, fLooper->AddHandler(&second));
	ASSERT_EQ(B_OK, fLooper->AddHandler(&removed));
	// The chain is first, then second, then nothing. An untargeted 'pass' starts at the preferred
	// handler and is recorded by both before it is dropped.
	first.SetNextHandler(&second);
	fLooper->SetPreferredHandler(&first);
	EXPECT_EQ(&first, fLooper->PreferredHandler());
	Record otherRecord;
	TestLooper* other = new TestLooper(&otherRecord, "other");
	EXPECT_EQ(B_MISMATCHED_VALUES, other->AddHandler(&first));
	other->Quit();

	ASSERT_TRUE(fLooper->Lock());
	// Addressed while the handler still belongs to the looper. The target is gone when the message
	// is dispatched, and it must not fall back to the preferred handler.
	ASSERT_EQ(B_OK, fLooper->PostMessage('pass', &removed));
	EXPECT_TRUE(fLooper->RemoveHandler(&removed));
	fLooper->Unlock();
	Run();
	ASSERT_EQ(B_OK, fLooper->PostMessage('pass'));
	ASSERT_EQ(B_OK, fLooper->PostMessage('one', &second));
	ASSERT_EQ(B_OK, fLooper->PostMessage('pass', &second));
	BMessage last = Indexed(1);
	// The looper is named as the target, since without one the message would go to the preferred
	// handler and be recorded as "first got it".
	ASSERT_EQ(B_OK, fLooper->PostMessage(&last, fLooper));
	ASSERT_TRUE(fRecord.WaitForEvent("msg 1"));
	std::vector<std::string> expected = {"started locked", "first passed",  "second passed",
	                                     "second got it",  "second passed", "msg 1"};
	EXPECT_EQ(expected, fRecord.Events())
	    << "the message for a removed handler is dropped; one passed to the end is dropped";
	EXPECT_FALSE(fLooper->RemoveHandler(fLooper));
}

TEST_F(LooperTest, HooksRunAroundTheMessagesAndCurrentMessageCanBeKept)
{
	BMessage* kept = NULL;
	fLooper->onMessage = [&](TestLooper* looper, BMessage* message) {
		EXPECT_EQ(message, looper->CurrentMessage());
		EXPECT_TRUE(message->WasDelivered());
		// Detaching passes ownership to the caller: the looper no longer deletes the message, so
		// the test does.
		kept = looper->DetachCurrentMessage();
		EXPECT_EQ(NULL, looper->CurrentMessage());
	};
	Run();
	BMessage message = Indexed(5);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&message));
	ASSERT_TRUE(fRecord.WaitForEvent("msg 5"));
	// "msg 5" is recorded before the hook runs, so taking the lock is what makes sure the dispatch
	// is over and kept is set.
	ASSERT_TRUE(fLooper->Lock());
	ASSERT_NE(nullptr, kept);
	int32 index;
	EXPECT_EQ(B_OK, kept->FindInt32("index", &index));
	delete kept;
	fLooper->Quit();
	// Event 2, after "started locked" and "msg 5".
	EXPECT_EQ("ending locked", fRecord.Events().at(2));
}

TEST_F(LooperTest, PulsesArriveWhileARateIsSet)
{
	std::atomic<int> pulses{0};
	fLooper->onMessage = [&](TestLooper* looper, BMessage* message) {
		// The type is tested first, so only pulses are counted, and the third turns the rate off
		// from inside the looper's thread.
		if (message->what == B_PULSE && ++pulses == 3) {
			looper->SetPulseRate(0);
			fRecord.Add("three pulses");
		}
	};
	fLooper->SetPulseRate(2000);
	Run();
	ASSERT_TRUE(fRecord.WaitForEvent("three pulses"));
	EXPECT_EQ(0, fLooper->PulseRate());
}

TEST_F(LooperTest, QueueAndRunStateAreReported)
{
	EXPECT_EQ(B_ERROR, fLooper->Thread());
	ASSERT_EQ(B_OK, fLooper->PostMessage('a'));
	ASSERT_EQ(B_OK, fLooper->PostMessage('b'));
	BMessageQueue* queue = fLooper->MessageQueue();
	EXPECT_EQ(2, queue->CountMessages());
	EXPECT_FALSE(queue->IsEmpty());
	// FindMessage only looks: 'b' stays queued, and NextMessage below still takes 'a' from the
	// front and hands over ownership.
	ASSERT_NE(nullptr, queue->FindMessage('b'));
	BMessage* first = queue->NextMessage();
	ASSERT_NE(nullptr, first);
	EXPECT_EQ(uint32('a'), first->what);
	delete first;
	Run();
	EXPECT_EQ(B_ALREADY_RUNNING, fLooper->Run());
}

TEST(LooperLifetimeTest, QuitOnALooperThatNeverRanDeletesIt)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	ASSERT_EQ(B_OK, looper->PostMessage('left'));
	looper->Quit();
	// The only event: a looper without a thread runs no start or end hook, and the message left in
	// its queue is never dispatched.
	EXPECT_EQ(std::vector<std::string>{"deleted"}, record.Events());
}

TEST(LooperLifetimeTest, AutolockHoldsALooperForItsScope)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	{
		BAutolock lock(looper);
		EXPECT_TRUE(lock.IsLocked());
		EXPECT_TRUE(looper->IsLocked());
	}
	EXPECT_EQ(0, looper->CountLocks());
	BAutolock none(static_cast<BLooper*>(NULL));
	EXPECT_FALSE(none.IsLocked());
	looper->Quit();
}

TEST(LooperDeathTest, DeletingARunningLooperIsCaught)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The block runs in a child process, which has to die with this text on stderr. It waits for
	// the start event so that the looper is certainly running when it is destroyed.
	EXPECT_DEATH(
	    {
		    Record record;
		    TestLooper* looper = new TestLooper(&record);
		    looper->Run();
		    record.WaitForEvent("started locked");
		    // Reaching the destructor directly is what Quit() exists to prevent.
		    BLooper* base = looper;
		    static_cast<BHandler*>(base)->~BHandler();
	    },
	    "deleted while it runs");
}
