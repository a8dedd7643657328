#ifndef _PG_DATABASE_TEST_H
#define _PG_DATABASE_TEST_H

// A test fixture with a fresh database of its own on the binary's server:
// it starts with the Snort tables and no alerts; UseGenerated() and
// UseEdgeFixture() swap in a copy with rows. The database is dropped after
// the test.
//
// Connection() is a superuser's, for setting up and checking. Code under
// test connects as the reader, the role the program uses against a real
// database: it may read the six tables the dashboard queries and nothing
// else. ReaderConnectionString() is for libpq in this process;
// ReaderEnvironment() gives PGHOST, PGPORT, PGUSER, PGPASSFILE and
// PGDATABASE for a child process (PgProcess::SetEnvironment) or for
// setenv() before the code under test connects.
//
// Owner: GoogleTest. Thread: the test's main thread.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgConnection.h"
#include "PgServer.h"

class PgDatabaseTest : public ::testing::Test
{
protected:
	typedef PgConnection::Row Row;

	void SetUp() override;
	void TearDown() override;

	// Replaces this test's database with generated alerts, made once per
	// binary for each (seed, alerts, span), newest at the time it was made.
	void UseGenerated(int64 seed, int64 alerts, const std::string& span = "7 days");
	void UseEdgeFixture();

	PgServer& Server() { return *fServer; }
	PgConnection& Connection() { return fConnection; }
	const std::string& DatabaseName() const { return fDatabase; }
	std::string ConnectionString() const { return fServer->ConnectionString(fDatabase); }
	static const char* ReaderUser() { return PgServer::kReaderUser; }
	std::string ReaderConnectionString() const
	{
		return fServer->ConnectionString(fDatabase, PgServer::kReaderUser);
	}
	PgServer::Environment ReaderEnvironment() const
	{
		return fServer->ReaderEnvironment(fDatabase);
	}

	// Query helpers that fail the test on a database error.
	std::vector<Row> Rows(const std::string& sql, const std::vector<std::string>& params = {});
	std::string Value(const std::string& sql, const std::vector<std::string>& params = {});
	int64 Number(const std::string& sql, const std::vector<std::string>& params = {});

private:
	void _CloneFrom(const std::string& templateName);

	PgServer* fServer = nullptr;
	PgConnection fConnection;
	std::string fDatabase;
};

#endif  // _PG_DATABASE_TEST_H
