// What a refresh does when it cannot do its work: a "Last" text that is not
// a count (nothing reaches the server), a query that fails, a refused
// connection. Each failure is reported on standard error and in the status
// line, and the refresh ends naming it instead of "Ready.".

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "RowCount.h"
#include "SilentServer.h"
#include "support/FailedFetch.h"

namespace {

class AlertFailureTest : public AlertDataTest
{
protected:
	void SetUp() override
	{
		AlertDataTest::SetUp();
		if (!HasFatalFailure())
			UseSmallFixture();
	}
};

TEST_F(AlertFailureTest, ALastTextThatIsNotACountRunsNoQuery)
{
	const char* const texts[] = {
	    "", "abc", "-1", "+5", " 5", "5 ", "\xD9\xA1\xD9\xA2", "1e3", "5;", "99999999999999999999"};
	WatchReaderStatements();
	ConnectReader();
	for (const char* text : texts) {
		SCOPED_TRACE(std::string("\"") + text + "\"");
		fRecorder.log.clear();
		Refresh(text, kAllProtocols);
		std::vector<std::string> expected(6, std::string("status: ") + RowCount::kNotACount);
		EXPECT_EQ(fRecorder.log, expected) << "each fetch says so, and so does the end";
	}
	AlertResult marker = fData.Run("select 'marker'");
	EXPECT_EQ(ReaderStatements(), std::vector<std::string>{"select 'marker'"});
}

TEST_F(AlertFailureTest, AFailedQueryIsReportedAndTheRefreshGoesOn)
{
	ASSERT_EQ(Connection().Execute("DROP TABLE iphdr CASCADE"), B_OK);
	ConnectReader();
	fRecorder.log.clear();
	Refresh();
	// The two queries that read iphdr fail; the others fill their lists.
	EXPECT_TRUE(fRecorder.sources.rows.empty());
	EXPECT_TRUE(fRecorder.alerts.rows.empty());
	EXPECT_EQ(fRecorder.detections.rows.size(), 3u);
	EXPECT_EQ(fRecorder.boxLabel, "7 Alerts (last 5 hours)");
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 4u);
	for (size_t i : {0, 2}) {
		EXPECT_EQ(errors[i], "SELECT command failed\n");
		EXPECT_EQ(errors[i + 1].rfind("ERROR:  relation \"iphdr\" does not exist\n", 0), 0u)
		    << errors[i + 1];
	}
	std::vector<std::string> start(fRecorder.log.begin(), fRecorder.log.begin() + 5);
	std::vector<std::string> expected = FailedFetch("Top Sources", errors[1]);
	EXPECT_EQ(start, expected);
	EXPECT_EQ(fRecorder.status,
	          "Top Sources failed (PGRES_FATAL_ERROR): relation \"iphdr\" does not exist; "
	          "1 more query failed");
}

TEST_F(AlertFailureTest, ANonSelectOutcomeIsAFailureToo)
{
	ConnectReader();
	fRecorder.log.clear();
	AlertResult result = fData.Run("");
	EXPECT_FALSE(result.IsSet());
	std::vector<std::string> expected = {"err: SELECT command failed\n",
	                                     "status: PGRES_EMPTY_QUERY",
	                                     "out: The message was PGRES_EMPTY_QUERY ok\n"};
	EXPECT_EQ(fRecorder.log, expected);
}

TEST_F(AlertFailureTest, RefreshBeforeAnyConnectOnlySaysSo)
{
	Refresh();
	EXPECT_EQ(fRecorder.log, std::vector<std::string>{"status: Not connected."});
}

TEST_F(AlertFailureTest, ARefusedConnectIsReportedAndEveryQueryThenFails)
{
	// Free a moment ago, and refused now.
	const std::string port = SilentServer().Port();
	setenv("PGPORT", port.c_str(), 1);
	fData.Connect(PgServer::kHost, DatabaseName().c_str());
	EXPECT_TRUE(fData.HasConnection()) << "a refused connection is held as well";
	ASSERT_EQ(fRecorder.log.size(), 3u);
	EXPECT_EQ(fRecorder.log[0], "err: Connection to database '" + DatabaseName() + "' failed.\n");
	const std::string reason =
	    "connection to server at \"127.0.0.1\", port " + port + " failed: Connection refused";
	EXPECT_EQ(fRecorder.log[1].rfind("err: " + reason + "\n", 0), 0u) << fRecorder.log[1];
	EXPECT_EQ(fRecorder.log[2],
	          "status: Connection to " + DatabaseName() + " on 127.0.0.1 failed: " + reason);

	fRecorder.log.clear();
	Refresh();
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	std::vector<std::string> expected;
	for (int i = 0; i < 5; i++) {
		expected.push_back("SELECT command failed\n");
		expected.push_back("no connection to the server\n");
	}
	EXPECT_EQ(errors, expected);
	EXPECT_EQ(fRecorder.Lines("status: PGRES_FATAL_ERROR").size(), 5u);
	EXPECT_EQ(fRecorder.status,
	          "Top Sources failed (PGRES_FATAL_ERROR): no connection to the server; "
	          "4 more queries failed");
	EXPECT_TRUE(fRecorder.sources.rows.empty());
	EXPECT_TRUE(fRecorder.alerts.rows.empty());

	// A later Connect to a server that answers works.
	UseEnvironment(ReaderEnvironment());
	fRecorder.log.clear();
	ConnectReader();
	EXPECT_EQ(fRecorder.status, "Successfully connected.");
	Refresh();
	EXPECT_EQ(fRecorder.status, "Ready.");
}

TEST_F(AlertFailureTest, NamesInTheServerFieldAreNeverConnectionStrings)
{
	// Read as a host name, this cannot be resolved.
	fData.Connect("host=127.0.0.1 dbname=postgres", DatabaseName().c_str());
	EXPECT_NE(fRecorder.status.find("could not translate host name \"host=127.0.0.1 "
	                                "dbname=postgres\""),
	          std::string::npos)
	    << fRecorder.status;
	// And a database name holding "=" is the name of a database.
	fRecorder.log.clear();
	fData.Connect(PgServer::kHost, "dbname=postgres user=vantarel");
	EXPECT_NE(fRecorder.status.find("\"dbname=postgres user=vantarel\""), std::string::npos)
	    << fRecorder.status;
	EXPECT_EQ(fRecorder.Lines("out: "), std::vector<std::string>{}) << "not connected";
}

}  // namespace
