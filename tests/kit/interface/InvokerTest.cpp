// Invokers and the messages controls send: what Invoke reports with nothing
// to send or nowhere to send it, the target rules, delivery into another
// looper's thread, and the fields a control adds.

#include <Button.h>
#include <Handler.h>
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"
#include "support/TestLooper.h"

namespace {

// A looper of its own, running in its own thread, with a handler that
// records the messages it gets.
class InvokerTest : public ::testing::Test
{
protected:
	// The handler is added under the looper's lock and before Run, so it is in place when the
	// first message arrives. Run returns the id of the new thread, or a negative error, hence the
	// check for more than zero.
	void SetUp() override
	{
		fLooper = new TestLooper(&fRecord, "target looper");
		fLooper->Lock();
		EXPECT_EQ(fLooper->AddHandler(&fHandler), B_OK);
		fLooper->Unlock();
		ASSERT_GT(fLooper->Run(), 0);
	}

	// The handler is a member of the fixture and the looper is not, so the handler is taken out
	// before the looper ends. Quit is called with the lock held and disposes of the looper, so
	// there is neither an unlock nor a delete after it.
	void TearDown() override
	{
		fLooper->Lock();
		fLooper->RemoveHandler(&fHandler);
		fLooper->Quit();
	}

	// Records "handler 7" for a message whose index is 7, and "handler -1" for one without an
	// index. The prefix keeps these entries apart from the "msg" ones that the looper writes to
	// the same record.
	class Handler : public BHandler
	{
	public:
		explicit Handler(Record* record) : BHandler("handler"), fRecord(record) {}
		void MessageReceived(BMessage* message) override
		{
			int32 index = -1;
			if (message->FindInt32("index", &index) != B_OK)
				index = -1;
			fRecord->Add("handler " + std::to_string(index));
		}

	private:
		Record* fRecord;
	};

	// Declared before the handler, which keeps a pointer to it: members are destroyed in reverse
	// order, so the record outlives its user.
	Record fRecord;
	TestLooper* fLooper = NULL;
	Handler fHandler{&fRecord};
};

}  // namespace

TEST_F(InvokerTest, NothingToSendOrNowhereToSendItIsAnError)
{
	BInvoker empty;
	// With neither message nor target, the missing message is what gets reported; only once there
	// is a message does the missing target show.
	EXPECT_EQ(empty.Invoke(), B_BAD_VALUE);
	EXPECT_EQ(empty.Command(), 0u);
	BMessage message = Indexed(1);
	EXPECT_EQ(empty.Invoke(&message), B_BAD_HANDLER) << "a message but no target";
	empty.SetMessage(new BMessage('abcd'));
	EXPECT_EQ(empty.Command(), (uint32)'abcd');
	EXPECT_EQ(empty.Invoke(), B_BAD_HANDLER);
}

TEST_F(InvokerTest, TheTargetMustBeAHandlerOfItsLooper)
{
	BInvoker invoker;
	BHandler loose("loose");
	EXPECT_EQ(invoker.SetTarget(&loose), B_BAD_VALUE) << "a handler in no looper";
	// This looper is never run and only serves as the wrong owner: the handler belongs to fLooper,
	// so naming it together with another looper is refused.
	BLooper* other = new BLooper("other");
	EXPECT_EQ(invoker.SetTarget(&fHandler, other), B_MISMATCHED_VALUES);
	other->Lock();
	other->Quit();
	EXPECT_EQ(invoker.SetTarget(&fHandler, fLooper), B_OK);
	BLooper* looper = NULL;
	EXPECT_EQ(invoker.Target(&looper), &fHandler);
	EXPECT_EQ(looper, fLooper);
	EXPECT_TRUE(invoker.IsTargetLocal());
	// A null handler is a valid target as long as a looper is named. Target then returns null and
	// still hands back the looper.
	EXPECT_EQ(invoker.SetTarget(NULL, fLooper), B_OK);
	EXPECT_EQ(invoker.Target(&looper), nullptr) << "the looper's preferred handler";
	EXPECT_EQ(looper, fLooper);
}

TEST_F(InvokerTest, InvokePostsACopyToTheTargetsThread)
{
	BInvoker invoker(new BMessage(Indexed(7)), &fHandler);
	EXPECT_EQ(invoker.Invoke(), B_OK);
	BMessage other = Indexed(8);
	EXPECT_EQ(invoker.Invoke(&other), B_OK) << "a message given replaces the invoker's own";
	// Waiting for the second message is enough, because a looper handles its messages in the order
	// they were posted, so 7 is recorded before 8.
	ASSERT_TRUE(fRecord.WaitForEvent("handler 8"));
	std::vector<std::string> events = fRecord.Events();
	// The looper may write entries of its own to this record, so whatever does not begin with
	// "handler" is dropped before the order is compared.
	std::erase_if(events, [](const std::string& e) { return e.rfind("handler", 0) != 0; });
	EXPECT_EQ(events, (std::vector<std::string>{"handler 7", "handler 8"}));
	int32 index = 0;
	EXPECT_EQ(invoker.Message()->FindInt32("index", &index), B_OK);
	EXPECT_EQ(index, 7) << "the invoker keeps its message";

	BInvoker toLooper(new BMessage(Indexed(9)), NULL, fLooper);
	EXPECT_EQ(toLooper.Invoke(), B_OK);
	ASSERT_TRUE(fRecord.WaitForEvent("msg 9")) << "the looper itself, having no preferred handler";
}

namespace {

class ControlMessageTest : public harness::ControlWindowTest
{
};

}  // namespace

TEST_F(ControlMessageTest, AControlTargetsItsWindowAndAddsWhenSourceAndValue)
{
	auto* button = new BButton(BRect(10, 10, 89, 33), "ok", "OK", new BMessage('okay'));
	fWindow->AddChild(button);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		BLooper* looper = NULL;
		EXPECT_EQ(button->Target(&looper), fWindow) << "the window, once attached";
		EXPECT_EQ(looper, fWindow);
	}));

	Record record;
	TestLooper* looper = new TestLooper(&record, "control target");
	BMessage received;
	// The lambda runs in the looper's thread and writes to locals of this test. It copies the
	// message before it adds "got", so once the wait for "got" returns the copy is complete.
	looper->onMessage = [&](TestLooper*, BMessage* message) {
		received = *message;
		record.Add("got");
	};
	ASSERT_GT(looper->Run(), 0);
	// Taken before Invoke, so the time stamped on the message cannot be earlier.
	bigtime_t before = system_time();
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(button->SetTarget(NULL, looper), B_OK);
		button->SetValue(B_CONTROL_ON);
		EXPECT_EQ(button->Invoke(), B_OK);
	}));
	ASSERT_TRUE(record.WaitForEvent("got"));
	// The looper has to end before this function returns, since its lambda refers to locals here.
	looper->Lock();
	looper->Quit();
	EXPECT_EQ(received.what, (uint32)'okay');
	int64 when = 0;
	void* source = NULL;
	int32 value = -1;
	EXPECT_EQ(received.FindInt64("when", &when), B_OK);
	EXPECT_GE(when, before);
	EXPECT_EQ(received.FindPointer("source", &source), B_OK);
	// The field holds an untyped address, so it is compared with the address of the button's
	// BControl part, the type the expected pointer has to be converted to first.
	EXPECT_EQ(source, static_cast<BControl*>(button));
	EXPECT_EQ(received.FindInt32("be:value", &value), B_OK);
	EXPECT_EQ(value, B_CONTROL_ON);
}
