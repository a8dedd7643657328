// The dashboard beyond one server: the alert data code, connected as the
// reader the way the program connects (host and database name, the rest
// from the environment), refreshes from a hot standby while alerts arrive
// on the primary, and catches up with it; and with a libpq host list in the
// "Server" field and target_session_attrs from the environment, it goes on
// when one of the two servers stops.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "PgConnection.h"
#include "PgData.h"
#include "PgServer.h"
#include "ServerActivity.h"
#include "support/PgTestDirectory.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

const char* const kDatabase = "snort";
const int64 kSeed = 5;
const int64 kAlerts = 3000;
// The primary grows by this many steps of ten minutes' alerts.
const int kGrowthSteps = 6;

// A primary with generated alerts and a hot standby of it.
class AlertReplicaTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ClearVariables();
		ASSERT_EQ(fPrimary.Start(), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.CreateDatabase(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.LoadSchema(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.Generate(kDatabase, kSeed, kAlerts), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.GrantReading(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fStandby.Start(), B_OK) << fStandby.ErrorText();
		ASSERT_EQ(fChecker.Open(fPrimary.ConnectionString(kDatabase)), B_OK)
		    << fChecker.ErrorText();
		ASSERT_EQ(fChecker.Execute("SET TimeZone = 'UTC'"), B_OK);
		// The standby's reader file holds the password for both servers; a
		// copy outlives the standby's directory when the standby stops.
		fPasswordFile = fFiles.Path() + "/reader.pgpass";
		fs::copy_file(fStandby.ReaderPasswordFile(), fPasswordFile);
		fs::permissions(fPasswordFile, fs::perms::owner_read | fs::perms::owner_write);
	}

	void TearDown() override
	{
		fData.Close();
		ClearVariables();
	}

	static void ClearVariables()
	{
		AlertDataTest::ClearVariables();
		unsetenv("PGTARGETSESSIONATTRS");
	}

	// The reader's variables for the servers given, in that order.
	// targetSessionAttrs: nullptr leaves libpq's default.
	void UseServers(const std::vector<const PgServer*>& servers, const char* targetSessionAttrs)
	{
		AlertDataTest::UseEnvironment(fStandby.ReaderEnvironment(kDatabase));
		std::string hosts;
		std::string ports;
		for (const PgServer* server : servers) {
			hosts += (hosts.empty() ? "" : ",") + std::string(server->Host());
			ports += (ports.empty() ? "" : ",") + std::to_string(server->Port());
		}
		fServerField = hosts;
		setenv("PGHOST", hosts.c_str(), 1);
		setenv("PGPORT", ports.c_str(), 1);
		setenv("PGPASSFILE", fPasswordFile.c_str(), 1);
		if (targetSessionAttrs != nullptr)
			setenv("PGTARGETSESSIONATTRS", targetSessionAttrs, 1);
	}

	// Connect as the window does, with the "Server" field's text.
	void Connect()
	{
		fRecorder.log.clear();
		fData.Connect(fServerField.c_str(), kDatabase);
	}

	// A refresh as the main window runs it, every protocol ticked.
	void Refresh()
	{
		fRecorder.log.clear();
		AlertDataTest::RefreshInto(fData, fRecorder, "100", AlertDataTest::kAllProtocols);
	}

	// Which server the dashboard's connection reached.
	std::string ConnectedTo()
	{
		AlertResult result = fData.Run("SELECT pg_is_in_recovery()");
		if (!result.IsSet())
			return "nothing (" + fRecorder.status + ")";
		return result.View(0, 0) == "t" ? "standby" : "primary";
	}

	// What the last refresh showed: the alerts of every date (a few days,
	// all of them within "Last").
	int64 AlertsShown() const
	{
		int64 total = 0;
		for (const RecordedList::Row& row : fRecorder.dates.rows)
			total += std::stoll(row.at(1));
		return total;
	}

	std::string NewestShown() const
	{
		return fRecorder.alerts.rows.empty() ? "" : fRecorder.alerts.rows.front().back();
	}

	std::string OnPrimary(const std::string& sql)
	{
		std::string value;
		EXPECT_EQ(fChecker.QueryValue(sql, &value), B_OK) << fChecker.ErrorText();
		return value;
	}

	void ExpectTheSameAsThePrimary()
	{
		EXPECT_EQ(fRecorder.status, "Ready.");
		EXPECT_EQ(AlertsShown(), std::stoll(OnPrimary("SELECT count(*) FROM event")));
		EXPECT_EQ(NewestShown(), OnPrimary("SELECT max(timestamp)::TEXT FROM event"));
		EXPECT_EQ(fRecorder.alerts.rows.size(), 100u);
	}

	PgTestDirectory fFiles{"alert-replica"};
	PgServer fPrimary{PgServer::Options{"", "", true}};
	PgServer fStandby{PgServer::Options{"", "", false, &fPrimary}};
	PgConnection fChecker;
	std::string fPasswordFile;
	std::string fServerField;
	AlertRecorder fRecorder;
	AlertDatabase fData{fRecorder, fRecorder};
};

TEST_F(AlertReplicaTest, RefreshesFromTheStandbyWhileThePrimaryGrows)
{
	UseServers({&fStandby}, nullptr);
	Connect();
	ASSERT_EQ(fRecorder.status, AlertDatabase::kConnected);
	ASSERT_EQ(ConnectedTo(), "standby");
	Refresh();
	ExpectTheSameAsThePrimary();
	int64 before = AlertsShown();

	// The generator writes on the primary, a step at a time, while the
	// dashboard refreshes from the standby.
	std::string newest = OnPrimary("SELECT max(timestamp)::TEXT FROM event");
	std::atomic<bool> grown = false;
	std::thread grower([&] {
		PgConnection owner;
		EXPECT_EQ(owner.Open(fPrimary.ConnectionString(kDatabase)), B_OK) << owner.ErrorText();
		for (int step = 1; step <= kGrowthSteps; step++) {
			std::string until;
			int64 added = 0;
			EXPECT_EQ(
			    owner.QueryValue("SELECT ($1::TIMESTAMPTZ + $2 * INTERVAL '10 minutes')::TEXT",
			                     &until, {newest, std::to_string(step)}),
			    B_OK);
			EXPECT_EQ(PgData::Grow(owner, kSeed, until, "24 hours", &added), B_OK)
			    << owner.ErrorText();
			EXPECT_GT(added, 0);
		}
		grown = true;
	});
	// At least one refresh, however quickly the primary grows.
	std::vector<int64> seen;
	do {
		Refresh();
		EXPECT_EQ(fRecorder.status, "Ready.");
		seen.push_back(AlertsShown());
	} while (!grown);
	grower.join();
	RecordProperty("refreshes_while_growing", static_cast<int>(seen.size()));
	for (size_t i = 1; i < seen.size(); i++)
		EXPECT_LE(seen[i - 1], seen[i]) << "a later refresh showed fewer alerts";

	ASSERT_EQ(fStandby.AwaitReplay(InMilliseconds(kProcessDeadline)), B_OK) << fStandby.ErrorText();
	Refresh();
	ExpectTheSameAsThePrimary();
	EXPECT_GT(AlertsShown(), before);
	EXPECT_EQ(ConnectedTo(), "standby");
}

// Replay that needs a lock a standby query holds waits at most
// max_standby_streaming_delay, then cancels the query: the dashboard shows
// the failure like any other, and the connection stays usable.
TEST_F(AlertReplicaTest, AQueryThatReplayCancelsFailsAndTheNextRefreshWorks)
{
	PgConnection standby;
	ASSERT_EQ(standby.Open(fStandby.ConnectionString(kDatabase)), B_OK) << standby.ErrorText();
	ASSERT_EQ(standby.Execute("ALTER SYSTEM SET max_standby_streaming_delay = '100ms'"), B_OK)
	    << standby.ErrorText();
	ASSERT_EQ(standby.Execute("SELECT pg_reload_conf()"), B_OK) << standby.ErrorText();
	ASSERT_TRUE(WaitFor(
	    [&] {
		    std::string delay;
		    return standby.QueryValue("SHOW max_standby_streaming_delay", &delay) == B_OK &&
		           delay == "100ms";
	    },
	    kProcessDeadline));
	UseServers({&fStandby}, nullptr);
	Connect();
	ASSERT_EQ(fRecorder.status, AlertDatabase::kConnected);

	// A query that holds its lock on event long enough, as a long refresh
	// of a big database does, and a change on the primary that needs the
	// table to itself.
	const std::string slow = "SELECT count(*) FROM event, pg_sleep(20)";
	std::thread primary([&] {
		EXPECT_TRUE(AwaitRunning(standby, slow));
		PgConnection owner;
		EXPECT_EQ(owner.Open(fPrimary.ConnectionString(kDatabase)), B_OK) << owner.ErrorText();
		EXPECT_EQ(owner.Execute("SET synchronous_commit = on; BEGIN; "
		                        "LOCK TABLE event IN ACCESS EXCLUSIVE MODE; COMMIT"),
		          B_OK)
		    << owner.ErrorText();
	});
	auto start = std::chrono::steady_clock::now();
	AlertResult result = fData.Run(slow.c_str());
	primary.join();
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
	EXPECT_FALSE(result.IsSet());
	EXPECT_EQ(fRecorder.status, "PGRES_FATAL_ERROR");
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "SELECT command failed\n");
	EXPECT_NE(errors[1].find("canceling statement due to conflict with recovery"),
	          std::string::npos)
	    << errors[1];

	Refresh();
	ExpectTheSameAsThePrimary();
}

struct Failover
{
	const char* name;
	const char* targetSessionAttrs;
	const char* stops;       // "primary" or "standby"
	const char* first;       // where Connect goes while both run
	bool refreshGoesOn;      // whether the refresh after the stop still works
	const char* afterwards;  // where a new Connect goes
};

void PrintTo(const Failover& failover, std::ostream* out)
{
	*out << failover.name;
}

class AlertFailoverTest : public AlertReplicaTest, public ::testing::WithParamInterface<Failover>
{
};

TEST_P(AlertFailoverTest, AHostListKeepsWorkingWhenOneServerStops)
{
	const Failover& failover = GetParam();
	UseServers({&fPrimary, &fStandby}, failover.targetSessionAttrs);
	Connect();
	ASSERT_EQ(fRecorder.status, AlertDatabase::kConnected);
	EXPECT_EQ(ConnectedTo(), failover.first);
	Refresh();
	ExpectTheSameAsThePrimary();
	std::string shown = NewestShown();

	PgServer& stopped = failover.stops == std::string("primary") ? fPrimary : fStandby;
	ASSERT_EQ(stopped.Stop(), B_OK) << stopped.ErrorText();
	Refresh();
	if (failover.refreshGoesOn) {
		EXPECT_EQ(fRecorder.status, "Ready.");
		EXPECT_EQ(NewestShown(), shown);
	} else {
		// The connection went with its server: the refresh says so, and the
		// user presses Connect.
		EXPECT_EQ(fRecorder.status.rfind("Top Sources failed (PGRES_FATAL_ERROR): ", 0), 0u)
		    << fRecorder.status;
		EXPECT_TRUE(fRecorder.alerts.rows.empty());
	}

	Connect();
	ASSERT_EQ(fRecorder.status, AlertDatabase::kConnected);
	EXPECT_EQ(ConnectedTo(), failover.afterwards);
	Refresh();
	EXPECT_EQ(fRecorder.status, "Ready.");
	EXPECT_EQ(fRecorder.alerts.rows.size(), 100u);
	EXPECT_EQ(NewestShown(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    HostLists, AlertFailoverTest,
    ::testing::Values(Failover{"PreferStandbyLosesThePrimary", "prefer-standby", "primary",
                               "standby", true, "standby"},
                      Failover{"PreferStandbyLosesTheStandby", "prefer-standby", "standby",
                               "standby", false, "primary"},
                      Failover{"AnyLosesThePrimary", "any", "primary", "primary", false, "standby"},
                      // The reader's sessions are read-only by default on the primary too,
                      // so "read-only" takes the first server that answers.
                      Failover{"ReadOnlyTakesThePrimaryToo", "read-only", "primary", "primary",
                               false, "standby"}),
    [](const ::testing::TestParamInfo<Failover>& failover) {
	    return std::string(failover.param.name);
    });

}  // namespace
