/*
 * Gives each test a database cloned from a template and swaps it for another when the test asks
 * for rows. SetUp() and the two Use functions first have PgTestEnvironment make the template they
 * need, then call _CloneFrom(), which drops the test's previous database, creates the copy and
 * reconnects. A template is made once per binary and found again by its name, so the name has to
 * reflect what fills it.
 */
#include "PgDatabaseTest.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "PgData.h"
#include "PgRoles.h"
#include "PgTestEnvironment.h"

namespace {

const char* const kEmptyTemplate = "vantarel_empty";
const char* const kEdgeTemplate = "vantarel_edge";

// A template's filler: the Snort tables, then fill's rows, and the reader's
// rights on them, which every copy inherits.
PgTestEnvironment::Filler WithTables(const PgTestEnvironment::Filler& fill)
{
	// fill is captured by value, so the returned filler does not depend on the caller's argument.
	// It may be empty, which gives the tables alone. The rights come last because the tables must
	// exist by then.
	return [fill](PgConnection& connection) {
		status_t status = PgData::LoadSchema(connection);
		if (status == B_OK && fill)
			status = fill(connection);
		return status == B_OK ? PgRoles::GrantReading(connection) : status;
	};
}

std::string NextDatabaseName()
{
	// The process id separates test binaries that run at the same time, the counter the databases
	// within one: process 4711 makes test_4711_1, then test_4711_2.
	static int counter = 0;
	return "test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

void PgDatabaseTest::SetUp()
{
	fServer = PgTestEnvironment::Server();
	ASSERT_NE(fServer, nullptr) << PgTestEnvironment::StartError();
	ASSERT_EQ(PgTestEnvironment::Template(kEmptyTemplate, WithTables(nullptr)), B_OK)
	    << PgTestEnvironment::StartError();
	_CloneFrom(kEmptyTemplate);
}

void PgDatabaseTest::TearDown()
{
	// PostgreSQL refuses to drop a database that still has sessions, so the connection closes
	// first. GoogleTest calls TearDown() even after SetUp() failed, hence the check for a server
	// and a name.
	fConnection.Close();
	if (fServer != nullptr && !fDatabase.empty()) {
		EXPECT_EQ(fServer->DropDatabase(fDatabase), B_OK) << fServer->ErrorText();
	}
}

void PgDatabaseTest::_CloneFrom(const std::string& templateName)
{
	fConnection.Close();
	if (!fDatabase.empty()) {
		ASSERT_EQ(fServer->DropDatabase(fDatabase), B_OK) << fServer->ErrorText();
	}
	fDatabase = NextDatabaseName();
	ASSERT_EQ(fServer->CreateDatabase(fDatabase, templateName), B_OK) << fServer->ErrorText();
	ASSERT_EQ(fConnection.Open(ConnectionString()), B_OK) << fConnection.ErrorText();
	// Rights on the database itself are not copied from its template.
	ASSERT_EQ(PgRoles::GrantReading(fConnection), B_OK) << fConnection.ErrorText();
}

void PgDatabaseTest::UseGenerated(int64 seed, int64 alerts, const std::string& span)
{
	// Seed 1, 500 alerts and "7 days" give vantarel_gen_1_500_7_days.
	std::string name = "vantarel_gen_" + std::to_string(seed) + "_" + std::to_string(alerts) + "_";
	for (char c : span)
		name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
	// Capturing by reference is enough, as Template() runs the filler before it returns and does
	// not keep it.
	status_t status =
	    PgTestEnvironment::Template(name, WithTables([&](PgConnection& connection) {
		                                return PgData::Generate(connection, seed, alerts, span);
	                                }));
	ASSERT_EQ(status, B_OK) << PgTestEnvironment::StartError();
	_CloneFrom(name);
}

void PgDatabaseTest::UseEdgeFixture()
{
	status_t status =
	    PgTestEnvironment::Template(kEdgeTemplate, WithTables(PgData::LoadEdgeFixture));
	ASSERT_EQ(status, B_OK) << PgTestEnvironment::StartError();
	_CloneFrom(kEdgeTemplate);
}

std::vector<PgDatabaseTest::Row> PgDatabaseTest::Rows(const std::string& sql,
                                                      const std::vector<std::string>& params)
{
	std::vector<Row> rows;
	EXPECT_EQ(fConnection.Query(sql, &rows, params), B_OK) << sql << "\n"
	                                                       << fConnection.ErrorText();
	return rows;
}

std::string PgDatabaseTest::Value(const std::string& sql, const std::vector<std::string>& params)
{
	std::string value;
	EXPECT_EQ(fConnection.QueryValue(sql, &value, params), B_OK) << sql << "\n"
	                                                             << fConnection.ErrorText();
	return value;
}

// Text that does not start with a number, including the empty value left by a failed query, gives
// 0.
int64 PgDatabaseTest::Number(const std::string& sql, const std::vector<std::string>& params)
{
	return std::strtoll(Value(sql, params).c_str(), nullptr, 10);
}
