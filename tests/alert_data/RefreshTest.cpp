// A whole refresh against the real server, as the main window runs it:
// every status text, trace line, list row and bar in order, on a small
// fixture; the alert list for each protocol; hostile data.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "AlertSql.h"
#include "QueryKind.h"

namespace {

class AlertRefreshTest : public AlertDataTest
{
protected:
	void SetUp() override
	{
		AlertDataTest::SetUp();
		if (!HasFatalFailure())
			UseSmallFixture();
	}

	std::string AlertSqlFor(const AlertProtocols& protocols, const char* count)
	{
		AlertRecorder quiet;
		return AlertSql::Compose(sqlAlerts, std::stoull(count), protocols, quiet, quiet).value();
	}
};

TEST_F(AlertRefreshTest, ReportsEveryStepInOrder)
{
	ConnectReader();
	fRecorder.log.clear();
	Refresh("100", kTcpOnly);
	std::vector<std::string> expected = {
	    "status: Compiling SQL for Top Sources",
	    // Counted once per alert: the join is on the sensor too, though
	    // both sensors have cids 1 to 3.
	    "row sources: 192.168.1.1 | 3",
	    "row sources: 10.0.0.3 | 2",
	    "row sources: 192.168.1.2 | 1",
	    "status: Compiling SQL for Top Detections",
	    "out: Description is SCAN probe ok\n",
	    "row detections: SCAN probe | 4",
	    "out: Description is DNS query ok\n",
	    "row detections: DNS query | 2",
	    "out: Description is PORTSCAN sweep ok\n",
	    "row detections: PORTSCAN sweep | 1",
	    "status: Compiling SQL for Top Dates",
	    "out: Description is 2026-12-01 ok\n",
	    "row dates: 2026-12-01 | 6",
	    "out: Description is 2026-11-30 ok\n",
	    "row dates: 2026-11-30 | 1",
	    "status: Compiling SQL for Hourly Detections",
	    "out: the hour is 15 ok\n",
	    "out: alert text is 3 PM ok\n",
	    "bar 0 text: 3 PM",
	    "out: i is 0 j is 1 ok\n",
	    "out: the hour is 14 ok\n",
	    "out: alert text is 2 PM ok\n",
	    "bar 1 text: 2 PM",
	    "out: i is 1 j is 1 ok\n",
	    "out: the hour is 13 ok\n",
	    "out: alert text is 1 PM ok\n",
	    "bar 2 text: 1 PM",
	    "out: i is 2 j is 1 ok\n",
	    "out: the hour is 23 ok\n",
	    "out: alert text is 11 PM ok\n",
	    "bar 3 text: 11 PM",
	    "out: i is 3 j is 1 ok\n",
	    "out: We've exited out after 5 ok\n",
	    "out: item is 3 total is 3 ok\n",
	    "out: item is 2 total is 5 ok\n",
	    "out: item is 1 total is 6 ok\n",
	    "out: item is 1 total is 7 ok\n",
	    "out: item is 0 total is 7 ok\n",
	    "out: Total Alerts is 7 ok\n",
	    "box: 7 Alerts (last 5 hours)",
	    "bar 0: 3 of 7 (42.86%)   3",
	    "bar 1: 2 of 7 (28.57%)   2",
	    "bar 2: 1 of 7 (14.29%)   1",
	    "bar 3: 1 of 7 (14.29%)   1",
	    "bar 4: 0 of 7 (0.00%)   0",
	    "out: Finished updating status ok\n",
	    "status: Compiling SQL for TCP/IP",
	    "out: The SQL was " + AlertSqlFor(kTcpOnly, "100") + " ok\n",
	    "row alerts: 1 | SCAN probe | TCP | 192.168.1.1 | 1235 | 10.0.0.1 | 80 | "
	    "2026-12-01 15:20:00+00",
	    "row alerts: 1 | SCAN probe | TCP | 192.168.1.1 | 1234 | 10.0.0.1 | 80 | "
	    "2026-12-01 15:10:00+00",
	    "row alerts: 2 | DNS query | TCP | 192.168.1.2 | 4444 | 10.0.0.1 | 443 | "
	    "2026-12-01 13:00:00+00",
	    "row alerts: 2 | SCAN probe | TCP | 10.0.0.3 | 40000 | 10.0.0.1 | 22 | "
	    "2026-11-30 23:45:00+00",
	    "status: Ready.",
	};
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
	const Case cases[] = {
	    {{false, false, false, true}, {raw}},
	    {{false, false, true, false}, {icmp}},
	    {{false, true, false, false}, {udp}},
	    {{false, true, true, true}, {raw, icmp, udp}},
	};
	ConnectReader();
	for (const Case& c : cases) {
		AlertRecorder recorder;
		fData.FetchAlerts("100", c.boxes, recorder.alerts);
		EXPECT_EQ(recorder.alerts.rows, c.rows);
	}
	// All four, newest first, cut to the count.
	AlertRecorder recorder;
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
	ASSERT_EQ(fRecorder.alerts.rows.size(), 5u);
	EXPECT_EQ(fRecorder.alerts.rows[4][2], "RAW");
}

}  // namespace
