#ifndef ALERT_DATA_TEST_H
#define ALERT_DATA_TEST_H

// A fresh database per test, and the alert data code connected to it as the
// program connects: host and database name only, the reader's port, name
// and password file from the PG* variables (set here for the test, with
// PGTZ=UTC so that hours and dates do not depend on the machine).

#include <cstdlib>
#include <string>
#include <vector>

#include "AlertDatabase.h"
#include "AlertRecorder.h"
#include "PgDatabaseTest.h"

class AlertDataTest : public PgDatabaseTest
{
public:
	// Sets the reader's variables for another server.
	static void UseEnvironment(const PgServer::Environment& environment);
	// Unsets every libpq variable the tests set.
	static void ClearVariables();
	// The SQL of UseSmallFixture().
	static const char* SmallFixtureSql();
	// A refresh as the main window runs it, data's results into recorder.
	static void RefreshInto(AlertDatabase& data, AlertRecorder& recorder, const char* last,
	                        const AlertProtocols& protocols);

	static constexpr AlertProtocols kTcpOnly = {true, false, false, false};
	static constexpr AlertProtocols kAllProtocols = {true, true, true, true};

protected:
	void SetUp() override;
	void TearDown() override;

	// Seven alerts of three rules from two sensors (the same cids on both),
	// of every protocol, over four hours of two days (SmallFixtureSql()).
	void UseSmallFixture();

	// A SQL_ASCII database beside the test's, DatabaseName() + "_ascii",
	// with one TCP alert of a rule named kNotUtf8Name, readable by the
	// reader; the test drops it.
	void MakeNotUtf8Database();
	std::string NotUtf8DatabaseName() { return DatabaseName() + "_ascii"; }
	static constexpr const char* kNotUtf8Name = "BAD \xff\xfe \xc3\x28 \xe2\x82 end";
	// The same in a trace line: every byte that is no UTF-8 as \xNN.
	static constexpr const char* kNotUtf8Traced = "BAD \\xff\\xfe \\xc3( \\xe2\\x82 end";

	void ConnectReader(AlertDatabase& data);
	void ConnectReader() { ConnectReader(fData); }
	// A refresh as the main window runs it, into fRecorder.
	void Refresh(const char* last = "100", const AlertProtocols& protocols = kTcpOnly);

	// Has the server log every statement the reader sends to this database
	// over connections made from now on; ReaderStatements() reads them back.
	void WatchReaderStatements();
	std::vector<std::string> ReaderStatements();

	AlertRecorder fRecorder;
	AlertDatabase fData{fRecorder, fRecorder};

private:
	std::string _LogPath();

	long fLogStart = 0;
};

#endif  // ALERT_DATA_TEST_H
