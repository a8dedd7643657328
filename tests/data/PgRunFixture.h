#ifndef _PG_RUN_FIXTURE_H
#define _PG_RUN_FIXTURE_H

// A fixture for tests of vantarel-pg-run, the front end of scripts/demo:
// a temporary directory with the kept cluster's place in it, and runs of the
// program with a shell script as the command. Run as root, the system-wide
// fallback directory is moved below the temporary directory too, so the
// tests never touch the real demo database. A run can be given a limit on
// the size of the files it writes, which is how a full disk looks to
// initdb and the server (they get EFBIG where they would get ENOSPC), and
// a test can watch the server of a run that has not finished.
//
// Owner: GoogleTest. Thread: the test's.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgConnection.h"
#include "PgProcess.h"
#include "PgServer.h"
#include "support/PgTestDirectory.h"
#include "support/WaitFor.h"

class PgRunFixture : public ::testing::Test
{
protected:
	static std::string Contents(const std::string& path)
	{
		std::ifstream file(path);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	void SetUp() override
	{
		fBase = fDirectory.Path();
		fDataDirectory = fBase + "/cache/pgdata";
		fFallback = fBase + "/system/pgdata";
		if (geteuid() == 0) {
			for (std::filesystem::path p = std::filesystem::path(fBase).parent_path();
			     p != p.root_path(); p = p.parent_path()) {
				if ((std::filesystem::status(p).permissions() &
				     std::filesystem::perms::others_exec) == std::filesystem::perms::none)
					GTEST_SKIP() << p << " is closed to the server's account";
			}
		}
	}

	// A run of the program on dataDirectory that logs to log, not started.
	std::unique_ptr<PgProcess> Runner(const std::vector<std::string>& options,
	                                  const std::string& script, const std::string& log,
	                                  const std::string& dataDirectory = "")
	{
		std::vector<std::string> arguments;
		if (fFileSizeLimit > 0)
			arguments = {"prlimit", "--fsize=" + std::to_string(fFileSizeLimit), "--"};
		arguments.insert(arguments.end(), {PG_RUN, "--data-dir",
		                                   dataDirectory.empty() ? fDataDirectory : dataDirectory});
		arguments.insert(arguments.end(), options.begin(), options.end());
		arguments.insert(arguments.end(), {"--", "/bin/sh", "-c", script});
		auto run = std::make_unique<PgProcess>(arguments);
		run->SetOutputFile(log);
		run->SetEnvironment("VANTAREL_DEMO_FALLBACK_DIR", fFallback);
		return run;
	}

	// Runs to the end and returns the exit status.
	int Run(const std::vector<std::string>& options, const std::string& script,
	        const std::string& log)
	{
		std::unique_ptr<PgProcess> run = Runner(options, script, log);
		EXPECT_EQ(run->Start(), B_OK);
		int code = -1;
		EXPECT_EQ(run->Wait(InMilliseconds(kLongDeadline), &code), B_OK) << Contents(log);
		return code;
	}

	// Waits until log says that the command runs.
	static bool CommandRuns(const std::string& log)
	{
		return WaitFor([&] { return Contents(log).find("is on 127.0.0.1") != std::string::npos; },
		               kLongDeadline);
	}

	static bool ServerRunsIn(const std::string& dataDirectory)
	{
		return std::filesystem::exists(dataDirectory + "/postmaster.pid");
	}

	// Waits until the server of a run on the kept cluster is generating
	// alerts: the generator's statement is active on it.
	bool GenerationRuns()
	{
		PgConnection server;
		return WaitFor(
		    [&] {
			    std::string active;
			    return (server.IsOpen() || _OpenRunningServer(&server)) &&
			           server.QueryValue(
			               "SELECT count(*) FROM pg_stat_activity "
			               "WHERE state = 'active' AND pid <> pg_backend_pid() "
			               "AND query LIKE '%vantarel_generate(%'",
			               &active) == B_OK &&
			           active == "1";
		    },
		    kLongDeadline);
	}

	PgTestDirectory fDirectory{"pg-run-test"};
	std::string fBase;
	std::string fDataDirectory;
	std::string fFallback;
	// Above zero: no file that a run writes may grow past this many bytes.
	long fFileSizeLimit = 0;

private:
	// Connects as the superuser to the server running in the kept cluster,
	// through the port in its postmaster.pid and the run's password file.
	bool _OpenRunningServer(PgConnection* connection)
	{
		std::ifstream pidFile(fDataDirectory + "/postmaster.pid");
		std::string port;
		for (int line = 1; line <= kPortLine; line++) {
			if (!std::getline(pidFile, port))
				return false;
		}
		if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos)
			return false;
		std::string passwords =
		    std::filesystem::path(fDataDirectory).parent_path() / PgServer::kPasswordFileName;
		return connection->Open("host=127.0.0.1 connect_timeout=5 dbname=postgres port=" + port +
		                        " user=" + PgServer::kSuperUser +
		                        " passfile=" + PgConnection::QuotedValue(passwords)) == B_OK;
	}

	// postmaster.pid's line that holds the port.
	static constexpr int kPortLine = 4;
};

#endif  // _PG_RUN_FIXTURE_H
