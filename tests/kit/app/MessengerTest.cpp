// BMessenger: a reference to a looper or handler that knows when its target
// is gone, sending with and without a reply, and locking the target.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <new>
#include <thread>

#include <AppDefs.h>
#include <Autolock.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>
#include <Messenger.h>
#include <OS.h>

#include "support/GoneLooper.h"
#include "support/TestLooper.h"
#include "support/WaitFor.h"

namespace {

// Notes each message it gets as its name and the decimal value of what. The tests build the
// expected text with std::to_string on the same constant. The Record is not owned and must outlive
// the handler.
class NamedHandler : public BHandler
{
public:
	NamedHandler(Record* record, const char* name) : BHandler(name), fRecord(record) {}

	void MessageReceived(BMessage* message) override
	{
		fRecord->Add(std::string(Name()) + " got " + std::to_string(message->what));
	}

private:
	Record* fRecord;
};

// Gives each test a running TestLooper that writes its events to fRecord. The tests wait for those
// events instead of sleeping, since the looper works in its own thread.
class MessengerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Allocated with new because Quit() deletes the looper; it must not be deleted directly or
		// live on the stack.
		fLooper = new TestLooper(&fRecord);
		ASSERT_GT(fLooper->Run(), 0);
		// Waiting here ensures that the looper's thread is up before a test sends anything.
		ASSERT_TRUE(fRecord.WaitForEvent("started locked"));
	}

	void TearDown() override
	{
		// A test may have ended the looper itself, so the record is asked first and the pointer is
		// used only if "deleted" is absent. Quit() needs the lock held.
		if (!fRecord.Has("deleted") && fLooper->Lock())
			fLooper->Quit();
	}

	// Quits the looper from this thread; it is gone when this returns.
	void QuitLooper()
	{
		ASSERT_TRUE(fLooper->Lock());
		fLooper->Quit();
		ASSERT_TRUE(fRecord.Has("deleted"));
	}

	Record fRecord;
	TestLooper* fLooper = NULL;
};

}  // namespace

TEST_F(MessengerTest, AMessengerToALooperThatQuitReportsItGoneAndTouchesNothing)
{
	status_t status = B_ERROR;
	// With NULL as handler the messenger aims at the looper's preferred handler, which is why
	// Target() returns NULL below although the messenger is valid.
	BMessenger messenger(NULL, fLooper, &status);
	ASSERT_EQ(B_OK, status);
	EXPECT_TRUE(messenger.IsValid());
	BLooper* looper = NULL;
	EXPECT_EQ(NULL, messenger.Target(&looper)) << "the preferred handler";
	EXPECT_EQ(fLooper, looper);
	BMessage message = Indexed(1);
	ASSERT_EQ(B_OK, messenger.SendMessage(&message));
	ASSERT_TRUE(fRecord.WaitForEvent("msg 1"));

	// Kept to try the old address after the looper is deleted.
	BLooper* gone = fLooper;
	QuitLooper();
	EXPECT_FALSE(messenger.IsValid());
	// looper still holds the old address from the call above, so Target() has to overwrite it with
	// NULL.
	EXPECT_EQ(NULL, messenger.Target(&looper));
	EXPECT_EQ(NULL, looper);
	EXPECT_FALSE(messenger.LockTarget());
	EXPECT_EQ(B_BAD_PORT_ID, messenger.LockTargetWithTimeout(1000));
	EXPECT_EQ(B_BAD_PORT_ID, messenger.SendMessage('late'));
	BMessage reply;
	EXPECT_EQ(B_BAD_PORT_ID, messenger.SendMessage('late', &reply));
	// The platform lets Lock() find out that a looper is gone; under
	// AddressSanitizer this shows that nothing of it is read.
	EXPECT_FALSE(lock_gone(gone));
	EXPECT_EQ(B_BAD_VALUE, lock_gone(gone, 1000));
	BMessenger late(NULL, gone, &status);
	EXPECT_EQ(B_BAD_VALUE, status);
	EXPECT_FALSE(late.IsValid());
}

TEST_F(MessengerTest, TargetsAreCheckedWhenTheMessengerIsMade)
{
	status_t status = B_OK;
	BMessenger none(NULL, NULL, &status);
	EXPECT_EQ(B_BAD_VALUE, status);
	EXPECT_FALSE(none.IsValid());
	EXPECT_FALSE(BMessenger().IsValid());
	EXPECT_EQ(B_BAD_PORT_ID, BMessenger().SendMessage('none'));

	BHandler stray("stray");
	BMessenger toStray(&stray, NULL, &status);
	EXPECT_EQ(B_MISMATCHED_VALUES, status) << "a handler in no looper";
	Record otherRecord;
	TestLooper* other = new TestLooper(&otherRecord, "other");
	// A looper is a handler that belongs to itself, so fLooper cannot be paired with other.
	BMessenger mismatched(fLooper, other, &status);
	EXPECT_EQ(B_MISMATCHED_VALUES, status) << "a handler of another looper";
	// A looper starts out locked by the thread that made it, and other was never run, so Quit()
	// needs no Lock() first.
	other->Quit();

	// Two messengers are equal only if both looper and handler agree; b has the same looper as a
	// but names no handler.
	BMessenger a(fLooper), b(NULL, fLooper), c(fLooper);
	EXPECT_EQ(a, c);
	EXPECT_NE(a, b) << "the looper as handler is not its preferred handler";
}

TEST_F(MessengerTest, AHandlerRemovedFromItsLooperIsNoLongerATarget)
{
	NamedHandler handler(&fRecord, "handler");
	BMessenger messenger;
	{
		// Handlers may be added or removed only while the looper is locked.
		BAutolock hold(fLooper);
		ASSERT_EQ(B_OK, fLooper->AddHandler(&handler));
		messenger = BMessenger(&handler);
	}
	ASSERT_TRUE(messenger.IsValid());
	BLooper* looper = NULL;
	EXPECT_EQ(&handler, messenger.Target(&looper));
	ASSERT_EQ(B_OK, messenger.SendMessage('one'));
	ASSERT_TRUE(fRecord.WaitForEvent("handler got " + std::to_string('one')));

	{
		// Sent while the handler belongs, removed before its dispatch.
		BAutolock hold(fLooper);
		ASSERT_EQ(B_OK, messenger.SendMessage('two'));
		EXPECT_TRUE(fLooper->RemoveHandler(&handler));
	}
	EXPECT_FALSE(messenger.IsValid());
	// The looper still runs, so the error speaks of the handler; B_BAD_PORT_ID is what a looper
	// that is gone gives.
	EXPECT_EQ(B_BAD_HANDLER, messenger.SendMessage('thre'));
	// Messages are taken in order, so once the probe sent after 'two' has arrived, 'two' has been
	// dealt with and its absence from the record means something.
	BMessage probe = Indexed(9);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&probe));
	ASSERT_TRUE(fRecord.WaitForEvent("msg 9"));
	EXPECT_FALSE(fRecord.Has("handler got " + std::to_string('two')));
	EXPECT_TRUE(BMessenger(fLooper).IsValid()) << "the looper itself is still there";
}

TEST_F(MessengerTest, ANewHandlerAtTheAddressOfAGoneOneGetsNoneOfItsMessages)
{
	// Building both handlers in the same storage guarantees equal addresses, so comparing pointers
	// alone could not tell the second from the first.
	alignas(NamedHandler) unsigned char storage[sizeof(NamedHandler)];
	NamedHandler* first = new (storage) NamedHandler(&fRecord, "first");
	BMessenger messenger;
	{
		BAutolock hold(fLooper);
		ASSERT_EQ(B_OK, fLooper->AddHandler(first));
		messenger = BMessenger(first);
		// The lock is held until the second handler is in place, so 'old' is still queued when its
		// target is exchanged.
		ASSERT_EQ(B_OK, messenger.SendMessage('old'));
		first->~NamedHandler();
		NamedHandler* second = new (storage) NamedHandler(&fRecord, "second");
		ASSERT_EQ(B_OK, fLooper->AddHandler(second));
	}
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(B_BAD_HANDLER, messenger.SendMessage('new'));
	BMessage probe = Indexed(3);
	ASSERT_EQ(B_OK, fLooper->PostMessage(&probe));
	ASSERT_TRUE(fRecord.WaitForEvent("msg 3"));
	EXPECT_FALSE(fRecord.Has("second got " + std::to_string('old')));
	BAutolock hold(fLooper);
	// Placement new has no matching delete, so the destructor is called by hand, under the lock
	// because the handler still belongs to the looper.
	reinterpret_cast<NamedHandler*>(storage)->~NamedHandler();
}

TEST_F(MessengerTest, ASynchronousSendGetsTheRepliesAnswer)
{
	fLooper->onMessage = [](TestLooper*, BMessage* message) {
		EXPECT_TRUE(message->IsSourceWaiting());
		if (message->what == 'ask') {
			BMessage answer('ansr');
			EXPECT_EQ(B_OK, answer.AddInt32("twice", 42));
			// A message can be answered once: the first reply releases the sender, and a second
			// gets B_DUPLICATE_REPLY.
			EXPECT_EQ(B_OK, message->SendReply(&answer));
			EXPECT_FALSE(message->IsSourceWaiting());
			EXPECT_EQ(B_DUPLICATE_REPLY, message->SendReply('agn'));
		}
	};
	BMessenger messenger(fLooper);
	BMessage reply;
	ASSERT_EQ(B_OK, messenger.SendMessage('ask', &reply));
	EXPECT_EQ(uint32('ansr'), reply.what);
	int32 twice = 0;
	EXPECT_EQ(B_OK, reply.FindInt32("twice", &twice));
	EXPECT_EQ(42, twice);

	// A message deleted unanswered answers B_NO_REPLY.
	ASSERT_EQ(B_OK, messenger.SendMessage('slnt', &reply));
	EXPECT_EQ(uint32(B_NO_REPLY), reply.what);
	// The cast is needed because a BHandler pointer is also accepted in this place, and a bare
	// NULL would fit both.
	EXPECT_EQ(B_BAD_VALUE, messenger.SendMessage('ask', static_cast<BMessage*>(NULL)));
}

TEST_F(MessengerTest, AReplyThatDoesNotComeInTimeTimesOut)
{
	std::promise<void> gate;
	// A shared future can be copied into the callback, which a plain future cannot.
	std::shared_future<void> opened = gate.get_future().share();
	fLooper->onMessage = [this, opened](TestLooper*, BMessage* message) {
		if (message->what != 'slow')
			return;
		// The wait is bounded so that a failing test ends instead of hanging the looper.
		opened.wait_for(std::chrono::microseconds(kThreadDeadline));
		// The sender has given up by now: the reply has nobody to go to.
		EXPECT_FALSE(message->IsSourceWaiting());
		EXPECT_EQ(B_BAD_PORT_ID, message->SendReply('late'));
		fRecord.Add("answered late");
	};
	BMessenger messenger(fLooper);
	BMessage reply('none');
	BMessage slow('slow');
	bigtime_t start = system_time();
	// The third argument limits delivery, the fourth the wait for the answer: 50000 microseconds,
	// or 50 ms.
	EXPECT_EQ(B_TIMED_OUT, messenger.SendMessage(&slow, &reply, B_INFINITE_TIMEOUT, 50000));
	EXPECT_GE(system_time() - start, 50000);
	EXPECT_EQ(uint32('none'), reply.what) << "the reply is left as it was";
	// Opened only after the send has returned, so the callback is sure to answer too late.
	gate.set_value();
	EXPECT_TRUE(fRecord.WaitForEvent("answered late"));
}

TEST_F(MessengerTest, ASenderHoldingTheTargetsLockIsRefusedInsteadOfWaitingForEver)
{
	BMessenger messenger(fLooper);
	// The looper needs this lock to dispatch, so a sender that held it while waiting for an answer
	// would block both threads.
	ASSERT_TRUE(messenger.LockTarget());
	BMessage reply;
	EXPECT_EQ(B_WOULD_BLOCK, messenger.SendMessage('ask', &reply));
	fLooper->Unlock();

	status_t inOwnThread = B_ERROR;
	// The callback writes to a local variable by reference, so the test waits for "asked itself"
	// before it reads the result.
	fLooper->onMessage = [&](TestLooper* self, BMessage* message) {
		if (message->what != 'self')
			return;
		BMessage answer;
		// Run in the looper's own thread, this would wait for an answer that only the same thread
		// could give.
		inOwnThread = BMessenger(self).SendMessage('ask', &answer);
		fRecord.Add("asked itself");
	};
	ASSERT_EQ(B_OK, messenger.SendMessage('self'));
	ASSERT_TRUE(fRecord.WaitForEvent("asked itself"));
	EXPECT_EQ(B_WOULD_BLOCK, inOwnThread);
}

TEST_F(MessengerTest, AWaitingSenderHearsAtOnceWhenTheLooperQuitsWithItsMessageUnread)
{
	std::promise<void> gate;
	std::shared_future<void> opened = gate.get_future().share();
	fLooper->onMessage = [this, opened](TestLooper* self, BMessage* message) {
		if (message->what == 'hold') {
			fRecord.Add("holding");
			opened.wait_for(std::chrono::microseconds(kThreadDeadline));
			self->Quit();
		}
	};
	BMessenger messenger(fLooper);
	ASSERT_EQ(B_OK, messenger.SendMessage('hold'));
	// The gate opens once 'ask' is queued behind 'hold'; while 'hold' is
	// dispatched, nothing else takes messages from the queue.
	std::thread opener([&] {
		if (fRecord.WaitForEvent("holding"))
			WaitFor([&] { return fLooper->MessageQueue()->FindMessage('ask') != nullptr; },
			        kThreadDeadline);
		// Set even if a wait before it fails, so that the callback does not sit out its full
		// deadline.
		gate.set_value();
	});
	BMessage reply;
	BMessage ask('ask');
	// Queued behind 'hold', which quits the looper: never dispatched.
	EXPECT_EQ(B_OK, messenger.SendMessage(&ask, &reply, B_INFINITE_TIMEOUT, kThreadDeadline));
	EXPECT_EQ(uint32(B_NO_REPLY), reply.what);
	// The thread uses local variables by reference and must end before they do.
	opener.join();
	EXPECT_TRUE(fRecord.WaitForEvent("deleted"));
}

TEST_F(MessengerTest, RepliesGoToTheNamedHandler)
{
	Record replies;
	TestLooper* replier = new TestLooper(&replies, "replies");
	ASSERT_GT(replier->Run(), 0);
	NamedHandler catcher(&replies, "catcher");
	{
		BAutolock hold(replier);
		ASSERT_EQ(B_OK, replier->AddHandler(&catcher));
	}
	fLooper->onMessage = [](TestLooper*, BMessage* message) {
		EXPECT_FALSE(message->IsSourceWaiting()) << "nobody waits for an answer posted back";
		EXPECT_EQ(B_OK, message->SendReply('back'));
	};
	BMessenger messenger(fLooper);
	{
		BAutolock hold(replier);
		// Passing a handler instead of a reply message returns without waiting; the answer is
		// later posted to that handler.
		ASSERT_EQ(B_OK, messenger.SendMessage('ask', &catcher));
		BMessage posted('post');
		ASSERT_EQ(B_OK, fLooper->PostMessage(&posted, NULL, &catcher));
	}
	// Three events are the replier's own "started locked" and the two answers.
	EXPECT_TRUE(replies.WaitFor(3));
	std::vector<std::string> events = replies.Events();
	EXPECT_EQ(2, std::count(events.begin(), events.end(), "catcher got " + std::to_string('back')));
	{
		// The handler lives on the stack, so it is taken out of the looper before it goes out of
		// scope.
		BAutolock hold(replier);
		replier->RemoveHandler(&catcher);
	}
	ASSERT_TRUE(replier->Lock());
	replier->Quit();
}

TEST_F(MessengerTest, ALockedTargetCannotEndUntilItIsUnlocked)
{
	BMessenger messenger(fLooper);
	ASSERT_EQ(B_OK, messenger.LockTargetWithTimeout(kThreadDeadline));
	ASSERT_EQ(B_OK, fLooper->PostMessage(B_QUIT_REQUESTED));
	// The looper takes a message before it waits for its lock.
	ASSERT_TRUE(WaitFor([&] { return fLooper->MessageQueue()->IsEmpty(); }, kThreadDeadline));
	EXPECT_FALSE(fRecord.Has("quit agreed")) << "no dispatch while the lock is held";
	// Target() gives the pointer needed to unlock, since the messenger can lock its target but the
	// looper does the unlocking.
	BLooper* looper = NULL;
	messenger.Target(&looper);
	EXPECT_EQ(fLooper, looper);
	EXPECT_TRUE(looper->IsLocked());
	looper->Unlock();
	EXPECT_TRUE(fRecord.WaitForEvent("deleted"));
	EXPECT_FALSE(messenger.IsValid());
}
