/*
 * Starts real PostgreSQL servers through PgServer and checks them by SQL, by their processes and
 * by what they leave on disk. Each test declares its PgTestDirectory before its servers, so the
 * servers are destroyed first. A server given only a base directory is a scratch one, and its
 * directory goes at Stop(); one given a data directory keeps it for the next PgServer. The
 * parameterised test at the end leaves ownership to a helper process, ends it in several ways and
 * waits for server and directory to go.
 */
#include "PgServer.h"

#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "PgConnection.h"
#include "PgProcess.h"
#include "PgScratch.h"
#include "ServerProbes.h"
#include "support/PgTestDirectory.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

// Returns what follows "name:" in /proc/<pid>/status, leading tab included; for "Uid" that is four
// ids, such as "\t0\t0\t0\t0" for root. If the process is gone the file does not open, the loop
// does not run and the result is empty, as for an unknown field.
std::string StatusField(pid_t pid, const std::string& name)
{
	std::ifstream status("/proc/" + std::to_string(pid) + "/status");
	std::string line;
	while (std::getline(status, line)) {
		// The colon keeps a name from matching a longer field that begins with it.
		if (line.rfind(name + ":", 0) == 0)
			return line.substr(name.size() + 1);
	}
	return "";
}

// The empty first option leaves the data directory to PgServer, which makes a scratch one under
// base. Tests of a kept cluster do the reverse.
PgServer::Options InBase(const PgTestDirectory& base)
{
	return PgServer::Options{"", base.Path()};
}

}  // namespace

TEST(PgServerTest, StartsOnLoopbackAndLeavesNothingWhenStopped)
{
	PgTestDirectory base;
	PgServer server(InBase(base));
	ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
	EXPECT_GT(server.Port(), 0);
	EXPECT_TRUE(Answers(server.Port()));
	// Pid and directory are noted while the server runs, because the checks after Stop() need
	// them.
	pid_t pid = server.ServerProcess();
	std::string directory = server.DataDirectory();
	EXPECT_TRUE(fs::exists(directory + "/PG_VERSION"));

	PgConnection connection;
	ASSERT_EQ(connection.Open(server.ConnectionString("postgres")), B_OK) << connection.ErrorText();
	std::vector<PgConnection::Row> rows;
	ASSERT_EQ(connection.Query("SELECT current_setting('listen_addresses'), "
	                           "current_setting('unix_socket_directories'), "
	                           "current_setting('fsync'), current_setting('server_version_num')",
	                           &rows),
	          B_OK);
	// The version is compared with itself here, so this line tests only the first three settings;
	// the next one tests the major version.
	EXPECT_EQ(rows[0], (PgConnection::Row{"127.0.0.1", "", "off", rows[0][3]}));
	// server_version_num is the major version times 10000 plus the minor, so 150004 would give
	// "15".
	EXPECT_EQ(rows[0][3].substr(0, 2), "15");
	ASSERT_EQ(connection.Query("SELECT type, database, user_name, address, auth_method "
	                           "FROM pg_hba_file_rules",
	                           &rows),
	          B_OK);
	ASSERT_EQ(rows.size(), 1u);
	EXPECT_EQ(rows[0], (PgConnection::Row{"host", "{all}", "{all}", "127.0.0.1", "scram-sha-256"}));
	connection.Close();

	// Root's server runs as an unprivileged account.
	if (geteuid() == 0) {
		// In root's "\t0\t0\t0\t0" nothing but zeros and tabs is found and the result is npos; an
		// id such as 105 has a 1 to stop at. An empty field gives npos as well, so a vanished
		// process fails too.
		EXPECT_NE(StatusField(pid, "Uid").find_first_not_of("0\t "), std::string::npos);
	}

	ASSERT_EQ(server.Stop(), B_OK) << server.ErrorText();
	EXPECT_FALSE(ProcessExists(pid));
	// The data directory lies one level inside the scratch directory, so the parent has to be
	// gone, not only the cluster.
	EXPECT_FALSE(fs::exists(fs::path(directory).parent_path()));
	EXPECT_TRUE(fs::is_empty(base.Path()));
	EXPECT_FALSE(Answers(server.Port()));
	EXPECT_EQ(server.Stop(), B_OK);
}

TEST(PgServerTest, TwoServersRunSideBySide)
{
	PgTestDirectory base;
	PgServer first(InBase(base));
	PgServer second(InBase(base));
	ASSERT_EQ(first.Start(), B_OK) << first.ErrorText();
	// Both use one base, so the second start must not take the first server's directory for a
	// leftover.
	ASSERT_EQ(second.Start(), B_OK) << second.ErrorText();
	EXPECT_NE(first.Port(), second.Port());
	EXPECT_NE(first.DataDirectory(), second.DataDirectory());

	PgConnection a;
	PgConnection b;
	ASSERT_EQ(a.Open(first.ConnectionString("postgres")), B_OK);
	ASSERT_EQ(b.Open(second.ConnectionString("postgres")), B_OK);
	ASSERT_EQ(a.Execute("CREATE TABLE only_in_first (x INT)"), B_OK);
	std::string count;
	ASSERT_EQ(
	    b.QueryValue("SELECT count(*) FROM pg_tables WHERE tablename = 'only_in_first'", &count),
	    B_OK);
	// Had both ports led to one cluster, the table made through the other connection would be
	// counted here.
	EXPECT_EQ(count, "0");
	a.Close();

	// Stopping one leaves the other running.
	ASSERT_EQ(first.Stop(), B_OK);
	EXPECT_TRUE(Answers(second.Port()));
	// This session was opened before the first server stopped, so it must have survived that stop.
	EXPECT_EQ(b.QueryValue("SELECT 1", &count), B_OK);
}

TEST(PgServerTest, KeptClusterKeepsItsDataAcrossRestarts)
{
	PgTestDirectory base;
	std::string directory = base.Path() + "/kept/pgdata";
	{
		// The inner scope destroys this PgServer, so the next one has only the directory to go by.
		PgServer server(PgServer::Options{directory, ""});
		ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
		ASSERT_EQ(server.CreateDatabase("snort"), B_OK) << server.ErrorText();
		ASSERT_EQ(server.LoadSchema("snort"), B_OK) << server.ErrorText();
		ASSERT_EQ(server.Stop(), B_OK);
	}
	EXPECT_TRUE(fs::exists(directory + "/PG_VERSION"));
	PgServer again(PgServer::Options{directory, ""});
	ASSERT_EQ(again.Start(), B_OK) << again.ErrorText();
	PgConnection connection;
	ASSERT_EQ(connection.Open(again.ConnectionString("snort")), B_OK) << connection.ErrorText();
	std::string version;
	ASSERT_EQ(connection.QueryValue("SELECT vseq FROM schema", &version), B_OK);
	// The second run creates no database and loads no schema, so this value can only come from the
	// first.
	EXPECT_EQ(version, "107");
	connection.Close();
	ASSERT_EQ(again.Stop(), B_OK);
	EXPECT_TRUE(fs::exists(directory + "/PG_VERSION"));
}

TEST(PgServerTest, FailedStartReportsAndLeavesNothing)
{
	PgTestDirectory base;
	setenv("VANTAREL_PG_BINDIR", "/nonexistent/bin", 1);
	PgServer server(InBase(base));
	status_t status = server.Start();
	// Unset before any check, so that later tests in this process find the real programs again.
	unsetenv("VANTAREL_PG_BINDIR");
	EXPECT_NE(status, B_OK);
	EXPECT_NE(server.ErrorText().find("initdb failed"), std::string::npos) << server.ErrorText();
	EXPECT_FALSE(server.IsRunning());
	EXPECT_TRUE(fs::is_empty(base.Path()));
}

// A crash as the clients see it: had a fast shutdown's SIGINT followed the
// SIGQUIT, the postmaster would take it first and end the sessions as an
// administrator's command, releasing their locks in order.
TEST(PgServerTest, KillIsAnImmediateShutdownAlone)
{
	PgTestDirectory base;
	PgServer server(PgServer::Options{base.Path() + "/kept/pgdata", ""});
	ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
	// An open session gives the server someone to disconnect; without one, the absence of
	// "administrator command" from the log would prove nothing.
	PgConnection session;
	ASSERT_EQ(session.Open(server.ConnectionString("postgres")), B_OK) << session.ErrorText();
	pid_t pid = server.ServerProcess();

	ASSERT_EQ(server.Kill(), B_OK) << server.ErrorText();
	EXPECT_FALSE(ProcessExists(pid));
	std::ifstream file(server.PrivateDirectory() + "/" + PgServer::kLogFileName);
	std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	EXPECT_NE(log.find("received immediate shutdown request"), std::string::npos) << log;
	EXPECT_EQ(log.find("received fast shutdown request"), std::string::npos) << log;
	EXPECT_EQ(log.find("administrator command"), std::string::npos) << log;

	// An immediate shutdown writes no final checkpoint, so this start goes through crash recovery
	// on the same kept directory.
	ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
}

// The harness's own words alone would not say why; the server's log does.
TEST(PgServerTest, AServerThatEndsAtStartReportsItsLog)
{
	PgTestDirectory base;
	std::string directory = base.Path() + "/kept/pgdata";
	{
		PgServer server(PgServer::Options{directory, ""});
		ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
		ASSERT_EQ(server.Stop(), B_OK);
	}
	// A setting the server refuses: it ends with status 1 before it listens.
	std::ofstream(directory + "/postgresql.auto.conf", std::ios::app)
	    << "shared_buffers = 'plenty'\n";
	PgServer server(PgServer::Options{directory, ""});
	EXPECT_NE(server.Start(), B_OK);
	const std::string& error = server.ErrorText();
	// rfind at position 0 requires the harness's sentence to be the very first line; the server's
	// message may follow anywhere after it.
	EXPECT_EQ(error.rfind("postgres ended with status 1\n", 0), 0u) << error;
	EXPECT_NE(error.find("invalid value for parameter \"shared_buffers\": \"plenty\""),
	          std::string::npos)
	    << error;
	EXPECT_FALSE(server.IsRunning());
}

TEST(PgServerTest, StartRemovesWhatDeadHarnessesLeft)
{
	PgTestDirectory base;
	// Both names carry the scratch prefix, so the owner file, a pid and a start time, has to tell
	// the two apart.
	std::string stale = base.Path() + "/" + PgScratch::kPrefix + "stale1";
	std::string live = base.Path() + "/" + PgScratch::kPrefix + "live01";
	fs::create_directories(stale + "/data");
	fs::create_directories(live);
	// No process has pid 0x7fffffff; our own pid with a wrong start time is
	// an earlier process that had the same pid.
	std::ofstream(stale + "/owner") << "2147483647 1\n";
	std::ifstream stat("/proc/self/stat");
	std::string line;
	std::getline(stat, line);
	// The second field is the command name in parentheses and may itself hold spaces or a ')', so
	// reading starts after the last ')', at field 3.
	std::istringstream fields(line.substr(line.rfind(')') + 1));
	std::string startTime;
	// Each pass overwrites startTime; after 20 words it holds field 22, the process's start time.
	for (int number = 3; number <= 22; number++)
		fields >> startTime;
	std::ofstream(live + "/owner") << getpid() << ' ' << startTime << '\n';

	PgServer server(InBase(base));
	ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
	EXPECT_FALSE(fs::exists(stale));
	EXPECT_TRUE(fs::exists(live));
}

// One way for the helper to end: the mode is its argument, and the name becomes the last part of
// the test's name, so it must be unique and hold no spaces.
struct Ending
{
	const char* name;
	const char* mode;
	int signal;  // sent by the test; 0 when the helper ends itself
};

class PgServerEndingTest : public ::testing::TestWithParam<Ending>
{
};

TEST_P(PgServerEndingTest, OwnerDeathStopsServerAndRemovesItsDirectory)
{
	PgTestDirectory base;
	std::string output = base.Path() + "/helper.out";
	PgProcess helper({PG_CRASH_HELPER, GetParam().mode});
	helper.SetEnvironment("VANTAREL_PG_TMPDIR", base.Path());
	helper.SetOutputFile(output);
	ASSERT_EQ(helper.Start(), B_OK);

	unsigned port = 0;
	std::string scratch;
	pid_t server = 0;
	ASSERT_TRUE(WaitFor(
	    [&] {
		    // Each poll reads the file from its start. While it is missing or lacks one of the
		    // three values the read fails and the poll is repeated.
		    std::ifstream in(output);
		    return static_cast<bool>(in >> port >> scratch >> server);
	    },
	    kProcessDeadline))
	    << "the helper did not report a running server";
	EXPECT_TRUE(fs::exists(scratch));
	if (GetParam().signal != 0) {
		ASSERT_EQ(helper.Signal(GetParam().signal), B_OK);
	}
	int code = 0;
	ASSERT_EQ(helper.Wait(InMilliseconds(kProcessDeadline), &code), B_OK);
	EXPECT_NE(code, 0);

	// The cleanup follows the helper's end in its own time, so both results are polled for, not
	// checked once.
	EXPECT_TRUE(WaitFor([&] { return !ProcessExists(server); }, kProcessDeadline))
	    << "server still runs";
	EXPECT_TRUE(WaitFor([&] { return !fs::exists(scratch); }, kProcessDeadline))
	    << scratch << " is left";
	EXPECT_FALSE(Answers(static_cast<uint16>(port)));
}

// The last argument names the tests, as in
// Endings/PgServerEndingTest.OwnerDeathStopsServerAndRemovesItsDirectory/Killed.
INSTANTIATE_TEST_SUITE_P(
    Endings, PgServerEndingTest,
    ::testing::Values(Ending{"Killed", "wait", SIGKILL}, Ending{"Interrupted", "wait", SIGINT},
                      Ending{"Terminated", "wait", SIGTERM}, Ending{"Aborted", "abort", 0}),
    [](const ::testing::TestParamInfo<Ending>& ending) { return std::string(ending.param.name); });
