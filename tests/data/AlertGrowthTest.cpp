// Growing a generated database (PgData::Grow): what the sensors raised
// since the newest alert is appended at a sensor's pace and rhythm, with
// bursts of scanning, numbered on from each sensor's last_cid; the old rows
// stay as they were, the same rows come from one step or many, and a long
// gap is filled only for its last part.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AlertQueries.h"
#include "PgData.h"
#include "PgDatabaseTest.h"

namespace {

// A Tuesday afternoon.
const char* const kAnchor = "2026-12-22 14:25:00+00";

class AlertGrowthTest : public PgDatabaseTest
{
protected:
	// Another database with the Snort tables and alerts up to anchor, for
	// comparing growths side by side; dropped at the end of the test.
	PgConnection& Fresh(const std::string& suffix, const std::string& anchor, int64 alerts)
	{
		std::string name = DatabaseName() + "_" + suffix;
		EXPECT_EQ(Server().CreateDatabase(name, "vantarel_empty"), B_OK) << Server().ErrorText();
		fFresh.push_back({name, std::make_unique<PgConnection>()});
		PgConnection& connection = *fFresh.back().second;
		EXPECT_EQ(connection.Open(Server().ConnectionString(name)), B_OK);
		EXPECT_EQ(connection.Execute("SET TIME ZONE 'UTC'"), B_OK);
		EXPECT_EQ(PgData::Generate(connection, 1, alerts, "2 days", anchor), B_OK)
		    << connection.ErrorText();
		return connection;
	}

	void TearDown() override
	{
		for (auto& [name, connection] : fFresh) {
			connection->Close();
			EXPECT_EQ(Server().DropDatabase(name), B_OK);
		}
		PgDatabaseTest::TearDown();
	}

	void SetUp() override
	{
		PgDatabaseTest::SetUp();
		// The rhythm follows the session's clock; these tests read it in UTC.
		ASSERT_EQ(Connection().Execute("SET TIME ZONE 'UTC'"), B_OK);
	}

	void GenerateUpTo(const std::string& anchor, int64 alerts = 2000)
	{
		ASSERT_EQ(PgData::Generate(Connection(), 1, alerts, "2 days", anchor), B_OK)
		    << Connection().ErrorText();
	}

	// Grows to anchor + later (an interval) and returns how many it added.
	int64 GrowTo(const std::string& anchor, const std::string& later,
	             const std::string& cap = "24 hours")
	{
		std::string until = Value("SELECT ($1::TIMESTAMPTZ + $2::INTERVAL)::TEXT", {anchor, later});
		int64 added = -1;
		EXPECT_EQ(PgData::Grow(Connection(), 1, until, cap, &added), B_OK)
		    << Connection().ErrorText();
		return added;
	}

	void ExpectConsistentTables()
	{
		for (const Inconsistency& rule : kInconsistencies) {
			SCOPED_TRACE(rule.what);
			EXPECT_EQ(Number(rule.sql), 0);
		}
	}

	std::vector<std::pair<std::string, std::unique_ptr<PgConnection>>> fFresh;
};

std::string Later(PgConnection& connection, const std::string& anchor, const std::string& later)
{
	std::string until;
	EXPECT_EQ(connection.QueryValue("SELECT ($1::TIMESTAMPTZ + $2::INTERVAL)::TEXT", &until,
	                                {anchor, later}),
	          B_OK);
	return until;
}

TEST_F(AlertGrowthTest, AppendsWhatTheSensorsRaisedSinceTheNewestAlert)
{
	GenerateUpTo(kAnchor);
	std::string newest = Value("SELECT max(timestamp)::TEXT FROM event");
	std::string before = Value(kFingerprintUpTo, {newest});

	int64 added = GrowTo(kAnchor, "1 hour");
	// An afternoon hour at a few alerts a second.
	EXPECT_GT(added, 3600);
	EXPECT_LT(added, 12 * 3600);
	EXPECT_EQ(Number("SELECT count(*) FROM event"), 2000 + added);
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE timestamp > $1::TIMESTAMPTZ", {newest}),
	          added);
	EXPECT_EQ(
	    Value("SELECT max(timestamp) < $1::TIMESTAMPTZ + INTERVAL '1 hour' FROM event", {kAnchor}),
	    "t");
	EXPECT_EQ(Value(kFingerprintUpTo, {newest}), before);
	ExpectConsistentTables();
	// No minute after the newest old alert goes without.
	EXPECT_EQ(Number("SELECT count(*) FROM generate_series(date_trunc('minute', $1::TIMESTAMPTZ) "
	                 "+ INTERVAL '1 minute', $2::TIMESTAMPTZ + INTERVAL '59 minutes', "
	                 "INTERVAL '1 minute') AS m WHERE NOT EXISTS (SELECT 1 FROM event "
	                 "WHERE timestamp >= m AND timestamp < m + INTERVAL '1 minute')",
	                 {newest, kAnchor}),
	          0);

	// Nothing more is due until time goes on.
	EXPECT_EQ(GrowTo(kAnchor, "1 hour"), 0);
	EXPECT_EQ(Number("SELECT count(*) FROM event"), 2000 + added);
}

TEST_F(AlertGrowthTest, GivesTheSameRowsInOneStepOrMany)
{
	PgConnection& atOnce = Fresh("once", kAnchor, 2000);
	PgConnection& inSteps = Fresh("steps", kAnchor, 2000);
	ASSERT_EQ(PgData::Grow(atOnce, 1, Later(atOnce, kAnchor, "30 minutes")), B_OK)
	    << atOnce.ErrorText();
	for (int minutes = 3; minutes <= 30; minutes += 3) {
		std::string until = Later(inSteps, kAnchor, std::to_string(minutes) + " minutes");
		ASSERT_EQ(PgData::Grow(inSteps, 1, until), B_OK) << inSteps.ErrorText();
	}
	std::string once;
	std::string steps;
	ASSERT_EQ(atOnce.QueryValue(kFingerprint, &once), B_OK);
	ASSERT_EQ(inSteps.QueryValue(kFingerprint, &steps), B_OK);
	EXPECT_EQ(steps, once);
	std::string grown;
	ASSERT_EQ(atOnce.QueryValue("SELECT count(*) > 2000 FROM event", &grown), B_OK);
	EXPECT_EQ(grown, "t");
}

TEST_F(AlertGrowthTest, ScansComeInBurstsFromOneSource)
{
	GenerateUpTo(kAnchor);
	ASSERT_GT(GrowTo(kAnchor, "30 minutes"), 0);
	// Seconds in which one scanner swept many desktops with one rule.
	std::vector<Row> bursts = Rows(
	    "SELECT date_trunc('second', timestamp), count(DISTINCT ip_dst), "
	    "bool_and(ip_src NOT BETWEEN 167772160 AND 184549375), "
	    "bool_and(ip_dst BETWEEN 167772160 AND 184549375) "
	    "FROM event JOIN iphdr USING (sid, cid) JOIN signature s ON s.sig_id = signature "
	    "WHERE timestamp > $1::TIMESTAMPTZ AND s.sig_name LIKE 'SCAN %' "
	    "GROUP BY 1, ip_src, signature HAVING count(*) >= 15",
	    {kAnchor});
	EXPECT_GE(bursts.size(), 3u);
	for (const Row& burst : bursts) {
		SCOPED_TRACE(burst[0]);
		EXPECT_GE(std::stoi(burst[1]), 15);
		EXPECT_EQ(burst[2], "t");
		EXPECT_EQ(burst[3], "t");
	}
}

TEST_F(AlertGrowthTest, KeepsTheDailyAndWeeklyRhythm)
{
	// How many alerts an hour from start brings.
	auto hourFrom = [&](const std::string& suffix, const std::string& start) {
		PgConnection& connection = Fresh(suffix, start, 100);
		std::string until = Later(connection, start, "1 hour");
		EXPECT_EQ(PgData::Grow(connection, 1, until), B_OK) << connection.ErrorText();
		std::string count;
		EXPECT_EQ(connection.QueryValue("SELECT count(*) FROM event WHERE timestamp >= $1", &count,
		                                {start}),
		          B_OK);
		return std::stoll(count);
	};
	int64 tuesdayNight = hourFrom("night", "2026-12-22 03:30:00+00");
	int64 tuesdayAfternoon = hourFrom("afternoon", "2026-12-22 15:30:00+00");
	int64 saturdayAfternoon = hourFrom("weekend", "2026-12-26 15:30:00+00");
	EXPECT_GT(tuesdayAfternoon, 2 * tuesdayNight);
	EXPECT_GT(tuesdayAfternoon, saturdayAfternoon);
}

TEST_F(AlertGrowthTest, FillsOnlyTheLastPartOfALongGap)
{
	GenerateUpTo(kAnchor);
	std::string newest = Value("SELECT max(timestamp)::TEXT FROM event");
	int64 added = GrowTo(kAnchor, "3 days", "10 minutes");
	EXPECT_GT(added, 0);
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE timestamp > $1::TIMESTAMPTZ", {newest}),
	          added);
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE timestamp > $1::TIMESTAMPTZ AND "
	                 "timestamp < $2::TIMESTAMPTZ + INTERVAL '3 days' - INTERVAL '10 minutes'",
	                 {newest, kAnchor}),
	          0);
	ExpectConsistentTables();
}

TEST_F(AlertGrowthTest, RefusesWhatTheGeneratorDidNotFill)
{
	UseEdgeFixture();
	std::string before = Value(kFingerprint);
	EXPECT_NE(PgData::Grow(Connection(), 1, kAnchor), B_OK);
	EXPECT_NE(Connection().ErrorText().find("only a database that vantarel_generate filled"),
	          std::string::npos)
	    << Connection().ErrorText();
	EXPECT_EQ(Value(kFingerprint), before);

	UseGenerated(1, 100);
	ASSERT_EQ(Connection().Execute("UPDATE sensor SET last_cid = last_cid + 5 WHERE sid = 2"),
	          B_OK);
	before = Value(kFingerprint);
	EXPECT_NE(PgData::Grow(Connection(), 1), B_OK);
	EXPECT_NE(Connection().ErrorText().find("last_cid"), std::string::npos)
	    << Connection().ErrorText();
	EXPECT_EQ(Value(kFingerprint), before);
}

}  // namespace
