// The five queries of a refresh, each on a connection of its own: the
// server has them all at once while the refresh reports them in their
// order, the connections last from refresh to refresh, one that broke is
// opened again, and a refresh cut short leaves nothing running.

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "QueryKind.h"
#include "ServerActivity.h"
#include "support/Deadlines.h"
#include "support/WaitFor.h"

namespace {

const char* const kFetchCount = "5";

class AlertParallelTest : public AlertDataTest
{
protected:
	void SetUp() override
	{
		AlertDataTest::SetUp();
		if (HasFatalFailure())
			return;
		UseSmallFixture();
	}

	// The reader's sessions on the test's database, oldest first.
	std::vector<std::string> ReaderPids()
	{
		std::vector<std::string> pids;
		for (const Row& row : Rows("SELECT pid::text FROM pg_stat_activity WHERE usename = $1 AND "
		                           "datname = current_database() ORDER BY backend_start, pid",
		                           {PgServer::kReaderUser}))
			pids.push_back(row[0]);
		return pids;
	}

	// How many of the reader's statements wait for a lock (for_lock) or
	// run at all.
	std::string ActiveReaderStatements(bool forLock)
	{
		std::string count;
		std::string sql =
		    "SELECT count(*) FROM pg_stat_activity WHERE usename = $1 AND "
		    "datname = current_database() AND state = 'active'";
		if (forLock)
			sql += " AND wait_event_type = 'Lock'";
		EXPECT_EQ(Connection().QueryValue(sql, &count, {PgServer::kReaderUser}), B_OK)
		    << Connection().ErrorText();
		return count;
	}

	void Terminate(const std::string& pid)
	{
		std::string gone;
		ASSERT_EQ(Connection().QueryValue("SELECT pg_terminate_backend($1::int, 5000)::text", &gone,
		                                  {pid}),
		          B_OK)
		    << Connection().ErrorText();
		ASSERT_EQ(gone, "true");
	}

	// Holds every query of a refresh: each reads event.
	void LockEvent()
	{
		ASSERT_EQ(fLocker.Open(ConnectionString()), B_OK) << fLocker.ErrorText();
		ASSERT_EQ(fLocker.Execute("BEGIN; LOCK TABLE event IN ACCESS EXCLUSIVE MODE"), B_OK)
		    << fLocker.ErrorText();
	}

	void Unlock() { EXPECT_EQ(fLocker.Execute("COMMIT"), B_OK) << fLocker.ErrorText(); }

	PgConnection fLocker;
};

// A refresh on one connection, one query after another: what every
// refresh has always reported, for comparing.
std::vector<std::string> OneByOne(AlertDatabase& data, AlertRecorder& recorder)
{
	recorder.log.clear();
	if (!data.BeginRefresh())
		return {};
	data.FetchSummary(sqlTopSources, "100", recorder.sources);
	data.FetchSummary(sqlTopDetections, "100", recorder.detections);
	data.FetchSummary(sqlTopDates, "100", recorder.dates);
	data.FetchHourly("100", recorder);
	data.FetchAlerts("100", AlertDataTest::kAllProtocols, recorder.alerts);
	data.EndRefresh();
	return recorder.log;
}

TEST_F(AlertParallelTest, TheFiveQueriesWaitInTheServerAtOnceAndReportInTheirOrder)
{
	ConnectReader();
	AlertRecorder alone;
	AlertDatabase sequential(alone, alone);
	ConnectReader(sequential);
	std::vector<std::string> expected = OneByOne(sequential, alone);
	ASSERT_EQ(alone.status, "Ready.");

	ASSERT_NO_FATAL_FAILURE(LockEvent());
	fRecorder.log.clear();
	std::thread refresh([&] { Refresh("100", kAllProtocols); });
	bool allWaiting =
	    WaitFor([&] { return ActiveReaderStatements(true) == kFetchCount; }, kProcessDeadline);
	Unlock();
	refresh.join();
	EXPECT_TRUE(allWaiting) << "the refresh's queries were not in the server at once";
	EXPECT_EQ(fRecorder.log, expected);
	EXPECT_EQ(fRecorder.status, "Ready.");
	EXPECT_FALSE(fRecorder.alerts.rows.empty());
}

TEST_F(AlertParallelTest, TheConnectionsLastFromRefreshToRefresh)
{
	ConnectReader();
	std::vector<std::string> connected = ReaderPids();
	EXPECT_EQ(connected.size(), 5u);
	for (int refresh = 0; refresh < 3; refresh++) {
		Refresh();
		ASSERT_EQ(fRecorder.status, "Ready.");
		EXPECT_EQ(ReaderPids(), connected);
	}
	fData.Close();
	EXPECT_TRUE(WaitFor([&] { return ReaderPids().empty(); }, kProcessDeadline))
	    << "sessions left open";
}

TEST_F(AlertParallelTest, AConnectionWhoseBackendWasTerminatedIsOpenedAgain)
{
	struct Case
	{
		const char* name;
		size_t victim;  // in the order they connected: 0 the main one
		// What the refresh right after says: the main connection's loss is
		// reported once, as a lost server always was.
		const char* statusAfter;
	};
	const Case cases[] = {
	    {"another", 3, "Ready."},
	    {"the main one", 0,
	     "Hourly Detections failed (PGRES_FATAL_ERROR): terminating connection due to "
	     "administrator command"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ConnectReader();
		Refresh();
		std::vector<std::string> before = ReaderPids();
		ASSERT_EQ(before.size(), 5u);
		ASSERT_NO_FATAL_FAILURE(Terminate(before[c.victim]));

		Refresh();
		EXPECT_EQ(fRecorder.status, c.statusAfter);
		EXPECT_FALSE(fRecorder.sources.rows.empty()) << "the other queries went on";
		EXPECT_FALSE(fRecorder.alerts.rows.empty());
		Refresh();
		EXPECT_EQ(fRecorder.status, "Ready.");
		std::vector<std::string> after = ReaderPids();
		EXPECT_EQ(after.size(), 5u);
		size_t kept = 0;
		for (const std::string& pid : after)
			kept += std::count(before.begin(), before.end(), pid);
		EXPECT_EQ(kept, 4u) << "only the broken connection is opened again";
	}
}

TEST_F(AlertParallelTest, ARefreshCutShortLeavesNoStatementRunning)
{
	ConnectReader();
	ASSERT_NO_FATAL_FAILURE(LockEvent());
	fRecorder.log.clear();
	std::thread refresh([&] { Refresh(); });
	bool allWaiting =
	    WaitFor([&] { return ActiveReaderStatements(true) == kFetchCount; }, kProcessDeadline);
	fData.Interrupt();
	refresh.join();
	EXPECT_TRUE(allWaiting);
	EXPECT_EQ(ActiveReaderStatements(false), "0") << "a cancelled query still runs";
	Unlock();
	ASSERT_FALSE(fRecorder.log.empty());
	EXPECT_EQ(fRecorder.log.back(), "status: Refresh cancelled.");
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 2u) << "only the query reported on is named";
	EXPECT_EQ(errors[1], "ERROR:  canceling statement due to user request\n");
}

}  // namespace
