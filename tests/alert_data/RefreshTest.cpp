// A whole refresh against the real server, as the main window runs it:
// every status text, trace line, list row and bar in order, on a small
// fixture; the alert list for each protocol; hostile data.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "AlertSql.h"
#include "QueryKind.h"
#include "support/SmallFixtureRefresh.h"

namespace {

// Every test starts with the small fixture loaded and no connection, so each one calls
// ConnectReader itself before it fetches or refreshes.
class AlertRefreshTest : public AlertDataTest
{
protected:
	void SetUp() override
	{
		AlertDataTest::SetUp();
		// A fatal assertion in the base SetUp returns only from that function, so without this
		// check the fixture would be loaded onto a setup that had already failed.
		if (!HasFatalFailure())
			UseSmallFixture();
	}

	std::string AlertSqlFor(const AlertProtocols& protocols, const char* count)
	{
		// Takes both of Compose's output streams, so that composing the expected text adds nothing
		// to fRecorder's log.
		AlertRecorder quiet;
		return AlertSql::Compose(sqlAlerts, std::stoull(count), protocols, quiet, quiet).value();
	}
};

TEST_F(AlertRefreshTest, ReportsEveryStepInOrder)
{
	ConnectReader();
	// Connecting logs two lines of its own, and the comparison below is for the whole log.
	fRecorder.log.clear();
	Refresh("100", kTcpOnly);
	// The expected SQL comes from the same composer the refresh uses, so this test pins where the
	// text appears and not its wording.
	std::vector<std::string> expected = SmallFixtureRefresh(AlertSqlFor(kTcpOnly, "100"));
	EXPECT_EQ(fRecorder.log, expected);
	EXPECT_EQ(fRecorder.bars[0].color, BarShare::kRaisedColor);
	EXPECT_EQ(fRecorder.bars[1].color, BarShare::kMiddleColor);
	EXPECT_EQ(fRecorder.bars[4].color, BarShare::kLowColor);
	EXPECT_EQ(fRecorder.bars[4].text, "") << "a bar without a row keeps its text";
}

TEST_F(AlertRefreshTest, ConnectSaysSoOnBothStreams)
{
	ConnectReader();
	std::vector<std::string> expected = {"status: Successfully connected.", "out: Connected ok \n"};
	EXPECT_EQ(fRecorder.log, expected);
}

TEST_F(AlertRefreshTest, TheAlertListShowsEachProtocolsRows)
{
	struct Case
	{
		AlertProtocols boxes;
		std::vector<std::vector<std::string>> rows;
	};
	const std::vector<std::string> raw = {"2", "PORTSCAN sweep", "RAW", "0.0.0.0",
	                                      "0", "0.0.0.0",        "0",   "2026-12-01 15:30:00+00"};
	const std::vector<std::string> icmp = {"1", "SCAN probe",  "ICMP", "10.0.0.3",
	                                       "0", "192.168.1.1", "0",    "2026-12-01 14:30:00+00"};
	const std::vector<std::string> udp = {"1",    "DNS query", "UDP", "192.168.1.1",
	                                      "5353", "10.0.0.2",  "53",  "2026-12-01 14:05:00+00"};
	const std::vector<std::string> tcpNewest = {
	    "1",    "SCAN probe", "TCP", "192.168.1.1",
	    "1235", "10.0.0.1",   "80",  "2026-12-01 15:20:00+00"};
	// The boxes are set by position: TCP, UDP, ICMP, port scans. The last case ticks all but TCP
	// and expects its rows by time: 15:30, 14:30, 14:05.
	const Case cases[] = {
	    {{false, false, false, true}, {raw}},
	    {{false, false, true, false}, {icmp}},
	    {{false, true, false, false}, {udp}},
	    {{false, true, true, true}, {raw, icmp, udp}},
	};
	ConnectReader();
	for (const Case& c : cases) {
		// Rows of successive fetches pile up in one list, so each case needs a fresh recorder.
		AlertRecorder recorder;
		fData.FetchAlerts("100", c.boxes, recorder.alerts);
		EXPECT_EQ(recorder.alerts.rows, c.rows);
	}
	// All four, newest first, cut to the count.
	AlertRecorder recorder;
	// The fixture holds seven alerts, four of them TCP, so a count of 7 returns them all; the cut
	// itself shows in the fetch of 3 below.
	fData.FetchAlerts("7", kAllProtocols, recorder.alerts);
	ASSERT_EQ(recorder.alerts.rows.size(), 7u);
	EXPECT_EQ(recorder.alerts.rows[0], raw);
	EXPECT_EQ(recorder.alerts.rows[1], tcpNewest);
	EXPECT_EQ(recorder.alerts.rows[3], icmp);
	EXPECT_EQ(recorder.alerts.rows[4], udp);
	AlertRecorder three;
	fData.FetchAlerts("3", kAllProtocols, three.alerts);
	EXPECT_EQ(three.alerts.rows.size(), 3u);
}

TEST_F(AlertRefreshTest, ACountOfZeroFillsNothingButTheBox)
{
	ConnectReader();
	Refresh("0", kAllProtocols);
	EXPECT_TRUE(fRecorder.sources.rows.empty());
	EXPECT_TRUE(fRecorder.detections.rows.empty());
	EXPECT_TRUE(fRecorder.dates.rows.empty());
	EXPECT_TRUE(fRecorder.alerts.rows.empty());
	EXPECT_TRUE(fRecorder.Lines("out: Description").empty());
	EXPECT_EQ(fRecorder.boxLabel, "0 Alerts (last 5 hours)");
	// Lines drops the prefix it matched. With a total of zero the share must still print as 0.00%.
	EXPECT_EQ(fRecorder.Lines("bar 0: "), std::vector<std::string>{"0 of 0 (0.00%)   0"});
	EXPECT_EQ(fRecorder.status, "Ready.");
}

TEST_F(AlertRefreshTest, NoProtocolTickedAsksNothingAndEndsReady)
{
	WatchReaderStatements();
	ConnectReader();
	Refresh("100", {});
	EXPECT_TRUE(fRecorder.alerts.rows.empty());
	EXPECT_EQ(fRecorder.sources.rows.size(), 3u) << "the summaries still fill";
	EXPECT_EQ(fRecorder.boxLabel, "7 Alerts (last 5 hours)");
	// "Nothing Selected." is soon replaced by "Ready.", so only the log can show that it appeared.
	std::vector<std::string> tail(fRecorder.log.end() - 3, fRecorder.log.end());
	std::vector<std::string> expected = {"out: The SQL was None ok\n", "status: Nothing Selected.",
	                                     "status: Ready."};
	EXPECT_EQ(tail, expected);
	EXPECT_TRUE(fRecorder.Lines("err: ").empty());
	EXPECT_EQ(ReaderStatements().size(), 4u) << "four summaries; nothing for the alerts";
}

TEST_F(AlertRefreshTest, BoxesAreReadWhenTheTextIsComposed)
{
	ConnectReader();
	AlertProtocols boxes = kTcpOnly;
	fData.FetchAlerts("100", boxes, fRecorder.alerts);
	boxes.tcp = false;
	boxes.portScans = true;
	fData.FetchAlerts("100", boxes, fRecorder.alerts);
	// The second fetch adds to the first one's rows: four TCP and then one port scan, which makes
	// index 4 the first row fetched with the changed boxes.
	ASSERT_EQ(fRecorder.alerts.rows.size(), 5u);
	EXPECT_EQ(fRecorder.alerts.rows[4][2], "RAW");
}

}  // namespace
