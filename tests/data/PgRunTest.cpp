// vantarel-pg-run, the front end of scripts/demo: the command sees the
// database through the PG variables, the server stops with the command, a
// kept database survives, and a second run on the same directory leaves
// the first alone.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PgProcess.h"

namespace fs = std::filesystem;

namespace {

const auto kRunTimeout = std::chrono::seconds(90);

std::string Contents(const std::string& path)
{
	std::ifstream file(path);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

class PgRunTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string pattern = (fs::temp_directory_path() / "pg-run-test.XXXXXX").string();
		fBase = mkdtemp(pattern.data());
		fs::permissions(fBase, fs::perms::all);
		fDataDirectory = fBase + "/cache/pgdata";
		// As root, a directory the server's account cannot reach would send
		// the run to the system-wide demo database; never touch that here.
		if (geteuid() == 0) {
			for (fs::path p = fs::path(fBase).parent_path(); p != p.root_path();
			     p = p.parent_path()) {
				if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none)
					GTEST_SKIP() << p << " is closed to the server's account";
			}
		}
	}
	void TearDown() override { fs::remove_all(fBase); }

	std::vector<std::string> Arguments(const std::vector<std::string>& options,
	                                   const std::string& script)
	{
		std::vector<std::string> arguments = {PG_RUN, "--data-dir", fDataDirectory};
		arguments.insert(arguments.end(), options.begin(), options.end());
		arguments.insert(arguments.end(), {"--", "/bin/sh", "-c", script});
		return arguments;
	}

	// Runs to the end and returns the exit status; output goes to log.
	int Run(const std::vector<std::string>& options, const std::string& script,
	        const std::string& log)
	{
		PgProcess run(Arguments(options, script));
		run.SetOutputFile(log);
		EXPECT_EQ(run.Start(), B_OK);
		int code = -1;
		EXPECT_EQ(run.Wait(kRunTimeout, &code), B_OK) << Contents(log);
		return code;
	}

	bool ServerRunsInDataDirectory() { return fs::exists(fDataDirectory + "/postmaster.pid"); }

	std::string fBase;
	std::string fDataDirectory;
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
	EXPECT_NE(seen.find("PGUSER=vantarel\n"), std::string::npos) << seen;
	EXPECT_NE(seen.find("\n150\n"), std::string::npos) << seen;
	EXPECT_FALSE(ServerRunsInDataDirectory());

	// The kept database comes back without being generated again.
	EXPECT_EQ(Run({}, "psql -Atc 'SELECT count(*) FROM event' > " + out, fBase + "/log2"), 0);
	EXPECT_EQ(Contents(out), "150\n");
	EXPECT_EQ(Contents(fBase + "/log2").find("generating"), std::string::npos);
}

TEST_F(PgRunTest, SecondRunSaysSoAndLeavesTheFirstAlone)
{
	std::string firstLog = fBase + "/first.log";
	PgProcess first(Arguments({"--alerts", "100"}, "sleep 60"));
	first.SetOutputFile(firstLog);
	ASSERT_EQ(first.Start(), B_OK);
	auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
	while (Contents(firstLog).find("is on 127.0.0.1") == std::string::npos) {
		ASSERT_LT(std::chrono::steady_clock::now(), deadline) << Contents(firstLog);
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}

	std::string secondLog = fBase + "/second.log";
	EXPECT_EQ(Run({}, "echo ran > " + fBase + "/second.out", secondLog), 1);
	EXPECT_NE(Contents(secondLog).find("already running"), std::string::npos);
	EXPECT_FALSE(fs::exists(fBase + "/second.out"));
	EXPECT_TRUE(ServerRunsInDataDirectory());

	// SIGTERM reaches the command, and the server stops with it.
	ASSERT_EQ(first.Signal(SIGTERM), B_OK);
	int code = 0;
	ASSERT_EQ(first.Wait(kRunTimeout, &code), B_OK);
	EXPECT_NE(code, 0);
	EXPECT_FALSE(ServerRunsInDataDirectory());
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
