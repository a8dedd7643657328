// A hot standby beside its primary: copied by pg_basebackup as the
// replicator, it replays the primary's changes, answers reads and refuses
// every write, the reader's rights reaching it with the rest of the
// catalog. Only the replicator, with its password and from the loopback
// address, may stream, and it may log in to no database. The standby goes
// away with its directory like any scratch server, also when its owner
// dies.

#include <libpq-fe.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgBaseBackup.h"
#include "PgConnection.h"
#include "PgProcess.h"
#include "PgServer.h"
#include "ServerProbes.h"
#include "support/PgTestDirectory.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

typedef PgConnection::Row Row;

const char* const kDatabase = "snort";

// Leaves exactly one event, sid 1 and cid 1. The counts in the tests build on it: 1 at first, 500
// after cids 2 to 500 are added, 2 after a single insert.
const char* const kRows = R"sql(
INSERT INTO signature (sig_id, sig_name, sig_class_id) VALUES (1, 'SCAN probe', 1);
INSERT INTO event (sid, cid, signature, timestamp) VALUES (1, 1, 1, now());
)sql";

// Gives two results: the owner as return value and the permission bits in mode, with the file type
// masked off so that it compares with values such as 0700. lstat looks at the path itself, not at
// the target of a link.
uid_t OwnerOf(const std::string& path, mode_t* mode)
{
	// Zeroed, so that a failed lstat, which is recorded but does not end the function, yields
	// owner 0 and mode 0 and not random values.
	struct stat status
	{
	};
	EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
	*mode = status.st_mode & 07777;
	return status.st_uid;
}

// Gives each test a running primary with one event in it, and a standby that is constructed but
// not started. Members are destroyed in reverse order: first the writer's session, then the
// standby, then its primary, and last the directory that holds them.
class PgStandbyTest : public ::testing::Test
{
protected:
	// The order counts: the schema needs the database, and the rights need the tables. All of it
	// precedes StartStandby(), so the base backup already carries it and the tests can read the
	// first event from the standby without waiting for replay.
	void SetUp() override
	{
		ASSERT_EQ(fPrimary.Start(), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.CreateDatabase(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.LoadSchema(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.GrantReading(kDatabase), B_OK) << fPrimary.ErrorText();
		Open(fWriter, fPrimary);
		ASSERT_EQ(fWriter.Execute(kRows), B_OK) << fWriter.ErrorText();
	}

	void StartStandby() { ASSERT_EQ(fStandby.Start(), B_OK) << fStandby.ErrorText(); }

	// Connects to kDatabase on either server. The default user is the superuser, so a refused
	// write on the standby cannot be put down to missing rights.
	static void Open(PgConnection& connection, const PgServer& server,
	                 const std::string& user = PgServer::kSuperUser)
	{
		ASSERT_EQ(connection.Open(server.ConnectionString(kDatabase, user)), B_OK)
		    << connection.ErrorText();
	}

	static std::string Value(PgConnection& connection, const std::string& sql)
	{
		std::string value;
		// A fatal assertion cannot be used in a function that returns a value, so a failed query
		// is recorded together with its SQL and the caller goes on.
		EXPECT_EQ(connection.QueryValue(sql, &value), B_OK) << sql << "\n"
		                                                    << connection.ErrorText();
		return value;
	}

	PgTestDirectory fBase{"pg-standby"};
	// The third option makes this primary accept standbys; without it the standby's Start() is
	// refused.
	PgServer fPrimary{PgServer::Options{"", fBase.Path(), true}};
	// Holds a pointer to fPrimary, which therefore has to be declared first and outlive it.
	PgServer fStandby{PgServer::Options{"", fBase.Path(), false, &fPrimary}};
	// The superuser's session on the primary, opened in SetUp() and used for the changes that the
	// standby has to replay.
	PgConnection fWriter;
};

TEST_F(PgStandbyTest, ReplaysThePrimarysChangesAndAnswersReads)
{
	StartStandby();
	ASSERT_TRUE(fStandby.IsStandby());
	PgConnection superuser;
	Open(superuser, fStandby);
	EXPECT_EQ(Value(superuser, "SELECT pg_is_in_recovery()"), "t");
	EXPECT_EQ(Value(superuser, "SELECT current_setting('hot_standby')"), "on");
	// The standby names the replicator's password file, never the password.
	std::string conninfo = Value(superuser, "SELECT current_setting('primary_conninfo')");
	EXPECT_NE(conninfo.find("user='vantarel_replicator'"), std::string::npos) << conninfo;
	// "passfile=" does not contain "password", so this check and the next do not contradict each
	// other.
	EXPECT_NE(conninfo.find("passfile="), std::string::npos) << conninfo;
	EXPECT_EQ(conninfo.find("password"), std::string::npos) << conninfo;
	// A hot standby can answer reads before its stream is up, so the primary's view of it is
	// polled.
	EXPECT_TRUE(WaitFor(
	    [&] {
		    return Value(fWriter,
		                 "SELECT count(*) FROM pg_stat_replication WHERE application_name = "
		                 "'vantarel_standby' AND state = 'streaming'") == "1";
	    },
	    kProcessDeadline))
	    << "the standby does not stream";

	PgConnection reader;
	Open(reader, fStandby, PgServer::kReaderUser);
	EXPECT_EQ(Value(reader, "SELECT count(*) FROM event"), "1");
	// The series adds 499 rows, cids 2 to 500, which with the first event makes 500.
	ASSERT_EQ(fWriter.Execute("INSERT INTO event (sid, cid, signature, timestamp) "
	                          "SELECT 1, n, 1, now() FROM generate_series(2, 500) AS n"),
	          B_OK)
	    << fWriter.ErrorText();
	// The insert can return before the standby has replayed it; without this wait the count below
	// could still be 1.
	ASSERT_EQ(fStandby.AwaitReplay(InMilliseconds(kProcessDeadline)), B_OK) << fStandby.ErrorText();
	EXPECT_EQ(Value(reader, "SELECT count(*) FROM event"), "500");
	// Still in recovery: replaying the changes has not turned the standby into a primary.
	EXPECT_EQ(Value(reader, "SELECT pg_is_in_recovery()"), "t");
}

TEST_F(PgStandbyTest, RefusesEveryWriteAndKeepsTheReadersRights)
{
	StartStandby();
	PgConnection reader;
	Open(reader, fStandby, PgServer::kReaderUser);
	// The rights came over with the catalog: SELECT on the dashboard's
	// tables, nothing to write or create.
	std::vector<Row> rights;
	ASSERT_EQ(reader.Query("SELECT has_table_privilege('event', 'SELECT'), "
	                       "has_table_privilege('event', 'INSERT'), "
	                       "has_table_privilege('event', 'DELETE'), "
	                       "has_database_privilege(current_database(), 'TEMP'), "
	                       "has_schema_privilege('public', 'CREATE'), rolsuper, rolreplication "
	                       "FROM pg_roles WHERE rolname = current_user",
	                       &rights),
	          B_OK)
	    << reader.ErrorText();
	ASSERT_EQ(rights.size(), 1u);
	// Only SELECT is granted. PostgreSQL lets everyone create temporary tables in a new database
	// by default, so the fourth value shows that this right was taken away.
	EXPECT_EQ(rights[0], (Row{"t", "f", "f", "f", "f", "f", "f"}));

	struct Write
	{
		const char* who;
		const char* sql;
	};
	// The reader lacks the rights for these writes anyway, but the superuser lacks none, so there
	// only the standby's own state can refuse. Switching default_transaction_read_only off must
	// not help, since transactions during recovery are read-only whatever it says.
	const Write writes[] = {
	    {"reader", "INSERT INTO event VALUES (1, 9, 1, now())"},
	    {"reader", "SET default_transaction_read_only = off; DELETE FROM event"},
	    {"reader", "CREATE TEMP TABLE scratch (x INT)"},
	    {"superuser", "INSERT INTO event VALUES (1, 9, 1, now())"},
	    {"superuser", "SET default_transaction_read_only = off; UPDATE event SET signature = 2"},
	    {"superuser", "CREATE TABLE more (x INT)"},
	};
	PgConnection superuser;
	Open(superuser, fStandby);
	for (const Write& write : writes) {
		SCOPED_TRACE(std::string(write.who) + ": " + write.sql);
		// Comparing with a std::string compares the text; two plain char pointers would be
		// compared by address.
		PgConnection& connection = write.who == std::string("reader") ? reader : superuser;
		EXPECT_NE(connection.Execute(write.sql), B_OK);
		// The refusal must name the read-only state, also for the reader, whose missing rights
		// would give another message.
		EXPECT_NE(connection.ErrorText().find("read-only transaction"), std::string::npos)
		    << connection.ErrorText();
		// Several attempts share each session, so the setting goes back to its default whatever
		// became of the SET. It also shows that the session still works after the error.
		ASSERT_EQ(connection.Execute("RESET default_transaction_read_only"), B_OK);
	}
	// An INSERT that got through would make this 2, and the DELETE would make it 0.
	EXPECT_EQ(Value(superuser, "SELECT count(*) FROM event"), "1");
}

TEST_F(PgStandbyTest, OnlyTheReplicatorWithItsPasswordStreams)
{
	StartStandby();
	// The first matching line decides. "all" does not cover replication connections, so a
	// replicator who asks for a database passes the first line and is rejected by the second,
	// before the third could let it in. Anyone else who asks for replication matches none of the
	// three.
	std::vector<Row> expected = {
	    {"host", "{replication}", "{vantarel_replicator}", "127.0.0.1", "scram-sha-256"},
	    {"host", "{all}", "{vantarel_replicator}", "127.0.0.1", "reject"},
	    {"host", "{all}", "{all}", "127.0.0.1", "scram-sha-256"},
	};
	for (PgServer* server : {&fPrimary, &fStandby}) {
		SCOPED_TRACE(server->IsStandby() ? "standby" : "primary");
		PgConnection superuser;
		Open(superuser, *server);
		std::vector<Row> rules;
		ASSERT_EQ(superuser.Query("SELECT type, database, user_name, address, auth_method "
		                          "FROM pg_hba_file_rules ORDER BY line_number",
		                          &rules),
		          B_OK);
		EXPECT_EQ(rules, expected);
	}

	// Written out by hand, so that each attempt can choose its own user, password and replication
	// mode. The trailing space separates what is appended.
	std::string at = "host=127.0.0.1 port=" + std::to_string(fPrimary.Port()) +
	                 " connect_timeout=5 dbname=postgres ";
	struct Attempt
	{
		const char* what;
		std::string conninfo;
		const char* refusal;  // nullptr: it gets in
	};
	// The path /nonexistent keeps libpq from falling back to the password file in the caller's
	// home directory, which might hold a matching entry.
	const Attempt attempts[] = {
	    {"the reader",
	     at + "replication=true user=vantarel_reader passfile=" + fPrimary.ReaderPasswordFile(),
	     "no pg_hba.conf entry for replication connection"},
	    {"the owner",
	     at + "replication=true user=vantarel_owner passfile=" + fPrimary.PasswordFile(),
	     "no pg_hba.conf entry for replication connection"},
	    {"the replicator without a password",
	     at + "replication=true user=vantarel_replicator passfile=/nonexistent", "password"},
	    {"the replicator with a wrong one",
	     at + "replication=true user=vantarel_replicator password=wrong passfile=/nonexistent",
	     "password authentication failed"},
	    {"the replicator into a database",
	     at + "user=vantarel_replicator passfile=" + fPrimary.PasswordFile(),
	     "pg_hba.conf rejects connection"},
	    {"the replicator streaming",
	     at + "replication=true user=vantarel_replicator passfile=" + fPrimary.PasswordFile(),
	     nullptr},
	};
	for (const Attempt& attempt : attempts) {
		SCOPED_TRACE(attempt.what);
		PgConnection connection;
		status_t status = connection.Open(attempt.conninfo);
		if (attempt.refusal == nullptr) {
			ASSERT_EQ(status, B_OK) << connection.ErrorText();
			// IDENTIFY_SYSTEM belongs to the replication protocol and is a syntax error in an
			// ordinary session, so its success shows that this really is a replication connection.
			EXPECT_EQ(connection.Execute("IDENTIFY_SYSTEM"), B_OK) << connection.ErrorText();
		} else {
			EXPECT_NE(status, B_OK);
			EXPECT_NE(connection.ErrorText().find(attempt.refusal), std::string::npos)
			    << connection.ErrorText();
		}
	}
}

TEST_F(PgStandbyTest, ItsFilesAreTheAccountsAndTheCallersAlone)
{
	StartStandby();
	std::string replication =
	    fStandby.PrivateDirectory() + "/" + PgBaseBackup::kReplicationDirectory;
	mode_t mode = 0;
	// The owner of the data directory stands for the server's account, and the replication files
	// are compared with it.
	uid_t server = OwnerOf(fStandby.DataDirectory(), &mode);
	EXPECT_EQ(mode, 0700u);
	EXPECT_EQ(OwnerOf(replication, &mode), server);
	EXPECT_EQ(mode, 0700u);
	// libpq ignores a password file that group or others can access, so with a wider mode the
	// standby could not log in to its primary.
	EXPECT_EQ(OwnerOf(replication + "/pgpass", &mode), server);
	EXPECT_EQ(mode, 0600u);
	// These two are read by the clients, here this process, so they belong to the caller and not
	// to the server's account.
	for (const std::string& file : {fStandby.PasswordFile(), fStandby.ReaderPasswordFile()}) {
		EXPECT_EQ(OwnerOf(file, &mode), geteuid()) << file;
		EXPECT_EQ(mode, 0600u) << file;
	}
	// Root's standby runs as the unprivileged account, like its primary.
	if (geteuid() == 0) {
		EXPECT_NE(server, 0u);
		// The owner of /proc/<pid> is the user the process runs as. The mode is not of interest
		// here.
		EXPECT_EQ(OwnerOf("/proc/" + std::to_string(fStandby.ServerProcess()), &mode), server);
	}

	// One reader's file reaches both servers, as a host list needs.
	for (uint16 port : {fPrimary.Port(), fStandby.Port()}) {
		SCOPED_TRACE(port);
		PgConnection reader;
		EXPECT_EQ(reader.Open("host=127.0.0.1 port=" + std::to_string(port) +
		                      " user=vantarel_reader dbname=snort passfile=" +
		                      fStandby.ReaderPasswordFile()),
		          B_OK)
		    << reader.ErrorText();
	}
}

TEST_F(PgStandbyTest, StoppingTheStandbyLeavesThePrimaryAndNothingElse)
{
	StartStandby();
	pid_t pid = fStandby.ServerProcess();
	std::string directory = fStandby.PrivateDirectory();
	uint16 port = fStandby.Port();
	ASSERT_EQ(fStandby.Stop(), B_OK) << fStandby.ErrorText();
	EXPECT_FALSE(ProcessExists(pid));
	EXPECT_FALSE(fs::exists(directory));
	EXPECT_FALSE(Answers(port));
	// This session dates from before the standby was started and must not notice that it has gone.
	// The new row is the second event, which the next standby has to show.
	EXPECT_EQ(fWriter.Execute("INSERT INTO event VALUES (1, 2, 1, now())"), B_OK)
	    << fWriter.ErrorText();
	// With no standby running there is no replay to await, and the call must say so and not report
	// success.
	EXPECT_EQ(fStandby.AwaitReplay(InMilliseconds(kProcessDeadline)), B_NO_INIT);

	// A new standby copies what the primary holds now.
	StartStandby();
	PgConnection reader;
	Open(reader, fStandby, PgServer::kReaderUser);
	// One event from SetUp() and one written while no standby ran.
	EXPECT_EQ(Value(reader, "SELECT count(*) FROM event"), "2");
}

TEST_F(PgStandbyTest, NeedsAPrimaryThatAcceptsStandbys)
{
	PgServer plain(PgServer::Options{"", fBase.Path()});
	ASSERT_EQ(plain.Start(), B_OK) << plain.ErrorText();
	// Counted once the plain server is up, so the directories of both running servers are
	// included. Each refused Start() below has to leave the number as it was.
	size_t before = std::distance(fs::directory_iterator(fBase.Path()), fs::directory_iterator());
	struct Case
	{
		const char* what;
		PgServer::Options options;
		const char* error;
	};
	// Each case has one thing wrong: the first has a scratch directory but the wrong primary, the
	// second the right primary but a data directory to keep.
	const Case cases[] = {
	    {"a primary without standbys", PgServer::Options{"", fBase.Path(), false, &plain},
	     "does not accept standbys"},
	    {"a kept standby", PgServer::Options{fBase.Path() + "/kept/pgdata", "", false, &fPrimary},
	     "always a scratch cluster"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		PgServer standby(c.options);
		EXPECT_NE(standby.Start(), B_OK);
		EXPECT_NE(standby.ErrorText().find(c.error), std::string::npos) << standby.ErrorText();
		EXPECT_FALSE(standby.IsRunning());
		EXPECT_EQ(std::distance(fs::directory_iterator(fBase.Path()), fs::directory_iterator()),
		          before);
	}
	// Without the replication rules nobody streams from it, the replicator
	// included.
	PgConnection connection;
	// Without a matching rule the server refuses before it asks for a password, so it does not
	// matter that the password file belongs to another primary.
	EXPECT_NE(connection.Open("host=127.0.0.1 port=" + std::to_string(plain.Port()) +
	                          " replication=true user=vantarel_replicator dbname=postgres "
	                          "passfile=" +
	                          fPrimary.PasswordFile()),
	          B_OK);
	EXPECT_NE(connection.ErrorText().find("no pg_hba.conf entry for replication connection"),
	          std::string::npos)
	    << connection.ErrorText();
}

// The owner of both servers dies without stopping them: the guards stop
// both and remove both directories.
TEST(PgStandbyEndingTest, OwnerDeathStopsBothServers)
{
	PgTestDirectory base{"pg-standby-ending"};
	std::string output = base.Path() + "/helper.out";
	// The extra argument makes the helper start two servers and report six values in place of
	// three.
	PgProcess helper({PG_CRASH_HELPER, "wait", "standby"});
	helper.SetEnvironment("VANTAREL_PG_TMPDIR", base.Path());
	helper.SetOutputFile(output);
	ASSERT_EQ(helper.Start(), B_OK);

	struct Server
	{
		unsigned port = 0;
		std::string scratch;
		pid_t pid = 0;
	} servers[2];
	ASSERT_TRUE(WaitFor(
	    [&] {
		    // The read succeeds only when all six values are there; until then the next poll
		    // starts again from the top of the file.
		    std::ifstream in(output);
		    return static_cast<bool>(in >> servers[0].port >> servers[0].scratch >>
		                             servers[0].pid >> servers[1].port >> servers[1].scratch >>
		                             servers[1].pid);
	    },
	    kProcessDeadline))
	    << "the helper did not report two running servers";
	// SIGKILL cannot be caught, so the helper has no chance to stop either server itself.
	ASSERT_EQ(helper.Signal(SIGKILL), B_OK);
	int code = 0;
	ASSERT_EQ(helper.Wait(InMilliseconds(kProcessDeadline), &code), B_OK);

	// Each server is waited for in turn, so it does not matter which of the two goes first.
	for (const Server& server : servers) {
		SCOPED_TRACE(server.scratch);
		EXPECT_TRUE(WaitFor([&] { return !ProcessExists(server.pid); }, kProcessDeadline))
		    << "server still runs";
		EXPECT_TRUE(WaitFor([&] { return !fs::exists(server.scratch); }, kProcessDeadline))
		    << "directory left";
		EXPECT_FALSE(Answers(static_cast<uint16>(server.port)));
	}
}

}  // namespace
