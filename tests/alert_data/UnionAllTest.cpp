// The alert query joins its protocols' parts with "union all", which keeps
// duplicate rows, where the dashboard used to send "union", which removes
// them. No row of one can equal another: each carries its event's sensor and
// number and its protocol's name. Both texts run here on alerts built to
// look alike in everything else, and give the same rows in the same order
// of time.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "AlertSql.h"
#include "QueryKind.h"

namespace {

typedef PgConnection::Row Row;

const size_t kCidColumn = 1;
const size_t kTimestampColumn = 8;

// Alerts that differ only in their sensor or their number: the same rule,
// addresses, ports and second, on TCP, UDP and ICMP, the same cid on both
// sensors, and alerts of a rule without a class, which the raw part lists
// again beside their own protocol (rule 2 of the edge fixture has none).
const char* const kLookAlikes =
    "INSERT INTO event (sid, cid, signature, timestamp) SELECT sid, cid, "
    "  CASE WHEN cid >= 1007 THEN 2 ELSE 1 END, '2026-12-02 08:00:00+00' "
    "  FROM generate_series(1, 2) AS sid, generate_series(1001, 1010) AS cid;"
    "INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_proto) SELECT sid, cid, 167772161, "
    "  167772162, CASE WHEN cid <= 1002 OR cid >= 1007 THEN 6 WHEN cid <= 1004 THEN 17 ELSE 1 "
    "  END FROM event WHERE cid BETWEEN 1001 AND 1008;"
    "INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_flags) SELECT sid, cid, 4000, 80, 2 "
    "  FROM iphdr WHERE ip_proto = 6 AND cid > 1000;"
    "INSERT INTO udphdr (sid, cid, udp_sport, udp_dport) SELECT sid, cid, 4000, 53 "
    "  FROM iphdr WHERE ip_proto = 17 AND cid > 1000;"
    "INSERT INTO icmphdr (sid, cid, icmp_type, icmp_code) SELECT sid, cid, 8, 0 "
    "  FROM iphdr WHERE ip_proto = 1 AND cid > 1000;";

class UnionAllTest : public AlertDataTest
{
protected:
	// The alert query of every protocol as sent, and as the dashboard used
	// to send it.
	static std::string Sent(uint64 limit)
	{
		AlertRecorder recorder;
		return AlertSql::Compose(sqlAlerts, limit, kAllProtocols, recorder, recorder).value_or("");
	}
	static std::string Deduplicating(uint64 limit)
	{
		std::string text = Sent(limit);
		for (size_t at = 0; (at = text.find(" union all ", at)) != std::string::npos;)
			text.replace(at, 11, " union ");
		return text;
	}

	std::vector<Row> ReaderRows(const std::string& sql)
	{
		PgConnection reader;
		std::vector<Row> rows;
		EXPECT_EQ(reader.Open(ReaderConnectionString()), B_OK) << reader.ErrorText();
		EXPECT_EQ(reader.Query(sql, &rows), B_OK) << reader.ErrorText();
		return rows;
	}

	static std::vector<std::string> Times(const std::vector<Row>& rows)
	{
		std::vector<std::string> times;
		for (const Row& row : rows)
			times.push_back(row.at(kTimestampColumn));
		return times;
	}
	static std::vector<Row> Sorted(std::vector<Row> rows)
	{
		std::sort(rows.begin(), rows.end());
		return rows;
	}

	// Rows in the same order of time, and the same rows, but for those of
	// the last time a limit cuts through, where either text may keep any.
	void ExpectSameRows(uint64 limit, bool mayCutTies)
	{
		SCOPED_TRACE("limit " + std::to_string(limit));
		std::vector<Row> sent = ReaderRows(Sent(limit));
		std::vector<Row> deduplicated = ReaderRows(Deduplicating(limit));
		ASSERT_FALSE(HasFailure());
		EXPECT_EQ(Times(sent), Times(deduplicated));
		if (!mayCutTies) {
			EXPECT_EQ(Sorted(sent), Sorted(deduplicated));
		}
	}
};

TEST_F(UnionAllTest, LookAlikeAlertsAreAllThereOnceEach)
{
	UseEdgeFixture();
	ASSERT_EQ(Connection().Execute(kLookAlikes), B_OK) << Connection().ErrorText();
	std::vector<Row> rows = ReaderRows(Sent(1000));
	ASSERT_FALSE(HasFailure());
	std::vector<Row> lookAlikes;
	for (const Row& row : rows) {
		int64 cid = std::stoll(row.at(kCidColumn));
		if (cid > 1000 && cid <= 1010)
			lookAlikes.push_back(row);
	}
	// Sixteen with headers (eight TCP, four UDP, four ICMP), and the eight
	// of the classless rule as raw: four of them a second time, four
	// without headers.
	EXPECT_EQ(lookAlikes.size(), 16u + 8u);
	std::vector<Row> distinct = Sorted(lookAlikes);
	distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
	EXPECT_EQ(distinct.size(), lookAlikes.size()) << "no two rows are equal";
	ExpectSameRows(1000, false);
	ExpectSameRows(rows.size(), false);
	ExpectSameRows(3, true);
}

TEST_F(UnionAllTest, GeneratedAlertsGiveTheSameRowsInTheSameOrder)
{
	// Bursts of one rule from one scanner in the same second among them.
	UseGenerated(1, 3000);
	uint64 all = ReaderRows(Sent(1000000)).size();
	ASSERT_GT(all, 100u);
	ExpectSameRows(1000000, false);
	ExpectSameRows(all, false);
	ExpectSameRows(100, true);
}

}  // namespace
