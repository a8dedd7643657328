// The alert generator of data/generate-alerts.sql: size, determinism, the
// documented mix, consistency between the tables, and the dashboard's own
// queries returning realistic rows.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgData.h"
#include "PgDatabaseTest.h"

namespace {

const char* const kAnchor = "2026-12-22 14:25:00+00";

// Every row of every Snort table, folded into one hash.
const char* const kFingerprint =
    "SELECT md5(string_agg(t, '|' ORDER BY t)) FROM ("
    "SELECT 'e' || e::TEXT AS t FROM event e UNION ALL SELECT 'i' || i::TEXT FROM iphdr i "
    "UNION ALL SELECT 't' || t::TEXT FROM tcphdr t UNION ALL SELECT 'u' || u::TEXT FROM udphdr u "
    "UNION ALL SELECT 'c' || c::TEXT FROM icmphdr c "
    "UNION ALL SELECT 's' || s::TEXT FROM signature s UNION ALL SELECT 'n' || n::TEXT FROM sensor n"
    ") AS everything";

class AlertGeneratorTest : public PgDatabaseTest
{
protected:
	// Generates into a database of its own and returns its fingerprint.
	std::string FingerprintOf(int64 seed, int64 alerts)
	{
		std::string name = DatabaseName() + "_" + std::to_string(seed);
		EXPECT_EQ(Server().CreateDatabase(name, "vantarel_empty"), B_OK) << Server().ErrorText();
		std::string fingerprint;
		{
			PgConnection connection;
			EXPECT_EQ(connection.Open(Server().ConnectionString(name)), B_OK);
			EXPECT_EQ(PgData::Generate(connection, seed, alerts, "3 days", kAnchor), B_OK)
			    << connection.ErrorText();
			EXPECT_EQ(connection.QueryValue(kFingerprint, &fingerprint), B_OK);
		}
		EXPECT_EQ(Server().DropDatabase(name), B_OK);
		return fingerprint;
	}

	double Share(const std::string& part, const std::string& whole)
	{
		return static_cast<double>(Number(part)) / static_cast<double>(Number(whole));
	}
};

TEST_F(AlertGeneratorTest, GivesTheRequestedSizeWithConsistentTables)
{
	for (int64 alerts : {100, 2345}) {
		SCOPED_TRACE(alerts);
		UseGenerated(7, alerts);
		EXPECT_EQ(Number("SELECT count(*) FROM event"), alerts);
		// Every header row belongs to an event, and an event with an IP
		// header has exactly the protocol row that ip_proto names.
		EXPECT_EQ(Number("SELECT count(*) FROM iphdr LEFT JOIN event USING (sid, cid) "
		                 "WHERE event.cid IS NULL"),
		          0);
		EXPECT_EQ(
		    Number("SELECT count(*) FROM iphdr i "
		           "LEFT JOIN tcphdr t USING (sid, cid) LEFT JOIN udphdr u USING (sid, cid) "
		           "LEFT JOIN icmphdr c USING (sid, cid) WHERE NOT ("
		           "(ip_proto = 6 AND t.cid IS NOT NULL AND u.cid IS NULL AND c.cid IS NULL) OR "
		           "(ip_proto = 17 AND u.cid IS NOT NULL AND t.cid IS NULL AND c.cid IS NULL) OR "
		           "(ip_proto = 1 AND c.cid IS NOT NULL AND t.cid IS NULL AND u.cid IS NULL))"),
		    0);
		EXPECT_EQ(Number("SELECT (SELECT count(*) FROM tcphdr) + (SELECT count(*) FROM udphdr) "
		                 "+ (SELECT count(*) FROM icmphdr) - (SELECT count(*) FROM iphdr)"),
		          0);
		EXPECT_EQ(Number("SELECT count(*) FROM event e LEFT JOIN signature s "
		                 "ON s.sig_id = e.signature WHERE s.sig_id IS NULL"),
		          0);
		// Each sensor numbers its events 1, 2, 3... and records the last.
		EXPECT_EQ(Number("SELECT count(*) FROM sensor s WHERE last_cid <> "
		                 "(SELECT count(*) FROM event e WHERE e.sid = s.sid) OR last_cid <> "
		                 "(SELECT coalesce(max(cid), 0) FROM event e WHERE e.sid = s.sid)"),
		          0);
		EXPECT_EQ(Number("SELECT count(DISTINCT sid) FROM event"), 3);
	}
}

TEST_F(AlertGeneratorTest, IsDeterministicForASeed)
{
	std::string first = FingerprintOf(42, 1500);
	EXPECT_EQ(first.size(), 32u);
	EXPECT_EQ(FingerprintOf(42, 1500), first);
	EXPECT_NE(FingerprintOf(43, 1500), first);
}

TEST_F(AlertGeneratorTest, HasTheDocumentedMix)
{
	ASSERT_EQ(PgData::Generate(Connection(), 1, 6000, "7 days", kAnchor), B_OK)
	    << Connection().ErrorText();
	const std::string events = "SELECT count(*) FROM event";
	EXPECT_NEAR(Share("SELECT count(*) FROM tcphdr", events), 0.69, 0.03);
	EXPECT_NEAR(Share("SELECT count(*) FROM udphdr", events), 0.19, 0.03);
	EXPECT_NEAR(Share("SELECT count(*) FROM icmphdr", events), 0.07, 0.02);
	EXPECT_NEAR(Share("SELECT count(*) FROM event LEFT JOIN iphdr USING (sid, cid) "
	                  "WHERE iphdr.cid IS NULL",
	                  events),
	            0.05, 0.015);
	EXPECT_NEAR(Share("SELECT max(n) FROM (SELECT count(*) AS n FROM iphdr GROUP BY ip_src) c",
	                  "SELECT count(*) FROM iphdr"),
	            0.22, 0.03);
	// Header-less events come from rules without a class.
	EXPECT_EQ(Number("SELECT count(*) FROM event e JOIN signature s ON s.sig_id = e.signature "
	                 "LEFT JOIN iphdr i USING (sid, cid) "
	                 "WHERE i.cid IS NULL AND s.sig_class_id IS NOT NULL"),
	          0);
	EXPECT_GE(Number("SELECT count(*) FROM signature"), 200);
	EXPECT_GE(Number("SELECT count(*) FROM signature WHERE sig_class_id IS NULL"), 10);
	EXPECT_GE(Number("SELECT count(DISTINCT sig_class_id) FROM signature"), 8);
	EXPECT_EQ(Number("SELECT count(*) FROM signature WHERE sig_priority NOT BETWEEN 1 AND 3"), 0);
	// Fast-mode sensor 3 leaves the optional header columns empty.
	EXPECT_EQ(Number("SELECT count(*) FROM iphdr WHERE sid = 3 AND ip_ttl IS NOT NULL"), 0);
	EXPECT_GT(Number("SELECT count(*) FROM iphdr WHERE sid = 3"), 0);
}

TEST_F(AlertGeneratorTest, FillsTheLastHoursWithADailyRhythm)
{
	ASSERT_EQ(PgData::Generate(Connection(), 1, 6000, "7 days", kAnchor), B_OK)
	    << Connection().ErrorText();
	const std::vector<std::string> anchor = {kAnchor};
	for (int hour = 0; hour < 5; hour++) {
		SCOPED_TRACE(hour);
		EXPECT_GT(Number("SELECT count(*) FROM event WHERE timestamp >= date_trunc('hour', "
		                 "$1::TIMESTAMPTZ) - $2 * INTERVAL '1 hour' AND timestamp < "
		                 "date_trunc('hour', $1::TIMESTAMPTZ) - ($2 - 1) * INTERVAL '1 hour'",
		                 {kAnchor, std::to_string(hour)}),
		          0);
	}
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE timestamp > $1::TIMESTAMPTZ "
	                 "OR timestamp < $1::TIMESTAMPTZ - INTERVAL '7 days'",
	                 anchor),
	          0);
	// The afternoon peak holds well over twice the alerts of the night.
	std::vector<Row> hours = Rows(
	    "SELECT extract(hour FROM timestamp AT TIME ZONE 'UTC') AS h, "
	    "count(*) FROM event GROUP BY 1 ORDER BY 2");
	ASSERT_EQ(hours.size(), 24u);
	EXPECT_GT(std::stod(hours.back()[1]), 2.0 * std::stod(hours.front()[1]));
}

TEST_F(AlertGeneratorTest, DashboardQueriesReturnRealisticRows)
{
	UseGenerated(1, 3000);
	struct Query
	{
		const char* name;
		const char* sql;
	};
	// The dashboard's five queries, with a limit of 100.
	const Query queries[] = {
	    {"hourly",
	     "(select date_part('hour', timestamp) as theHour,  count(*) as alerts, "
	     "date(timestamp) as theDate\nfrom event group by  1,3 order by 3 desc,1 desc) "
	     "limit 100"},
	    {"sources",
	     "(select ip_src as src_address, count(*) as icounter from iphdr, event where  "
	     "iphdr.cid = event.cid \n      \t group by  src_address order by 2 desc) limit 100"},
	    {"detections",
	     "(select signature.sig_name, count(*) from event,signature \n\t\t\twhere "
	     "event.signature = signature.sig_id group by 1 order by 2 desc) limit 100"},
	    {"dates",
	     "(select date(timestamp), count(*) from event\tgroup by 1 order by 2 desc) "
	     "limit 100"},
	};
	for (const Query& query : queries) {
		SCOPED_TRACE(query.name);
		std::vector<Row> rows = Rows(query.sql);
		EXPECT_GE(rows.size(), 8u);
	}
	std::vector<Row> alerts = Rows(
	    "(select event.sid, event.cid, signature.sig_name, 'TCP', ip_src, tcp_sport, ip_dst, "
	    "tcp_dport,timestamp from event, iphdr, tcphdr, signature where event.cid = iphdr.cid "
	    "and event.sid = iphdr.sid and event.cid = tcphdr.cid and event.sid = tcphdr.sid and "
	    "signature.sig_id = event.signature union select event.sid, event.cid, "
	    "signature.sig_name, 'UDP', ip_src, udp_sport, ip_dst, udp_dport,timestamp from event, "
	    "iphdr, udphdr, signature where event.cid = iphdr.cid and event.sid = iphdr.sid and "
	    "event.cid = udphdr.cid and event.sid = udphdr.sid and signature.sig_id = "
	    "event.signature union select event.sid, event.cid, signature.sig_name, 'ICMP', ip_src, "
	    "0, ip_dst, 0,timestamp from event, iphdr, icmphdr, signature where event.cid = "
	    "iphdr.cid and event.sid = iphdr.sid and event.cid = icmphdr.cid and event.sid = "
	    "icmphdr.sid and signature.sig_id = event.signature union select event.sid, event.cid, "
	    "signature.sig_name, 'RAW', null, 0, null, 0,timestamp from event, signature where "
	    "signature.sig_id = event.signature and sig_class_id is null order by timestamp desc) "
	    "limit 300");
	ASSERT_EQ(alerts.size(), 300u);
	std::map<std::string, int> protocols;
	for (const Row& row : alerts)
		protocols[row[3]]++;
	for (const char* protocol : {"TCP", "UDP", "ICMP", "RAW"})
		EXPECT_GT(protocols[protocol], 0) << protocol;
}

TEST_F(AlertGeneratorTest, BringingUpToDateMovesAlertsByWholeHours)
{
	std::string threeDaysAgo = Value("SELECT (now() - INTERVAL '3 days')::TEXT");
	ASSERT_EQ(PgData::Generate(Connection(), 1, 800, "2 days", threeDaysAgo), B_OK)
	    << Connection().ErrorText();
	std::string before = Value(
	    "SELECT string_agg(extract(minute FROM timestamp)::TEXT || ':' "
	    "|| extract(second FROM timestamp)::TEXT, ',' ORDER BY sid, cid) "
	    "FROM event");
	ASSERT_EQ(PgData::BringUpToDate(Connection()), B_OK) << Connection().ErrorText();
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE timestamp > now() "
	                 "OR timestamp < now() - INTERVAL '1 hour' - INTERVAL '2 days'"),
	          0);
	EXPECT_EQ(Value("SELECT max(timestamp) > now() - INTERVAL '1 hour' FROM event"), "t");
	EXPECT_EQ(Value("SELECT string_agg(extract(minute FROM timestamp)::TEXT || ':' "
	                "|| extract(second FROM timestamp)::TEXT, ',' ORDER BY sid, cid) "
	                "FROM event"),
	          before);
}

TEST_F(AlertGeneratorTest, RefusesBadRequestsAndKeepsExistingAlerts)
{
	UseGenerated(1, 100);
	std::string before = Value(kFingerprint);
	struct Request
	{
		int64 alerts;
		const char* span;
		const char* error;
	};
	for (Request request :
	     {Request{500, "7 days", "already holds alerts"}, Request{-1, "7 days", "out of range"},
	      Request{100, "30 minutes", "shorter"}}) {
		SCOPED_TRACE(request.error);
		EXPECT_NE(PgData::Generate(Connection(), 1, request.alerts, request.span), B_OK);
		EXPECT_NE(Connection().ErrorText().find(request.error), std::string::npos)
		    << Connection().ErrorText();
	}
	EXPECT_EQ(Value(kFingerprint), before);
}

}  // namespace
