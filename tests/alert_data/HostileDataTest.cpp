// Rows that a real sensor database can hold and the dashboard must show as
// plain text, whole: names that are format strings, quotes, 100 kB names,
// bytes that are not UTF-8, addresses outside the 32-bit range, alerts
// without header rows.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "QueryKind.h"
#include "support/EdgeFixtureNames.h"

namespace {

class AlertHostileDataTest : public AlertDataTest
{
protected:
	typedef RecordedList::Row Row;

	void SetUp() override
	{
		AlertDataTest::SetUp();
		if (HasFatalFailure())
			return;
		UseEdgeFixture();
		if (!HasFatalFailure())
			ConnectReader();
	}

	static bool Has(const std::vector<Row>& rows, const Row& row)
	{
		return std::find(rows.begin(), rows.end(), row) != rows.end();
	}
};

TEST_F(AlertHostileDataTest, NamesAreTextNeverAFormat)
{
	fData.FetchSummary(sqlTopDetections, "100", fRecorder.detections);
	// The rows hold the names as they are; the trace, for a terminal, has
	// their control codes and backslashes escaped.
	const std::pair<std::string, std::string> names[] = {{kFormatName, kFormatName},
	                                                     {kQuoteName, kQuoteNameTraced},
	                                                     {kBreaksName, kBreaksNameTraced}};
	for (const auto& [name, traced] : names) {
		SCOPED_TRACE(name);
		EXPECT_TRUE(Has(fRecorder.detections.rows, {name, "1"}));
		std::vector<std::string> traces = fRecorder.Lines("out: ");
		EXPECT_NE(std::find(traces.begin(), traces.end(), "Description is " + traced + " ok\n"),
		          traces.end());
	}
	EXPECT_TRUE(Has(fRecorder.detections.rows, {"", "1"})) << "an empty name is a row too";
}

TEST_F(AlertHostileDataTest, LongValuesAreShownWhole)
{
	fData.FetchAlerts("100", kAllProtocols, fRecorder.alerts);
	auto longRow = std::find_if(fRecorder.alerts.rows.begin(), fRecorder.alerts.rows.end(),
	                            [](const Row& row) { return row[1].size() == 102400; });
	ASSERT_NE(longRow, fRecorder.alerts.rows.end()) << "the 100 kB name, whole";
	EXPECT_EQ(longRow->at(1).substr(0, 6), "LONG x");
	EXPECT_EQ(longRow->at(2), "ICMP");
	// Ports and time stamps longer than the old fixed rooms.
	EXPECT_TRUE(Has(fRecorder.alerts.rows,
	                {"1", "ÜBERPRÜFUNG naïve détecté — 攻撃の試み ☃", "UDP", "255.255.255.255",
	                 "65536", "0.0.0.0", "-1", "2026-12-01 10:20:00+00"}));
	fData.FetchSummary(sqlTopDetections, "100", fRecorder.detections);
	EXPECT_TRUE(Has(fRecorder.detections.rows, {kLongName, "1"}));
}

TEST_F(AlertHostileDataTest, AddressesBeyondThirtyTwoBitsAndAlertsWithoutHeaders)
{
	fData.FetchAlerts("100", kAllProtocols, fRecorder.alerts);
	const std::vector<Row>& rows = fRecorder.alerts.rows;
	EXPECT_TRUE(Has(rows, {"1", "SCAN plain probe", "TCP", "0.0.0.0", "0", "255.255.255.255",
	                       "65535", "2026-12-01 10:00:00+00"}));
	EXPECT_TRUE(Has(rows, {"1", kQuoteName, "TCP", "255.255.255.255", "-1", "0.0.0.0", "70000",
	                       "2026-12-01 10:15:00+00"}));
	// Rules without a class show their alerts of any protocol as raw ones,
	// those without header rows too (sensor 2's cid 3).
	EXPECT_TRUE(Has(rows, {"2", "PORTSCAN sweep without class", "RAW", "0.0.0.0", "0", "0.0.0.0",
	                       "0", "2026-12-01 11:00:00+00"}));
	EXPECT_TRUE(Has(rows, {"1", "<b>bold</b> &amp; <i>markup</i>", "RAW", "0.0.0.0", "0", "0.0.0.0",
	                       "0", "2026-12-01 10:30:00+00"}));
	// Not shown: a TCP header without its TCP row, GRE, a missing signature.
	for (const Row& row : rows) {
		EXPECT_NE(row[1], kBreaksName);
		EXPECT_NE(row[1], "");
	}
	ASSERT_EQ(rows.size(), 14u) << "7 TCP, 1 UDP, 2 ICMP and 4 raw alerts";
	EXPECT_EQ(rows.front().back(), "2099-12-31 23:59:59+00");
	EXPECT_EQ(rows.back().back(), "1970-01-01 00:00:00+00");

	fData.FetchSummary(sqlTopSources, "100", fRecorder.sources);
	// The sources are counted by their stored numbers: 4294967295, -1 and
	// 2^63 - 1 are three sources that look alike.
	EXPECT_EQ(std::count(fRecorder.sources.rows.begin(), fRecorder.sources.rows.end(),
	                     Row{"255.255.255.255", "1"}),
	          3);
	EXPECT_TRUE(Has(fRecorder.sources.rows, {"192.168.1.1", "2"}));
	EXPECT_TRUE(Has(fRecorder.sources.rows, {"1.1.1.1", "2"}));
}

TEST_F(AlertHostileDataTest, TheHoursOfTheFarFuture)
{
	fData.FetchHourly("100", fRecorder);
	EXPECT_EQ(fRecorder.bars[0].text, "11 PM") << "2099-12-31 23:59";
	EXPECT_EQ(fRecorder.bars[1].text, "11 AM");
	EXPECT_EQ(fRecorder.bars[2].text, "10 AM");
	EXPECT_EQ(fRecorder.bars[3].text, "0 AM") << "1970-01-01 00:00";
	EXPECT_EQ(fRecorder.boxLabel, "15 Alerts (last 5 hours)");
}

// A SQL_ASCII database hands out whatever bytes were stored; they reach the
// rows unchanged, and the trace lines as \xNN.
TEST_F(AlertHostileDataTest, BytesThatAreNotUtf8ReachTheRowsUnchangedAndTheTraceEscaped)
{
	ASSERT_NO_FATAL_FAILURE(MakeNotUtf8Database());
	const std::string name = NotUtf8DatabaseName();
	const std::string bad = kNotUtf8Name;
	fData.Connect(PgServer::kHost, name.c_str());
	fData.FetchSummary(sqlTopDetections, "100", fRecorder.detections);
	fData.FetchAlerts("100", kTcpOnly, fRecorder.alerts);
	fData.Close();
	EXPECT_EQ(Server().DropDatabase(name), B_OK) << Server().ErrorText();

	EXPECT_EQ(fRecorder.detections.rows, std::vector<Row>({{bad, "1"}}));
	ASSERT_EQ(fRecorder.alerts.rows.size(), 1u);
	EXPECT_EQ(fRecorder.alerts.rows[0][1], bad);
	std::vector<std::string> traces = fRecorder.Lines("out: ");
	EXPECT_NE(std::find(traces.begin(), traces.end(),
	                    "Description is " + std::string(kNotUtf8Traced) + " ok\n"),
	          traces.end());
}

}  // namespace
