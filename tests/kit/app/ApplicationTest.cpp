/*
 * Takes BApplication through construction with good and bad signatures, a second instance beside
 * the first, the message loop, quitting and destruction. TestApplication and the TestLoopers write
 * their hooks into a Record as they happen, each from the thread that runs the hook. The closing
 * checks read it once Run has returned or the application's scope has ended, because the other
 * loopers are gone by then and nothing more is added. A Record is therefore declared before the
 * application and loopers that write to it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <AppDefs.h>
#include <Application.h>
#include <OS.h>

#include "support/TestLooper.h"

namespace {

const char kSignature[] = "application/x-vnd.drevik-vantarel";

// Records its hooks; other loopers' records go into the same Record.
class TestApplication : public BApplication
{
public:
	TestApplication(Record* record) : BApplication(kSignature), fRecord(record) {}

	// While false, a quit request is agreed to at once and no other looper is asked; true leaves
	// the decision to BApplication::QuitRequested.
	bool askOthers = false;
	std::function<void()> onRefusal;

	void ReadyToRun() override { fRecord->Add("ready"); }
	void Pulse() override
	{
		fRecord->Add("pulse");
		// Turned off before the quit request is posted, so no second "pulse" can slip into the
		// record while that request waits in the queue.
		SetPulseRate(0);
		EXPECT_EQ(B_OK, PostMessage(B_QUIT_REQUESTED));
	}
	bool QuitRequested() override
	{
		if (!askOthers)
			return true;
		bool agreed = BApplication::QuitRequested();
		fRecord->Add(agreed ? "all agreed" : "one refused");
		// Called after "one refused" is recorded, so whatever the hook sets off lands later in the
		// record.
		if (!agreed && onRefusal)
			onRefusal();
		return agreed;
	}

private:
	// Not owned; it must outlive the application.
	Record* fRecord;
};

}  // namespace

TEST(ApplicationTest, SignatureMustBeAnApplicationType)
{
	struct Case
	{
		const char* signature;
		status_t expected;
	} cases[] = {
	    {kSignature, B_OK},
	    {"application/x-vnd.maker-tool", B_OK},
	    {"Application/Mixed-Case", B_OK},
	    {"text/plain", B_BAD_VALUE},
	    {"application/", B_BAD_VALUE},
	    {"application", B_BAD_VALUE},
	    {"application/with space", B_BAD_VALUE},
	    {"application/a;b", B_BAD_VALUE},
	    {"application/a/b", B_BAD_VALUE},
	    {NULL, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.signature != NULL ? c.signature : "NULL");
		status_t error = B_ERROR;
		BApplication app(c.signature, &error);
		EXPECT_EQ(c.expected, error);
		EXPECT_EQ(c.expected, app.InitCheck());
		// Each pass destroys its application, which has to clear be_app again: otherwise the next
		// valid signature would meet B_ALREADY_RUNNING instead of B_OK.
		EXPECT_EQ(c.expected == B_OK ? &app : NULL, be_app);
	}
	// 12 + 250 = 262 characters, each of them allowed by itself, so only the length can be the
	// reason for refusal.
	std::string tooLong = "application/" + std::string(250, 'x');
	BApplication app(tooLong.c_str());
	EXPECT_EQ(B_BAD_VALUE, app.InitCheck());
	EXPECT_EQ(B_NO_INIT, app.Run());
}

TEST(ApplicationTest, OnlyOneApplicationAtATime)
{
	BApplication first(kSignature);
	ASSERT_EQ(B_OK, first.InitCheck());
	{
		BApplication second(kSignature);
		EXPECT_EQ(B_ALREADY_RUNNING, second.InitCheck());
		EXPECT_EQ(&first, be_app);
	}
	// The failed second application has been destroyed by now, and its destructor must not clear a
	// be_app that was never its own.
	EXPECT_EQ(&first, be_app);
}

TEST(ApplicationTest, GetAppInfoGivesSignatureThreadAndTeam)
{
	BApplication app(kSignature);
	app_info info;
	ASSERT_EQ(B_OK, app.GetAppInfo(&info));
	EXPECT_STREQ(kSignature, info.signature);
	EXPECT_EQ(getpid(), info.team);
	EXPECT_EQ(find_thread(NULL), info.thread);
	EXPECT_EQ(uint32(B_MULTIPLE_LAUNCH), info.flags);
	EXPECT_EQ(B_BAD_VALUE, app.GetAppInfo(NULL));
	// Two things stand against this one, the type and the application still alive above, so the
	// check asks for an error without saying which.
	BApplication bad("text/plain");
	EXPECT_NE(B_OK, bad.GetAppInfo(&info));
}

TEST(ApplicationTest, RunEndsOnAQuitRequestFromAnotherLooperAndJoinsTheRest)
{
	Record record;
	TestApplication app(&record);
	ASSERT_EQ(B_OK, app.InitCheck());
	TestLooper* window = new TestLooper(&record, "window");
	TestLooper* about = new TestLooper(&record, "about");
	// Would refuse if it were asked. That it ends all the same, with no "quit refused" recorded,
	// shows that the application's own end does not ask.
	about->allowQuit = false;
	window->onMessage = [](TestLooper*, BMessage* message) {
		if (message->what == 'clos') {
			EXPECT_EQ(B_OK, be_app->PostMessage(B_QUIT_REQUESTED));
		}
	};
	ASSERT_GT(window->Run(), 0);
	ASSERT_GT(about->Run(), 0);
	ASSERT_EQ(B_OK, window->PostMessage('clos'));

	// Run loops in the calling thread and returns that thread's id, unlike a plain looper's Run,
	// which starts a new thread.
	EXPECT_EQ(find_thread(NULL), app.Run());
	// Both other loopers were told to quit, unasked, and are gone.
	std::vector<std::string> events = record.Events();
	EXPECT_EQ(2, std::count(events.begin(), events.end(), "deleted"));
	EXPECT_EQ(2, std::count(events.begin(), events.end(), "ending locked"));
	EXPECT_EQ(0, std::count(events.begin(), events.end(), "quit refused"));
	EXPECT_EQ(0, std::count(events.begin(), events.end(), "quit agreed"));
	EXPECT_TRUE(record.Has("ready"));
}

TEST(ApplicationTest, DefaultQuitRequestedAsksEveryOtherLooper)
{
	Record record;
	TestApplication app(&record);
	app.askOthers = true;
	// A record of its own, since both loopers write the same words and "quit agreed" has to be
	// traced to one of them.
	Record refuserRecord;
	TestLooper* agreeing = new TestLooper(&record, "agreeing");
	TestLooper* refusing = new TestLooper(&refuserRecord, "refusing");
	refusing->allowQuit = false;
	ASSERT_GT(agreeing->Run(), 0);
	ASSERT_GT(refusing->Run(), 0);
	refusing->onMessage = [](TestLooper* self, BMessage* message) {
		if (message->what == 'give') {
			self->allowQuit = true;
			EXPECT_EQ(B_OK, be_app->PostMessage(B_QUIT_REQUESTED));
		}
	};
	// Once refused, the refusing looper changes its mind and asks again.
	app.onRefusal = [refusing] { EXPECT_EQ(B_OK, refusing->PostMessage('give')); };
	ASSERT_EQ(B_OK, app.PostMessage(B_QUIT_REQUESTED));
	app.Run();
	EXPECT_TRUE(record.Has("quit agreed"));
	EXPECT_TRUE(record.Has("deleted"));
	EXPECT_TRUE(refuserRecord.Has("quit refused"));
	EXPECT_TRUE(refuserRecord.Has("quit agreed"));
	EXPECT_TRUE(refuserRecord.Has("deleted"));
	std::vector<std::string> events = record.Events();
	auto refused = std::find(events.begin(), events.end(), "one refused");
	auto agreed = std::find(events.begin(), events.end(), "all agreed");
	// The order check also fails when "one refused" is missing, because find then gives end(),
	// which is not before anything.
	EXPECT_TRUE(refused < agreed && agreed != events.end())
	    << "the first request was refused, the second agreed";
}

TEST(ApplicationTest, PulseAndReadyToRunRunInTheApplicationThread)
{
	Record record;
	TestApplication app(&record);
	app.SetPulseRate(1000);
	app.Run();
	std::vector<std::string> expected = {"ready", "pulse"};
	EXPECT_EQ(expected, record.Events());
}

TEST(ApplicationTest, DestructorEndsLoopersStartedWithoutRun)
{
	Record record;
	{
		BApplication app(kSignature);
		TestLooper* looper = new TestLooper(&record, "late");
		ASSERT_GT(looper->Run(), 0);
		// Without this wait the scope could close before the looper's thread has reached its first
		// hook.
		ASSERT_TRUE(record.WaitForEvent("started locked"));
	}
	EXPECT_TRUE(record.Has("deleted"));
	EXPECT_EQ(NULL, be_app);
}

TEST(ApplicationTest, LoopersEndingThemselvesWhileTheApplicationEndsAreJoined)
{
	// The outcome depends on thread timing, so one round proves little; twenty give the race more
	// chances to show.
	for (int round = 0; round < 20; round++) {
		Record record;
		{
			TestApplication app(&record);
			std::vector<TestLooper*> loopers;
			for (int i = 0; i < 6; i++) {
				TestLooper* looper = new TestLooper(&record, "racer");
				looper->onMessage = [](TestLooper* self, BMessage* message) {
					if (message->what == 'quit')
						self->Quit();
				};
				ASSERT_GT(looper->Run(), 0);
				loopers.push_back(looper);
			}
			// Half end by themselves, racing the application's own end.
			for (size_t i = 0; i < loopers.size(); i += 2)
				ASSERT_EQ(B_OK, loopers[i]->PostMessage('quit'));
			ASSERT_EQ(B_OK, app.PostMessage(B_QUIT_REQUESTED));
			app.Run();
		}
		std::vector<std::string> events = record.Events();
		// Six means each looper was deleted exactly once, the three that quit by themselves (0, 2
		// and 4) as well as the three ended by the application.
		EXPECT_EQ(6, std::count(events.begin(), events.end(), "deleted")) << "round " << round;
	}
}
