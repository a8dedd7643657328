/*
 * Points libpq at a test database through environment variables, then runs AlertDatabase refreshes
 * against it and records the rows they deliver. The variables must be set before a connection
 * opens, because libpq reads them at that moment. Fixture rows go in through a separate
 * connection. Statement logging is switched on before the work to be watched, and the server's log
 * is read back afterwards.
 */
#include "AlertDataTest.h"

#include <fstream>
#include <iterator>

#include "QueryKind.h"

namespace {

// A variable that UseEnvironment sets but this list lacks would outlive TearDown and reach later
// tests in the process.
const char* const kVariables[] = {
    "PGHOST",    "PGPORT",       "PGUSER", "PGPASSFILE", "PGDATABASE", "PGTZ", "PGCONNECT_TIMEOUT",
    "PGSERVICE", "PGSERVICEFILE"};

// Seven events: signature 1 has four, signature 2 two and signature 3 one. Event (2, 2) has no
// iphdr row, so six carry addresses, three of them from 192.168.1.1. In UTC, six fall on December
// 1 and one on November 30.
const char* const kSmallFixture = R"sql(
INSERT INTO signature (sig_id, sig_name, sig_class_id) VALUES
	(1, 'SCAN probe', 1), (2, 'DNS query', 2), (3, 'PORTSCAN sweep', NULL);
INSERT INTO event (sid, cid, signature, timestamp) VALUES
	(1, 1, 1, '2026-12-01 15:10:00+00'),
	(1, 2, 1, '2026-12-01 15:20:00+00'),
	(1, 3, 2, '2026-12-01 14:05:00+00'),
	(1, 4, 1, '2026-12-01 14:30:00+00'),
	(2, 1, 2, '2026-12-01 13:00:00+00'),
	(2, 2, 3, '2026-12-01 15:30:00+00'),
	(2, 3, 1, '2026-11-30 23:45:00+00');
-- 192.168.1.1 = 3232235777, 192.168.1.2 = 3232235778, 10.0.0.x = 167772160 + x
INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_proto) VALUES
	(1, 1, 3232235777, 167772161, 6),
	(1, 2, 3232235777, 167772161, 6),
	(1, 3, 3232235777, 167772162, 17),
	(1, 4, 167772163, 3232235777, 1),
	(2, 1, 3232235778, 167772161, 6),
	(2, 3, 167772163, 167772161, 6);
INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_flags) VALUES
	(1, 1, 1234, 80, 2), (1, 2, 1235, 80, 2), (2, 1, 4444, 443, 2), (2, 3, 40000, 22, 2);
INSERT INTO udphdr (sid, cid, udp_sport, udp_dport) VALUES (1, 3, 5353, 53);
INSERT INTO icmphdr (sid, cid, icmp_type, icmp_code) VALUES (1, 4, 8, 0);
)sql";

}  // namespace

void AlertDataTest::SetUp()
{
	PgDatabaseTest::SetUp();
	// A fatal assertion returns only from the function it stands in, so a failed base SetUp must
	// be noticed here.
	if (HasFatalFailure())
		return;
	ClearVariables();
	UseEnvironment(ReaderEnvironment());
}

void AlertDataTest::TearDown()
{
	fData.Close();
	ClearVariables();
	PgDatabaseTest::TearDown();
}

void AlertDataTest::ClearVariables()
{
	for (const char* name : kVariables)
		unsetenv(name);
}

const char* AlertDataTest::SmallFixtureSql()
{
	return kSmallFixture;
}

void AlertDataTest::UseEnvironment(const PgServer::Environment& environment)
{
	for (const auto& [name, value] : environment)
		setenv(name.c_str(), value.c_str(), 1);
	// Set last, to override a zone from environment. One hour further east, the fixture's 23:45
	// event of November 30 would count as December 1.
	setenv("PGTZ", "UTC", 1);
}

void AlertDataTest::UseSmallFixture()
{
	ASSERT_EQ(Connection().Execute(kSmallFixture), B_OK) << Connection().ErrorText();
}

void AlertDataTest::MakeNotUtf8Database()
{
	const std::string name = NotUtf8DatabaseName();
	ASSERT_EQ(Connection().ExecuteComposed(
	              "SELECT format('CREATE DATABASE %I TEMPLATE template0 ENCODING ''SQL_ASCII'' "
	              "LC_COLLATE ''C'' LC_CTYPE ''C''', $1::text)",
	              {name}),
	          B_OK)
	    << Connection().ErrorText();
	ASSERT_EQ(Server().LoadSchema(name), B_OK) << Server().ErrorText();
	PgConnection owner;
	ASSERT_EQ(owner.Open(Server().ConnectionString(name)), B_OK) << owner.ErrorText();
	// No byte run here is valid UTF-8: ff and fe never occur in it, c3 lacks a continuation byte
	// before 28, and e2 82 stops one byte short.
	ASSERT_EQ(owner.Execute("INSERT INTO signature (sig_id, sig_name, sig_class_id) VALUES "
	                        "(1, E'BAD \\xff\\xfe \\xc3\\x28 \\xe2\\x82 end', 1);"
	                        "INSERT INTO event VALUES (1, 1, 1, '2026-12-01 10:00:00+00');"
	                        "INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_proto) "
	                        "VALUES (1, 1, 1, 2, 6);"
	                        "INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_flags) "
	                        "VALUES (1, 1, 3, 4, 2);"),
	          B_OK)
	    << owner.ErrorText();
	owner.Close();
	ASSERT_EQ(Server().GrantReading(name), B_OK) << Server().ErrorText();
}

void AlertDataTest::ConnectReader(AlertDatabase& data)
{
	data.Connect(PgServer::kHost, DatabaseName().c_str());
	ASSERT_TRUE(data.HasConnection());
}

void AlertDataTest::Refresh(const char* last, const AlertProtocols& protocols)
{
	RefreshInto(fData, fRecorder, last, protocols);
}

void AlertDataTest::RefreshInto(AlertDatabase& data, AlertRecorder& recorder, const char* last,
                                const AlertProtocols& protocols)
{
	// A refused refresh leaves the previous rows in place.
	if (!data.BeginRefresh(last, protocols))
		return;
	// The window empties its lists first.
	for (RecordedList* list :
	     {&recorder.sources, &recorder.detections, &recorder.dates, &recorder.alerts})
		list->rows.clear();
	data.FetchSummary(sqlTopSources, last, recorder.sources);
	data.FetchSummary(sqlTopDetections, last, recorder.detections);
	data.FetchSummary(sqlTopDates, last, recorder.dates);
	data.FetchHourly(last, recorder);
	data.FetchAlerts(last, protocols, recorder.alerts);
	data.EndRefresh();
}

std::string AlertDataTest::_LogPath()
{
	return Server().PrivateDirectory() + "/" + PgServer::kLogFileName;
}

void AlertDataTest::WatchReaderStatements()
{
	// The setting applies to sessions that start later, so this must run before the reader
	// connects.
	ASSERT_EQ(Connection().ExecuteComposed(
	              "SELECT format('ALTER ROLE %I IN DATABASE %I SET log_statement = ''all''', "
	              "$1::text, $2::text)",
	              {ReaderUser(), DatabaseName()}),
	          B_OK)
	    << Connection().ErrorText();
	std::ifstream log(_LogPath(), std::ios::ate);
	fLogStart = static_cast<long>(log.tellg());
}

std::vector<std::string> AlertDataTest::ReaderStatements()
{
	std::ifstream log(_LogPath());
	log.seekg(fLogStart);
	std::vector<std::string> statements;
	const std::string marker = "LOG:  statement: ";
	for (std::string line; std::getline(log, line);) {
		// A line ending in "LOG:  statement: BEGIN" gives "BEGIN". A statement of several lines
		// yields only its first, since the marker stands there alone.
		size_t at = line.find(marker);
		if (at != std::string::npos)
			statements.push_back(line.substr(at + marker.size()));
	}
	return statements;
}
