// The reader, the role the program connects as: it reads the tables the
// dashboard queries and can do nothing else, not even with its read-only
// default switched off; a child process reaches it through the variables
// the harness hands out.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgDatabaseTest.h"
#include "PgProcess.h"
#include "support/Deadlines.h"
#include "support/PgTestDirectory.h"

namespace {

class PgReaderTest : public PgDatabaseTest
{
protected:
	void SetUp() override
	{
		// The base class goes first, since the reader's connection string needs its database. The
		// 300 is the event count the psql test reads back.
		PgDatabaseTest::SetUp();
		UseGenerated(1, 300);
		ASSERT_EQ(fReader.Open(ReaderConnectionString()), B_OK) << fReader.ErrorText();
	}

	PgConnection fReader;
};

TEST_F(PgReaderTest, ReadsTheDashboardsTables)
{
	for (const char* table : {"event", "signature", "iphdr", "tcphdr", "udphdr", "icmphdr"}) {
		SCOPED_TRACE(table);
		std::string count;
		ASSERT_EQ(fReader.QueryValue(std::string("SELECT count(*) FROM ") + table, &count), B_OK)
		    << fReader.ErrorText();
		// Value is the base class's and does not go through fReader, so rows hidden from the
		// reader alone would show as a difference.
		EXPECT_EQ(count, Value(std::string("SELECT count(*) FROM ") + table));
	}
	// Without this the counts would match just as well if the connection had logged in as another
	// role.
	std::string user;
	ASSERT_EQ(fReader.QueryValue("SELECT current_user", &user), B_OK);
	EXPECT_EQ(user, ReaderUser());
}

TEST_F(PgReaderTest, CannotWriteOrReachBeyondItsTables)
{
	std::string before = Value("SELECT count(*) FROM event");
	// First the seat belt, then the rights behind it.
	ASSERT_NE(fReader.Execute("DELETE FROM event"), B_OK);
	EXPECT_NE(fReader.ErrorText().find("read-only transaction"), std::string::npos)
	    << fReader.ErrorText();
	// Any role may change this setting for its own session. From here on statements run in
	// read-write transactions, so a refusal below has to come from missing rights.
	ASSERT_EQ(fReader.Execute("SET default_transaction_read_only = off"), B_OK);

	struct Forbidden
	{
		const char* sql;
		const char* error;
	};
	// Each statement is paired with part of the error it must raise. Failing is not enough: a
	// syntax error or a leftover read-only refusal would fail too, and prove nothing about the
	// rights.
	const Forbidden statements[] = {
	    {"INSERT INTO event VALUES (1, 999999, 1, now())", "permission denied for table event"},
	    {"UPDATE signature SET sig_name = 'x'", "permission denied for table signature"},
	    {"DELETE FROM iphdr", "permission denied for table iphdr"},
	    {"TRUNCATE tcphdr", "permission denied for table tcphdr"},
	    {"SELECT count(*) FROM sensor", "permission denied for table sensor"},
	    {"CREATE TABLE planted (x INT)", "permission denied for schema public"},
	    {"CREATE TEMP TABLE planted (x INT)", "permission denied to create temporary tables"},
	    {"CREATE SCHEMA planted", "permission denied for database"},
	    {"CREATE DATABASE planted", "permission denied to create database"},
	    {"COPY (SELECT 1) TO PROGRAM 'true'", "pg_execute_server_program"},
	    {"COPY event TO '/tmp/vantarel-reader-copy'", "pg_write_server_files"},
	    {"SELECT pg_read_file('/etc/passwd')", "permission denied for function pg_read_file"},
	    {"SELECT lo_import('/etc/passwd')", "permission denied for function lo_import"},
	    {"ALTER ROLE vantarel_reader SUPERUSER", "must be superuser"},
	    {"SET ROLE vantarel", "permission denied to set role"},
	};
	for (const Forbidden& statement : statements) {
		SCOPED_TRACE(statement.sql);
		EXPECT_NE(fReader.Execute(statement.sql), B_OK);
		EXPECT_NE(fReader.ErrorText().find(statement.error), std::string::npos)
		    << fReader.ErrorText();
	}
	// Looks at the effects as well as the errors: no event was added or removed, and the COPY left
	// no file.
	EXPECT_EQ(Value("SELECT count(*) FROM event"), before);
	EXPECT_FALSE(std::filesystem::exists("/tmp/vantarel-reader-copy"));
}

// The environment a program under test gets: psql stands in for it.
TEST_F(PgReaderTest, AChildReachesTheDatabaseThroughItsEnvironment)
{
	PgTestDirectory directory;
	std::string out = directory.Path() + "/out";
	// With -w psql fails instead of waiting at a password prompt, and -At prints bare rows, such
	// as "vantarel_reader|300". The INSERT comes second, so the count is read before the refusal.
	PgProcess psql({"psql", "-w", "-Atc",
	                "SELECT current_user, count(*) FROM event; INSERT INTO signature (sig_name) "
	                "VALUES ('planted')"});
	for (const auto& [name, value] : ReaderEnvironment())
		psql.SetEnvironment(name, value);
	// libpq prefers PGPASSWORD to a password file, so a value inherited from the test's own
	// environment could hide a reader's file that does not work.
	psql.UnsetEnvironment("PGPASSWORD");
	psql.SetOutputFile(out);
	ASSERT_EQ(psql.Start(), B_OK);
	int code = 0;
	ASSERT_EQ(psql.Wait(InMilliseconds(kProcessDeadline), &code), B_OK);
	std::ifstream file(out);
	std::ostringstream seen;
	seen << file.rdbuf();
	EXPECT_NE(seen.str().find("vantarel_reader|300\n"), std::string::npos) << seen.str();
	EXPECT_NE(seen.str().find("read-only transaction"), std::string::npos) << seen.str();
	// Wait's B_OK says only that psql ended; the refused INSERT shows in its exit status.
	EXPECT_NE(code, 0);
	EXPECT_EQ(Number("SELECT count(*) FROM signature WHERE sig_name = 'planted'"), 0);
}

}  // namespace
