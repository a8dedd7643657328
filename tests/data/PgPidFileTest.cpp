// When the harness counts a server it started as up: its own postmaster.pid
// must name its process and port and say it takes connections, since a
// ping on the port is also answered by another server that took the port.

#include <gtest/gtest.h>

#include <string>

#include "PgPidFile.h"

namespace {

// A postmaster.pid as PostgreSQL 15 writes it: pid, data directory, start
// time, port, socket directory, listen address, shared memory key, status.
std::string PidFile(const std::string& pid, const std::string& port, const std::string& status)
{
	return pid + "\n/tmp/data\n1767467000\n" + port + "\n\n127.0.0.1\n  5432001      3\n" + status +
	       "\n";
}

struct PidFileCase
{
	const char* what;
	std::string text;
	bool ready;
};

TEST(PgPidFileTest, OnlyThisServerTakingConnectionsCounts)
{
	const PidFileCase cases[] = {
	    {"ready", PidFile("4242", "38551", "ready   "), true},
	    {"a hot standby", PidFile("4242", "38551", "standby "), true},
	    {"still starting", PidFile("4242", "38551", "starting"), false},
	    {"stopping", PidFile("4242", "38551", "stopping"), false},
	    {"another process", PidFile("4243", "38551", "ready   "), false},
	    {"another port", PidFile("4242", "38552", "ready   "), false},
	    {"written only in part", "4242\n/tmp/data\n1767467000\n38551\n", false},
	    {"empty", "", false},
	};
	for (const PidFileCase& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(PgPidFile::TextSaysReady(c.text, 4242, 38551), c.ready);
	}
}

TEST(PgPidFileTest, NoFileIsNoServer)
{
	EXPECT_FALSE(PgPidFile::SaysReady("/nonexistent/data", 4242, 38551));
}

}  // namespace
