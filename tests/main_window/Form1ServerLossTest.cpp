// The main window when its server goes away: stopped between two
// refreshes, or killed while a query of a refresh waits in it (an
// immediate shutdown, as pg_ctl -m immediate makes it). The window stays
// up and answers, the status line names the failure, the lists are empty,
// and once the server is back a Connect and a Refresh work again.

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Form1WindowTest.h"
#include "PgConnection.h"
#include "PgServer.h"
#include "SnortDatabase.h"
#include "support/LostServer.h"
#include "support/PgTestDirectory.h"
#include "support/WaitFor.h"

namespace {

// A "snort" database on a kept cluster of the test's own, so that the
// cluster can stop and start again; the window's variables point at it.
class Form1ServerLossTest : public Form1WindowTest
{
protected:
	void SetUp() override
	{
		Form1WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_NO_FATAL_FAILURE(StartServer());
		ASSERT_EQ(fServer->CreateDatabase(SnortDatabase::kName), B_OK) << fServer->ErrorText();
		ASSERT_EQ(fServer->LoadSchema(SnortDatabase::kName), B_OK) << fServer->ErrorText();
		PgConnection owner;
		ASSERT_EQ(owner.Open(fServer->ConnectionString(SnortDatabase::kName)), B_OK);
		ASSERT_EQ(owner.Execute(AlertDataTest::SmallFixtureSql()), B_OK) << owner.ErrorText();
		ASSERT_EQ(owner.Execute(SnortDatabase::SlowEventsSql()), B_OK) << owner.ErrorText();
		ASSERT_EQ(fServer->GrantReading(SnortDatabase::kName), B_OK) << fServer->ErrorText();
		ASSERT_NO_FATAL_FAILURE(OpenWindow());
		ClickConnect();
		ClickRefresh();
		ASSERT_EQ(Status(), "Ready.");
		ASSERT_EQ(Rows(fForm->clvAlerts).size(), 4u);
	}

	void TearDown() override
	{
		Form1WindowTest::TearDown();
		if (fServer != nullptr)
			static_cast<void>(fServer->Stop());
	}

	void StartServer()
	{
		fServer = std::make_unique<PgServer>(PgServer::Options{fDirectory.Path() + "/pgdata", ""});
		ASSERT_EQ(fServer->Start(), B_OK) << fServer->ErrorText();
		UseEnvironment(fServer->ReaderEnvironment(SnortDatabase::kName));
	}

	size_t ShownRows()
	{
		size_t rows = 0;
		for (ColumnListView* list :
		     {fForm->clvSources, fForm->clvAlerts, fForm->clvDetections, fForm->clvDates})
			rows += Rows(list).size();
		return rows;
	}

	// Every query of the refresh failed, the first on the lost server.
	void ExpectAFailedRefresh()
	{
		std::string status = Status();
		EXPECT_EQ(status.rfind(kFirstFetchFailed, 0), 0u) << status;
		const std::string& rest = kOtherFetchesFailed;
		EXPECT_TRUE(status.size() > rest.size() &&
		            status.compare(status.size() - rest.size(), rest.size(), rest) == 0)
		    << status;
		EXPECT_EQ(ShownRows(), 0u);
		const std::string& errors = Capture().Errors();
		// The server's parting notice may come first.
		EXPECT_NE(errors.find("SELECT command failed\n"), std::string::npos) << errors;
		EXPECT_TRUE(SaysConnectionLost(errors)) << errors;
	}

	void ExpectAWorkingConnect()
	{
		ClickConnect();
		EXPECT_EQ(Status(), "Successfully connected.");
		ClickRefresh();
		EXPECT_EQ(Status(), "Ready.");
		EXPECT_EQ(Rows(fForm->clvAlerts).size(), 4u);
	}

	PgTestDirectory fDirectory{"form1-server-loss"};
	std::unique_ptr<PgServer> fServer;
};

TEST_F(Form1ServerLossTest, AServerStoppedBetweenRefreshes)
{
	ASSERT_EQ(fServer->Stop(), B_OK) << fServer->ErrorText();
	StartRecording();
	ClickRefresh();
	StopRecording();
	ExpectAFailedRefresh();

	ASSERT_NO_FATAL_FAILURE(StartServer());
	ExpectAWorkingConnect();
}

TEST_F(Form1ServerLossTest, AServerKilledWhileAQueryWaitsInIt)
{
	PgConnection owner;
	ASSERT_EQ(owner.Open(fServer->ConnectionString(SnortDatabase::kName)), B_OK);
	ASSERT_EQ(SnortDatabase::SetDelay(owner, 60), B_OK) << owner.ErrorText();
	BPoint refresh = Center(fForm->cbRefresh);
	StartRecording();
	ClickWithoutWaiting(refresh);
	ASSERT_TRUE(WaitFor(
	    [&] {
		    std::string count;
		    return owner.QueryValue(
		               "SELECT count(*) FROM pg_stat_activity WHERE usename = $1 AND "
		               "wait_event = 'PgSleep'",
		               &count, {PgServer::kReaderUser}) == B_OK &&
		           count != "0";
	    },
	    kProcessDeadline))
	    << "the refresh's first query never started";
	owner.Close();
	// What pg_ctl stop -m immediate sends.
	ASSERT_EQ(kill(fServer->ServerProcess(), SIGQUIT), 0);
	// The window answers once the refresh has given up.
	StopRecording();
	ExpectAFailedRefresh();

	static_cast<void>(fServer->Stop());
	ASSERT_NO_FATAL_FAILURE(StartServer());
	ASSERT_EQ(owner.Open(fServer->ConnectionString(SnortDatabase::kName)), B_OK);
	ASSERT_EQ(SnortDatabase::SetDelay(owner, 0), B_OK) << owner.ErrorText();
	ExpectAWorkingConnect();
}

}  // namespace
