#ifndef _PG_DATABASE_TEST_H
#define _PG_DATABASE_TEST_H

// A test fixture with a fresh database of its own on the binary's server:
// it starts with the Snort tables and no alerts; UseGenerated() and
// UseEdgeFixture() swap in a copy with rows. The database is dropped after
// the test.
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
