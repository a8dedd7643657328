// vantarel-pg-run, the front end of scripts/demo: the command sees the
// database through the PG variables as the read-only role, the server stops
// with the command, a kept database survives, a second run on the same
// directory leaves the first alone, a killed run takes its command with it,
// and an interrupt stops even a long generation at once.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "PgRunFixture.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

// Whether pid names a process that has not ended (a zombie has).
bool Alive(pid_t pid)
{
	std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
	std::string line;
	if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
		return false;
	return line.substr(line.rfind(')') + 2, 1) != "Z";
}

class PgRunTest : public PgRunFixture
{
};

TEST_F(PgRunTest, CommandReachesGeneratedAlertsAndServerStopsWithIt)
{
	std::string out = fBase + "/out";
	std::string script = "env | grep '^PG' | sort > " + out +
	                     "; psql -h localhost -Atc 'SELECT count(*) FROM event' >> " + out +
	                     "; exit 7";
	EXPECT_EQ(Run({"--alerts", "150"}, script, fBase + "/log"), 7);
	std::string seen = Contents(out);
	EXPECT_NE(seen.find("PGDATABASE=snort\n"), std::string::npos) << seen;
	EXPECT_NE(seen.find("PGHOST=127.0.0.1\n"), std::string::npos) << seen;
	EXPECT_NE(seen.find("PGUSER=vantarel_reader\n"), std::string::npos) << seen;
	EXPECT_NE(seen.find("PGPASSFILE=" + fBase + "/cache/reader.pgpass\n"), std::string::npos)
	    << seen;
	EXPECT_NE(seen.find("\n150\n"), std::string::npos) << seen;
	EXPECT_FALSE(ServerRunsIn(fDataDirectory));

	// The kept database comes back without being generated again; it only
	// grows.
	EXPECT_EQ(Run({}, "psql -Atc 'SELECT count(*) >= 150 FROM event' > " + out, fBase + "/log2"),
	          0);
	EXPECT_EQ(Contents(out), "t\n");
	EXPECT_EQ(Contents(fBase + "/log2").find("generating"), std::string::npos);
}

TEST_F(PgRunTest, SecondRunSaysSoAndLeavesTheFirstAlone)
{
	std::string firstLog = fBase + "/first.log";
	std::unique_ptr<PgProcess> first = Runner({"--alerts", "100"}, "sleep 60", firstLog);
	ASSERT_EQ(first->Start(), B_OK);
	ASSERT_TRUE(CommandRuns(firstLog)) << Contents(firstLog);

	std::string secondLog = fBase + "/second.log";
	EXPECT_EQ(Run({}, "echo ran > " + fBase + "/second.out", secondLog), 1);
	EXPECT_NE(Contents(secondLog).find("already running"), std::string::npos);
	EXPECT_FALSE(fs::exists(fBase + "/second.out"));
	EXPECT_TRUE(ServerRunsIn(fDataDirectory));

	// SIGTERM reaches the command, and the server stops with it.
	ASSERT_EQ(first->Signal(SIGTERM), B_OK);
	int code = 0;
	ASSERT_EQ(first->Wait(InMilliseconds(kLongDeadline), &code), B_OK);
	EXPECT_NE(code, 0);
	EXPECT_FALSE(ServerRunsIn(fDataDirectory));
}

TEST_F(PgRunTest, KilledRunTakesItsCommandAndServerWithIt)
{
	std::string log = fBase + "/log";
	std::string pidFile = fBase + "/command.pid";
	std::unique_ptr<PgProcess> run =
	    Runner({"--alerts", "100"}, "echo $$ > " + pidFile + "; exec sleep 60", log);
	ASSERT_EQ(run->Start(), B_OK);
	ASSERT_TRUE(CommandRuns(log)) << Contents(log);
	pid_t command = 0;
	ASSERT_TRUE(WaitFor(
	    [&] {
		    std::ifstream file(pidFile);
		    return static_cast<bool>(file >> command) && command > 0;
	    },
	    kProcessDeadline));
	ASSERT_TRUE(Alive(command));

	ASSERT_EQ(run->Signal(SIGKILL), B_OK);
	int code = 0;
	ASSERT_EQ(run->Wait(InMilliseconds(kLongDeadline), &code), B_OK);
	EXPECT_EQ(code, 128 + SIGKILL);
	EXPECT_TRUE(WaitFor([&] { return !Alive(command); }, kProcessDeadline))
	    << "the command outlived its run";
	EXPECT_TRUE(WaitFor([&] { return !ServerRunsIn(fDataDirectory); }, kProcessDeadline))
	    << "the server outlived its run";
	// Nothing is left holding the directory.
	EXPECT_EQ(Run({}, "true", fBase + "/again.log"), 0) << Contents(fBase + "/again.log");
}

TEST_F(PgRunTest, InterruptStopsAGenerationAtOnce)
{
	std::string log = fBase + "/log";
	// Generating this many takes about a minute.
	std::string ran = fBase + "/ran";
	std::unique_ptr<PgProcess> run = Runner({"--alerts", "5000000"}, "touch " + ran, log);
	ASSERT_EQ(run->Start(), B_OK);
	ASSERT_TRUE(GenerationRuns()) << Contents(log);
	ASSERT_EQ(run->Signal(SIGINT), B_OK);
	int code = 0;
	// A watchdog generous for a loaded machine: the generation had a minute
	// to go.
	ASSERT_EQ(run->Wait(std::chrono::seconds(15), &code), B_OK) << "still generating";
	EXPECT_EQ(code, 128 + SIGINT);
	EXPECT_NE(Contents(log).find("interrupted"), std::string::npos) << Contents(log);
	EXPECT_FALSE(fs::exists(ran));
	EXPECT_FALSE(ServerRunsIn(fDataDirectory));
}

TEST_F(PgRunTest, RefusesBadArguments)
{
	for (const char* alerts : {"5", "20000000", "-100", "1e5", ""}) {
		SCOPED_TRACE(alerts);
		std::string log = fBase + "/bad.log";
		EXPECT_EQ(Run({"--alerts", alerts}, "true", log), 2);
		EXPECT_NE(Contents(log).find("usage:"), std::string::npos);
		fs::remove(log);
	}
	EXPECT_FALSE(fs::exists(fDataDirectory));
}

}  // namespace
