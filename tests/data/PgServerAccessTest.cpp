// Who gets into a harness server and what root writes for it: only those
// who hold a password get in, the passwords stay in private files, a kept
// cluster keeps its superuser's password (or gets a new one when the file is
// lost), root never writes through a symlink planted in the server's
// directories, and harnesses starting side by side create the server's
// account once.

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgAccount.h"
#include "PgConnection.h"
#include "PgPasswordFile.h"
#include "PgProcess.h"
#include "PgServer.h"
#include "support/Deadlines.h"
#include "support/PgTestDirectory.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& path)
{
	std::ifstream file(path);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// "" when conninfo connects, else why not.
std::string RefusalOf(const std::string& conninfo)
{
	PgConnection connection;
	return connection.Open(conninfo) == B_OK ? "" : connection.ErrorText();
}

std::string SuperUserPassword(const PgServer& server)
{
	std::string password;
	EXPECT_TRUE(
	    PgPasswordFile::Find(Contents(server.PasswordFile()), PgServer::kSuperUser, &password));
	return password;
}

TEST(PgServerAccessTest, OnlyAPasswordLetsAnyoneIn)
{
	PgTestDirectory base;
	PgServer server(PgServer::Options{"", base.Path()});
	ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
	std::string at = "host=127.0.0.1 port=" + std::to_string(server.Port()) +
	                 " dbname=postgres connect_timeout=5 ";
	struct Attempt
	{
		const char* what;
		std::string conninfo;
	};
	const Attempt attempts[] = {
	    {"superuser without a password", at + "user=vantarel passfile=/nonexistent"},
	    {"superuser with a wrong one", at + "user=vantarel password=wrong passfile=/nonexistent"},
	    {"superuser with the reader's file",
	     at + "user=vantarel passfile=" + server.ReaderPasswordFile()},
	    {"reader without a password", at + "user=vantarel_reader passfile=/nonexistent"},
	    {"owner with the reader's file",
	     at + "user=vantarel_owner passfile=" + server.ReaderPasswordFile()},
	    {"postgres with a guess", at + "user=postgres password=postgres passfile=/nonexistent"},
	};
	for (const Attempt& attempt : attempts) {
		SCOPED_TRACE(attempt.what);
		std::string refusal = RefusalOf(attempt.conninfo);
		EXPECT_NE(refusal.find("password"), std::string::npos) << refusal;
	}
	for (const char* user : {PgServer::kSuperUser, PgServer::kOwnerUser, PgServer::kReaderUser}) {
		SCOPED_TRACE(user);
		EXPECT_EQ(RefusalOf(server.ConnectionString("postgres", user)), "");
	}

	// The password files are the caller's alone; the reader's holds nothing else.
	for (const std::string& file : {server.PasswordFile(), server.ReaderPasswordFile()}) {
		SCOPED_TRACE(file);
		struct stat status;
		ASSERT_EQ(lstat(file.c_str(), &status), 0);
		EXPECT_TRUE(S_ISREG(status.st_mode));
		EXPECT_EQ(status.st_mode & 07777, 0600u);
		EXPECT_EQ(status.st_uid, geteuid());
		EXPECT_EQ(fs::path(file).parent_path(), server.PrivateDirectory());
	}
	std::string reader = Contents(server.ReaderPasswordFile());
	std::string found;
	EXPECT_FALSE(PgPasswordFile::Find(reader, PgServer::kSuperUser, &found));
	EXPECT_FALSE(PgPasswordFile::Find(reader, PgServer::kOwnerUser, &found));
	EXPECT_TRUE(PgPasswordFile::Find(reader, PgServer::kReaderUser, &found));

	PgServer::Environment expected = {{"PGHOST", "127.0.0.1"},
	                                  {"PGPORT", std::to_string(server.Port())},
	                                  {"PGUSER", "vantarel_reader"},
	                                  {"PGPASSFILE", server.ReaderPasswordFile()},
	                                  {"PGDATABASE", "snort"}};
	EXPECT_EQ(server.ReaderEnvironment("snort"), expected);
}

// What another local account can do: it runs psql against the server, with
// each password file the server has and without one, and tries to run a
// program on the server.
TEST(PgServerAccessTest, AnotherLocalAccountGetsNothing)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "needs root to act as another account";
	PgAccount other("nobody");
	if (other.Resolve() != B_OK)
		GTEST_SKIP() << "no account \"nobody\" here";
	PgTestDirectory base;
	PgServer server(PgServer::Options{"", base.Path()});
	ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
	std::string marker = base.Path() + "/ran";
	for (const std::string& file :
	     {server.PasswordFile(), server.ReaderPasswordFile(), std::string("/nonexistent")}) {
		for (const char* user : {PgServer::kSuperUser, PgServer::kReaderUser}) {
			SCOPED_TRACE(file + " as " + user);
			std::string log = base.Path() + "/psql.log";
			PgProcess psql({"psql", "-w", "-h", "127.0.0.1", "-p", std::to_string(server.Port()),
			                "-U", user, "-d", "postgres", "-Atc",
			                "COPY (SELECT 1) TO PROGRAM 'touch " + marker + "'"});
			psql.SetAccount(&other);
			psql.SetEnvironment("PGPASSFILE", file);
			psql.SetEnvironment("HOME", "/nonexistent");
			psql.UnsetEnvironment("PGPASSWORD");
			psql.SetOutputFile(log);
			ASSERT_EQ(psql.Start(), B_OK);
			int code = 0;
			ASSERT_EQ(psql.Wait(InMilliseconds(kProcessDeadline), &code), B_OK);
			EXPECT_NE(code, 0);
			EXPECT_NE(Contents(log).find("password"), std::string::npos) << Contents(log);
			fs::remove(log);
		}
	}
	EXPECT_FALSE(fs::exists(marker));
}

TEST(PgServerAccessTest, KeptClusterKeepsItsPasswordOrGetsANewOne)
{
	PgTestDirectory base;
	PgServer::Options kept{base.Path() + "/kept/pgdata", ""};
	std::string first;
	std::string oldConninfo;
	{
		PgServer server(kept);
		ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
		first = SuperUserPassword(server);
		ASSERT_EQ(server.Stop(), B_OK);
	}
	{
		PgServer again(kept);
		ASSERT_EQ(again.Start(), B_OK) << again.ErrorText();
		EXPECT_EQ(SuperUserPassword(again), first);
		EXPECT_EQ(RefusalOf(again.ConnectionString("postgres")), "");
		ASSERT_EQ(again.Stop(), B_OK);
	}
	// A cluster whose password file is gone (or that never had one) gets a
	// new password, and the old one no longer works.
	fs::remove(base.Path() + "/kept/" + PgServer::kPasswordFileName);
	PgServer renewed(kept);
	ASSERT_EQ(renewed.Start(), B_OK) << renewed.ErrorText();
	std::string second = SuperUserPassword(renewed);
	EXPECT_NE(second, first);
	EXPECT_EQ(RefusalOf(renewed.ConnectionString("postgres")), "");
	std::string old = "host=127.0.0.1 port=" + std::to_string(renewed.Port()) +
	                  " dbname=postgres user=vantarel passfile=/nonexistent password=" + first;
	EXPECT_NE(RefusalOf(old).find("password authentication failed"), std::string::npos);
}

struct Planted
{
	const char* name;
	// Where the symlink goes, below the kept cluster's private directory.
	const char* path;
};

class PgPlantedSymlinkTest : public ::testing::TestWithParam<Planted>
{
};

// A symlink where the server's files go makes the start fail, and the file
// it points to (root's own, when run as root) stays as it was.
TEST_P(PgPlantedSymlinkTest, IsRefusedAndItsTargetUntouched)
{
	PgTestDirectory base;
	PgServer::Options kept{base.Path() + "/kept/pgdata", ""};
	{
		PgServer server(kept);
		ASSERT_EQ(server.Start(), B_OK) << server.ErrorText();
		ASSERT_EQ(server.Stop(), B_OK);
	}
	std::string target = base.Path() + "/precious";
	std::ofstream(target) << "untouched\n";
	fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
	std::string planted = base.Path() + "/kept/" + GetParam().path;
	ASSERT_TRUE(fs::exists(planted)) << planted;
	fs::remove(planted);
	fs::create_symlink(target, planted);

	PgServer server(kept);
	EXPECT_NE(server.Start(), B_OK);
	EXPECT_NE(server.ErrorText().find("symlink"), std::string::npos) << server.ErrorText();
	EXPECT_NE(server.ErrorText().find(fs::path(planted).filename().string()), std::string::npos);
	EXPECT_FALSE(server.IsRunning());
	EXPECT_EQ(Contents(target), "untouched\n");
	struct stat status;
	ASSERT_EQ(stat(target.c_str(), &status), 0);
	EXPECT_EQ(status.st_uid, geteuid());
	EXPECT_EQ(status.st_mode & 07777, 0600u);
	EXPECT_TRUE(fs::is_symlink(planted));
}

INSTANTIATE_TEST_SUITE_P(Files, PgPlantedSymlinkTest,
                         ::testing::Values(Planted{"AccessRules", "pgdata/pg_hba.conf"},
                                           Planted{"ServerLog", "server.log"},
                                           Planted{"PasswordFile", "pgpass"}),
                         [](const ::testing::TestParamInfo<Planted>& planted) {
	                         return std::string(planted.param.name);
                         });

TEST(PgServerAccessTest, RootRefusesAPlaceOthersCanWrite)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "only root's files need a place closed to others";
	PgTestDirectory base;
	std::string open = base.Path() + "/open";
	fs::create_directory(open);
	fs::permissions(open, fs::perms::all);
	for (PgServer::Options options :
	     {PgServer::Options{"", open}, PgServer::Options{open + "/kept/pgdata", ""}}) {
		PgServer server(options);
		EXPECT_NE(server.Start(), B_OK);
		EXPECT_NE(server.ErrorText().find("not a safe place"), std::string::npos)
		    << server.ErrorText();
	}
	EXPECT_TRUE(fs::is_empty(open));
}

// A kept cluster right inside a shared directory such as /tmp: the
// directory is refused and keeps its mode.
TEST(PgServerAccessTest, RefusesASharedDirectoryAndLeavesItsMode)
{
	PgTestDirectory base;
	std::string shared = base.Path() + "/shared";
	fs::create_directory(shared);
	fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
	PgServer server(PgServer::Options{shared + "/pgdata", ""});
	EXPECT_NE(server.Start(), B_OK);
	EXPECT_NE(server.ErrorText().find("open to other users' writes"), std::string::npos)
	    << server.ErrorText();
	EXPECT_EQ(fs::status(shared).permissions(), fs::perms::all | fs::perms::sticky_bit);
	EXPECT_TRUE(fs::is_empty(shared));
}

// Harnesses that start side by side on a machine without the server's
// account all get the same account, from one creation. useradd checks for
// the name before it locks /etc/passwd, so two of them at once both add the
// account and the second replaces the first with a new uid: a harness that
// had the first uid then ran a server that could not look itself up. The
// account here is one of the test's own, removed afterwards, so the
// harnesses of other tests running meanwhile are not disturbed.
TEST(PgServerAccessTest, HarnessesStartingTogetherCreateTheAccountOnce)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "only root creates the server's account";
	std::string name = "vtpg-test-" + std::to_string(getpid());
	ASSERT_EQ(getpwnam(name.c_str()), nullptr) << name << " is left from an earlier run";
	const int kHarnesses = 8;
	int ends[2];
	ASSERT_EQ(pipe(ends), 0);
	std::vector<pid_t> children;
	for (int i = 0; i < kHarnesses; i++) {
		pid_t child = fork();
		if (child == 0) {
			close(ends[0]);
			PgAccount account(name);
			bool complete = account.Resolve() == B_OK;
			passwd* byUid = complete ? getpwuid(account.Uid()) : nullptr;
			complete = complete && byUid != nullptr && name == byUid->pw_name;
			uid_t uid = complete ? account.Uid() : 0;
			_exit(write(ends[1], &uid, sizeof(uid)) == sizeof(uid) ? 0 : 1);
		}
		children.push_back(child);
	}
	close(ends[1]);
	std::vector<uid_t> uids;
	uid_t uid = 0;
	while (read(ends[0], &uid, sizeof(uid)) == sizeof(uid))
		uids.push_back(uid);
	close(ends[0]);
	for (pid_t child : children) {
		int status = 0;
		waitpid(child, &status, 0);
	}
	passwd* created = getpwnam(name.c_str());
	uid_t expected = created != nullptr ? created->pw_uid : 0;
	EXPECT_EQ(PgProcess::Run({"/usr/sbin/userdel", name}, nullptr, "/dev/null"), B_OK);

	ASSERT_NE(created, nullptr);
	EXPECT_NE(expected, 0u);
	EXPECT_EQ(uids, std::vector<uid_t>(kHarnesses, expected));
}

}  // namespace
