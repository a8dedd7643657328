// The demo's database over several runs of vantarel-pg-run: root's runs
// share one locked cluster whatever their HOME, a start catches up on the
// time the demo was off, and new alerts keep arriving while it runs.

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "PgConnection.h"
#include "PgRunFixture.h"
#include "PgServer.h"

namespace fs = std::filesystem;

namespace {

class PgRunDemoTest : public PgRunFixture
{
protected:
	// The data directory scripts/demo picks for home.
	static std::string DemoDirectoryOf(const std::string& home)
	{
		return home + "/.cache/vantarel/demo/pgdata";
	}

	// Runs sql on the kept cluster as its superuser, between runs.
	void OnKeptCluster(const std::string& sql)
	{
		PgServer server(PgServer::Options{fDataDirectory, ""});
		ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
		PgConnection connection;
		ASSERT_EQ(connection.Open(server.ConnectionString("snort")), B_OK)
		    << connection.ErrorText();
		ASSERT_EQ(connection.Execute(sql), B_OK) << connection.ErrorText();
		connection.Close();
		ASSERT_EQ(server.Stop(), B_OK);
	}
};

// Root's home is closed to the server's account, so each run falls back to
// the system-wide directory; there the lock holds, and --reset from yet
// another HOME leaves the live cluster alone.
TEST_F(PgRunDemoTest, RootRunsWithDifferentHomesShareOneLockedCluster)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "only root's runs fall back to the system-wide directory";
	std::string homes[3];
	for (int i = 0; i < 3; i++) {
		homes[i] = fBase + "/home" + std::to_string(i);
		fs::create_directory(homes[i]);
		fs::permissions(homes[i], fs::perms::owner_all);
	}
	std::string firstLog = fBase + "/first.log";
	std::unique_ptr<PgProcess> first =
	    Runner({"--alerts", "100"}, "sleep 60", firstLog, DemoDirectoryOf(homes[0]));
	first->SetEnvironment("HOME", homes[0]);
	ASSERT_EQ(first->Start(), B_OK);
	ASSERT_TRUE(CommandRuns(firstLog)) << Contents(firstLog);
	EXPECT_NE(Contents(firstLog).find("using " + fFallback + " instead"), std::string::npos)
	    << Contents(firstLog);

	for (int i : {1, 2}) {
		SCOPED_TRACE(homes[i]);
		std::string log = fBase + "/run" + std::to_string(i) + ".log";
		std::vector<std::string> options;
		if (i == 2)
			options.push_back("--reset");
		std::unique_ptr<PgProcess> run =
		    Runner(options, "touch " + fBase + "/ran", log, DemoDirectoryOf(homes[i]));
		run->SetEnvironment("HOME", homes[i]);
		ASSERT_EQ(run->Start(), B_OK);
		int code = 0;
		ASSERT_EQ(run->Wait(InMilliseconds(kLongDeadline), &code), B_OK);
		EXPECT_EQ(code, 1);
		EXPECT_NE(Contents(log).find("already running"), std::string::npos) << Contents(log);
		EXPECT_TRUE(fs::is_empty(homes[i]));
	}
	EXPECT_FALSE(fs::exists(fBase + "/ran"));
	EXPECT_TRUE(fs::exists(fFallback + "/PG_VERSION"));
	EXPECT_TRUE(ServerRunsIn(fFallback));

	ASSERT_EQ(first->Signal(SIGTERM), B_OK);
	int code = 0;
	ASSERT_EQ(first->Wait(InMilliseconds(kLongDeadline), &code), B_OK);
	EXPECT_FALSE(ServerRunsIn(fFallback));
}

TEST_F(PgRunDemoTest, StartCatchesUpOnTheTimeTheDemoWasOff)
{
	ASSERT_EQ(Run({"--alerts", "200"}, "true", fBase + "/first.log"), 0);
	// As if the demo had last run two hours ago.
	OnKeptCluster("UPDATE event SET timestamp = timestamp - INTERVAL '2 hours'");

	std::string out = fBase + "/out";
	std::string log = fBase + "/second.log";
	ASSERT_EQ(Run({},
	              "psql -Atc \"SELECT count(*), max(timestamp) > now() - INTERVAL '10 seconds', "
	              "count(DISTINCT date_trunc('hour', timestamp)) "
	              "FILTER (WHERE timestamp > now() - INTERVAL '2 hours') FROM event\" > " +
	                  out,
	              log),
	          0)
	    << Contents(log);
	std::string said = Contents(log);
	size_t at = said.find("added ");
	ASSERT_NE(at, std::string::npos) << said;
	long added = std::stol(said.substr(at + 6));
	// Two hours or a little more (the newest generated alert may lie an hour
	// before the first run) at between one and twelve alerts a second.
	EXPECT_GT(added, 2 * 3600);
	EXPECT_LT(added, 3 * 3600 * 12);
	EXPECT_EQ(said.find("generating"), std::string::npos);
	std::string seen = Contents(out);
	EXPECT_GE(std::stol(seen), 200 + added);
	EXPECT_NE(seen.find("|t|"), std::string::npos) << seen;
	EXPECT_GE(std::stol(seen.substr(seen.rfind('|') + 1)), 2);
}

TEST_F(PgRunDemoTest, NewAlertsArriveWhileTheCommandRuns)
{
	// The command waits for the count to grow, with a watchdog far above
	// the sensors' slowest pace, and tries to write as well.
	std::string out = fBase + "/out";
	std::string script =
	    "count() { psql -Atc 'SELECT count(*) FROM event'; }; first=$(count); n=0; "
	    "while [ \"$(count)\" -le \"$first\" ] && [ $n -lt 60 ]; do sleep 0.5; n=$((n+1)); done; "
	    "echo \"$first $(count)\" > " +
	    out + "; psql -c 'DELETE FROM event' 2>> " + out + "; true";
	ASSERT_EQ(Run({"--alerts", "100"}, script, fBase + "/log"), 0) << Contents(fBase + "/log");
	std::string seen = Contents(out);
	long before = std::stol(seen);
	long after = std::stol(seen.substr(seen.find(' ') + 1));
	EXPECT_GT(after, before) << seen;
	EXPECT_NE(seen.find("read-only transaction"), std::string::npos) << seen;

	// What arrived carries on each sensor's numbering.
	OnKeptCluster(
	    "DO $$ BEGIN IF EXISTS (SELECT 1 FROM sensor s WHERE last_cid <> "
	    "(SELECT count(*) FROM event e WHERE e.sid = s.sid) OR last_cid <> "
	    "(SELECT max(cid) FROM event e WHERE e.sid = s.sid)) "
	    "THEN RAISE EXCEPTION 'cids do not follow last_cid'; END IF; END $$");
}

}  // namespace
