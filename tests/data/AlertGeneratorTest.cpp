// The alert generator of data/generate-alerts.sql: size, determinism, the
// documented mix, addresses that fit each rule, consistency between the
// tables, and the dashboard's own queries returning realistic rows.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertQueries.h"
#include "PgData.h"
#include "PgDatabaseTest.h"

namespace {

// Fills PostgreSQL databases through PgData::Generate and checks the resulting Snort tables with
// SQL that yields counts, shares or booleans. The tests either call Generate with a fixed seed,
// span and anchor, or get a filled database from the base fixture's UseGenerated. Reproducibility
// is judged on one hash over the tables, computed in a scratch database for each run. The other
// tests read the mix, addresses, hourly spread and dashboard rows from the fixture's own
// connection. The last test asks for refusals and compares the same hash before and after.
const char* const kAnchor = "2026-12-22 14:25:00+00";

class AlertGeneratorTest : public PgDatabaseTest
{
protected:
	// Generates into a database of its own and returns its fingerprint.
	std::string FingerprintOf(int64 seed, int64 alerts)
	{
		// The name depends on the seed alone, so a second run with the same seed works only
		// because the first dropped its database.
		std::string name = DatabaseName() + "_" + std::to_string(seed);
		// EXPECT, not ASSERT: googletest's fatal assertions return without a value, which a
		// function returning a string can't do.
		EXPECT_EQ(Server().CreateDatabase(name, "vantarel_empty"), B_OK) << Server().ErrorText();
		std::string fingerprint;
		{
			// The inner block ends the connection's life before the drop below, since PostgreSQL
			// refuses to drop a database that still has sessions. The result is declared outside
			// so that it outlives the connection.
			PgConnection connection;
			EXPECT_EQ(connection.Open(Server().ConnectionString(name)), B_OK);
			// Span and anchor are the same for every run, so two fingerprints can differ only
			// through the seed or the number of alerts.
			EXPECT_EQ(PgData::Generate(connection, seed, alerts, "3 days", kAnchor), B_OK)
			    << connection.ErrorText();
			EXPECT_EQ(connection.QueryValue(kFingerprint, &fingerprint), B_OK);
		}
		EXPECT_EQ(Server().DropDatabase(name), B_OK);
		return fingerprint;
	}

	// Both queries must return a single count. The casts come before the division, because whole
	// numbers would round a share such as 4140 of 6000 down to 0 instead of giving 0.69.
	double Share(const std::string& part, const std::string& whole)
	{
		return static_cast<double>(Number(part)) / static_cast<double>(Number(whole));
	}
};

TEST_F(AlertGeneratorTest, GivesTheRequestedSizeWithConsistentTables)
{
	for (int64 alerts : {100, 2345}) {
		SCOPED_TRACE(alerts);
		// Each round needs a database without the previous round's rows: if the first 100 stayed,
		// the count below would be 2445 instead of 2345.
		UseGenerated(7, alerts);
		EXPECT_EQ(Number("SELECT count(*) FROM event"), alerts);
		for (const Inconsistency& rule : kInconsistencies) {
			SCOPED_TRACE(rule.what);
			EXPECT_EQ(Number(rule.sql), 0);
		}
		// All three sensors must have raised something, even with just 100 alerts.
		EXPECT_EQ(Number("SELECT count(DISTINCT sid) FROM event"), 3);
	}
}

TEST_F(AlertGeneratorTest, IsDeterministicForASeed)
{
	std::string first = FingerprintOf(42, 1500);
	// An MD5 hash in hex has 32 digits. Checking the length first keeps two failed runs, both
	// leaving an empty string, from passing as equal.
	EXPECT_EQ(first.size(), 32u);
	EXPECT_EQ(FingerprintOf(42, 1500), first);
	EXPECT_NE(FingerprintOf(43, 1500), first);
}

TEST_F(AlertGeneratorTest, HasTheDocumentedMix)
{
	ASSERT_EQ(PgData::Generate(Connection(), 1, 6000, "7 days", kAnchor), B_OK)
	    << Connection().ErrorText();
	const std::string events = "SELECT count(*) FROM event";
	// The shares for TCP, UDP, ICMP and events without an IP header add up to 1.00. With 6000
	// alerts, 0.69 give or take 0.03 allows 3960 to 4320 TCP rows.
	EXPECT_NEAR(Share("SELECT count(*) FROM tcphdr", events), 0.69, 0.03);
	EXPECT_NEAR(Share("SELECT count(*) FROM udphdr", events), 0.19, 0.03);
	EXPECT_NEAR(Share("SELECT count(*) FROM icmphdr", events), 0.07, 0.02);
	EXPECT_NEAR(Share("SELECT count(*) FROM event LEFT JOIN iphdr USING (sid, cid) "
	                  "WHERE iphdr.cid IS NULL",
	                  events),
	            0.05, 0.015);
	// The busiest single source, as a share of the alerts that have an IP header, not of all
	// events.
	EXPECT_NEAR(Share("SELECT max(n) FROM (SELECT count(*) AS n FROM iphdr GROUP BY ip_src) c",
	                  "SELECT count(*) FROM iphdr"),
	            0.22, 0.03);
	// The five busiest sources together, so the 0.22 of the busiest one is part of this 0.52.
	EXPECT_NEAR(Share("SELECT sum(n) FROM (SELECT count(*) AS n FROM iphdr GROUP BY ip_src "
	                  "ORDER BY n DESC LIMIT 5) c",
	                  "SELECT count(*) FROM iphdr"),
	            0.52, 0.06);
	// Header-less events come from rules without a class.
	EXPECT_EQ(Number("SELECT count(*) FROM event e JOIN signature s ON s.sig_id = e.signature "
	                 "LEFT JOIN iphdr i USING (sid, cid) "
	                 "WHERE i.cid IS NULL AND s.sig_class_id IS NOT NULL"),
	          0);
	EXPECT_GE(Number("SELECT count(*) FROM signature"), 200);
	EXPECT_GE(Number("SELECT count(*) FROM signature WHERE sig_class_id IS NULL"), 10);
	// count(DISTINCT) skips nulls, so the rules without a class don't add to the eight.
	EXPECT_GE(Number("SELECT count(DISTINCT sig_class_id) FROM signature"), 8);
	EXPECT_EQ(Number("SELECT count(*) FROM signature WHERE sig_priority NOT BETWEEN 1 AND 3"), 0);
	// Fast-mode sensor 3 leaves the optional header columns empty.
	EXPECT_EQ(Number("SELECT count(*) FROM iphdr WHERE sid = 3 AND ip_ttl IS NOT NULL"), 0);
	// Without this, the check above would also pass if sensor 3 had no IP headers at all.
	EXPECT_GT(Number("SELECT count(*) FROM iphdr WHERE sid = 3"), 0);
}

// Alerts with their rule's family (the first word of its name), target (the
// next word, for the command-and-control rules the malware) and ports, and
// whether each end lies inside (10.0.0.0/8).
const char* const kAlertsByFamily =
    "CREATE TEMP VIEW alert AS SELECT split_part(s.sig_name, ' ', 1) AS family, "
    "split_part(s.sig_name, ' ', 2) AS target, s.sig_name, i.ip_src, i.ip_dst, "
    "i.ip_src BETWEEN 167772160 AND 184549375 AS src_inside, "
    "i.ip_dst BETWEEN 167772160 AND 184549375 AS dst_inside, "
    "coalesce(t.tcp_dport, u.udp_dport) AS dport "
    "FROM event e JOIN signature s ON s.sig_id = e.signature JOIN iphdr i USING (sid, cid) "
    "LEFT JOIN tcphdr t USING (sid, cid) LEFT JOIN udphdr u USING (sid, cid)";

TEST_F(AlertGeneratorTest, AddressesFitEachRule)
{
	for (int64 seed : {1, 2}) {
		SCOPED_TRACE(seed);
		UseGenerated(seed, 6000);
		ASSERT_EQ(Connection().Execute(kAlertsByFamily), B_OK) << Connection().ErrorText();
		// Scans: a few outside sources to many inside addresses.
		EXPECT_EQ(Rows("SELECT count(DISTINCT ip_src) <= 3, count(DISTINCT ip_dst) >= 100, "
		               "bool_and(NOT src_inside), bool_and(dst_inside) FROM alert "
		               "WHERE family = 'SCAN'"),
		          (std::vector<Row>{{"t", "t", "t", "t"}}));
		// Web attacks: from outside to the web servers, on 80 and 443.
		EXPECT_EQ(Rows("SELECT bool_and(NOT src_inside), bool_and(ip_dst BETWEEN 167837962 AND "
		               "167837965), bool_and(dport IN (80, 443)), count(DISTINCT ip_src) > 20 "
		               "FROM alert WHERE family = 'WEB-APP'"),
		          (std::vector<Row>{{"t", "t", "t", "t"}}));
		// Command and control: each malware's beacons go from one inside
		// desktop to one outside host on one port, whichever of its rules
		// fired, and a few desktops in all are infected.
		EXPECT_EQ(Number("SELECT count(*) FROM (SELECT target FROM alert "
		                 "WHERE family = 'MALWARE-CNC' GROUP BY target HAVING "
		                 "count(DISTINCT ip_src) <> 1 OR count(DISTINCT ip_dst) <> 1 OR "
		                 "count(DISTINCT dport) <> 1 OR bool_or(NOT src_inside) OR "
		                 "bool_or(dst_inside)) AS odd"),
		          0);
		// Also keeps the check above from passing on an empty set. Eight malware names on the
		// three desktops counted below mean that at least one desktop carries three or more.
		EXPECT_EQ(Number("SELECT count(DISTINCT target) FROM alert WHERE family = 'MALWARE-CNC'"),
		          8);
		EXPECT_EQ(Number("SELECT count(DISTINCT sig_name) FROM alert "
		                 "WHERE family = 'MALWARE-CNC'"),
		          32);
		EXPECT_EQ(Number("SELECT count(DISTINCT ip_src) FROM alert WHERE family = 'MALWARE-CNC'"),
		          3);
		// The infected desktops show up beyond their beacons too.
		EXPECT_EQ(Number("SELECT count(*) FROM (SELECT DISTINCT ip_src FROM alert "
		                 "WHERE family = 'MALWARE-CNC') AS infected WHERE (SELECT count(*) FROM "
		                 "alert a WHERE a.ip_src = infected.ip_src AND a.family <> 'MALWARE-CNC') "
		                 "< 10"),
		          0);
		// Whatever comes "from external" comes from outside.
		EXPECT_EQ(Number("SELECT count(*) FROM alert WHERE sig_name LIKE '%from external%' "
		                 "AND src_inside"),
		          0);
		// The view is created without OR REPLACE, so one left in the session would make the next
		// seed's CREATE fail.
		ASSERT_EQ(Connection().Execute("DROP VIEW alert"), B_OK);
	}
}

TEST_F(AlertGeneratorTest, FillsTheLastHoursWithADailyRhythm)
{
	ASSERT_EQ(PgData::Generate(Connection(), 1, 6000, "7 days", kAnchor), B_OK)
	    << Connection().ErrorText();
	const std::vector<std::string> anchor = {kAnchor};
	// Hour 0 is the anchor's own clock hour, 14:00 to 15:00, of which only the first 25 minutes
	// can hold alerts; hour 4 is 10:00 to 11:00.
	for (int hour = 0; hour < 5; hour++) {
		SCOPED_TRACE(hour);
		EXPECT_GT(Number("SELECT count(*) FROM event WHERE timestamp >= date_trunc('hour', "
		                 "$1::TIMESTAMPTZ) - $2 * INTERVAL '1 hour' AND timestamp < "
		                 "date_trunc('hour', $1::TIMESTAMPTZ) - ($2 - 1) * INTERVAL '1 hour'",
		                 {kAnchor, std::to_string(hour)}),
		          0);
	}
	// Both comparisons are strict, so an alert exactly at the anchor or exactly seven days before
	// it is allowed.
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE timestamp > $1::TIMESTAMPTZ "
	                 "OR timestamp < $1::TIMESTAMPTZ - INTERVAL '7 days'",
	                 anchor),
	          0);
	// The afternoon peak holds well over twice the alerts of the night.
	std::vector<Row> hours = Rows(
	    "SELECT extract(hour FROM timestamp AT TIME ZONE 'UTC') AS h, "
	    "count(*) FROM event GROUP BY 1 ORDER BY 2");
	// An hour without alerts forms no group, so 24 rows mean that every hour of the day occurs. It
	// is an ASSERT because front() and back() below need a filled vector.
	ASSERT_EQ(hours.size(), 24u);
	// The rows are sorted by count, so front is the quietest hour and back the busiest.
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
	// The dates query gives one row for each calendar day, so the alerts have to touch at least
	// eight days.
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
	// Stops here on a short result, as the protocol counts below are meant for a full page of the
	// 300 newest alerts.
	ASSERT_EQ(alerts.size(), 300u);
	std::map<std::string, int> protocols;
	for (const Row& row : alerts)
		protocols[row[3]]++;
	// operator[] gives 0 for a protocol that never came up, so a missing one fails the comparison
	// under its own name. At a share of 7%, ICMP would have about 21 of the 300 rows.
	for (const char* protocol : {"TCP", "UDP", "ICMP", "RAW"})
		EXPECT_GT(protocols[protocol], 0) << protocol;
}

TEST_F(AlertGeneratorTest, RefusesBadRequestsAndKeepsExistingAlerts)
{
	UseGenerated(1, 100);
	std::string before = Value(kFingerprint);
	// The error is a fragment to look for in the connection's error text, so that a request
	// refused for some other reason doesn't pass.
	struct Request
	{
		int64 alerts;
		const char* span;
		const char* error;
	};
	// The database is already filled for all three requests, yet the last two must report their
	// own bad argument, so that has to be noticed ahead of the existing alerts.
	for (Request request :
	     {Request{500, "7 days", "already holds alerts"}, Request{-1, "7 days", "out of range"},
	      Request{100, "30 minutes", "shorter"}}) {
		SCOPED_TRACE(request.error);
		EXPECT_NE(PgData::Generate(Connection(), 1, request.alerts, request.span), B_OK);
		EXPECT_NE(Connection().ErrorText().find(request.error), std::string::npos)
		    << Connection().ErrorText();
	}
	// Compared once after all three refusals, so a row that any of them left behind would change
	// the hash.
	EXPECT_EQ(Value(kFingerprint), before);
}

}  // namespace
