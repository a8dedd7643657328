// Closing the main window of the running application while a query of a
// refresh keeps the server busy: the close box has the query cancelled on
// the server, the refresh runs nothing more and the application ends at
// once.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Form1WindowTest.h"
#include "SnortDatabase.h"
#include "Vantarel.h"
#include "support/SilentNameServer.h"
#include "support/WaitFor.h"
#include "support/WatchedDisplay.h"

namespace {

typedef std::chrono::steady_clock Clock;

// A query of the reader's on "snort" that waits in the server.
bool ReaderIsWaiting(PgConnection& superuser)
{
	std::string count;
	return superuser.QueryValue(
	           "SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND "
	           "usename = $2 AND state = 'active' AND wait_event = 'PgSleep'",
	           &count, {SnortDatabase::kName, PgServer::kReaderUser}) == B_OK &&
	       count != "0";
}

class Form1CloseTest : public Form1WindowTest
{
protected:
	void SetUp() override
	{
		Form1WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		UseSmallFixture();
		ASSERT_EQ(Connection().Execute(SnortDatabase::SlowEventsSql()), B_OK)
		    << Connection().ErrorText();
		ASSERT_NO_FATAL_FAILURE(PublishDatabase());
		ASSERT_EQ(fSnort.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK);
	}

	PgConnection fSnort;
};

TEST_F(Form1CloseTest, TheCloseBoxCancelsTheRunningQueryAndEndsTheApplication)
{
	TVantarel application;
	ASSERT_NO_FATAL_FAILURE(AdoptWindow(application.MainForm()));
	BPoint refresh = Center(fForm->cbRefresh);
	StartRecording();
	ClickConnect();
	ASSERT_EQ(Status(), "Successfully connected.");
	// The window is about to close itself: read nothing more in it.
	DropProbe();
	ASSERT_EQ(SnortDatabase::SetDelay(fSnort, 60), B_OK);
	ClickWithoutWaiting(refresh);
	ASSERT_TRUE(WaitFor([&] { return ReaderIsWaiting(Connection()); }, kProcessDeadline))
	    << "the refresh's first query never started";

	Clock::time_point closed = Clock::now();
	WatchedDisplay::Get().InjectCloseRequest(fId);
	application.Run();
	double seconds = std::chrono::duration<double>(Clock::now() - closed).count();
	WindowGone();
	StopRecording();

	EXPECT_LT(seconds, 2.0) << "the application ended " << seconds << " s after the close";
	EXPECT_FALSE(ReaderIsWaiting(Connection())) << "the server is still at it";
	std::vector<std::string> log = Log();
	// The server says where it was stopped too (the wait's function).
	const std::string cancelled = "err: ERROR:  canceling statement due to user request\n";
	ASSERT_GE(log.size(), 5u);
	EXPECT_EQ(log[4].rfind(cancelled, 0), 0u) << log[4];
	log[4] = cancelled;
	std::vector<std::string> expected = {"status: Successfully connected.",
	                                     "out: Connected ok \n",
	                                     "status: Compiling SQL for Top Sources",
	                                     "err: SELECT command failed\n",
	                                     cancelled,
	                                     "status: PGRES_FATAL_ERROR",
	                                     "out: The message was PGRES_FATAL_ERROR ok\n",
	                                     "status: Refresh cancelled."};
	EXPECT_EQ(log, expected);
}

TEST_F(Form1CloseTest, TheCloseBoxEndsAConnectWaitingForANameServer)
{
	SilentNameServer names;
	TVantarel application;
	ASSERT_NO_FATAL_FAILURE(AdoptWindow(application.MainForm()));
	SetText(fForm->tcServerName, "alerts.example");
	BPoint connect = Center(fForm->cbConnect);
	StartRecording();
	DropProbe();
	ClickWithoutWaiting(connect);
	ASSERT_TRUE(names.AwaitAsked()) << "the name was never looked up";

	Clock::time_point closed = Clock::now();
	WatchedDisplay::Get().InjectCloseRequest(fId);
	application.Run();
	double seconds = std::chrono::duration<double>(Clock::now() - closed).count();
	WindowGone();
	StopRecording();

	EXPECT_LT(seconds, 2.0) << "the application ended " << seconds << " s after the close";
	std::vector<std::string> expected = {
	    "err: Connection to database 'snort' failed.\n", "err: connection attempt abandoned\n",
	    "status: Connection to snort on alerts.example abandoned."};
	EXPECT_EQ(Log(), expected);
}

}  // namespace
