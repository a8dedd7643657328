// The main window against the real server, worked through its controls:
// Connect and Refresh with every status text and trace line in order, the
// title, the four lists and the five bars as the queries give them, Enter
// in "Last", and a user's sort kept through a refresh.

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertSql.h"
#include "BarShare.h"
#include "Form1WindowTest.h"
#include "LiveHeap.h"
#include "MainItems.h"
#include "QueryKind.h"
#include "SnortDatabase.h"
#include "support/SmallFixtureRefresh.h"
#include "support/WaitFor.h"
#include "support/WatchedDisplay.h"

namespace {

typedef Form1WindowTest::Row Row;

// The Hourly, Top Sources... texts as the window sends them.
std::string SqlOf(int32 kind, uint64 count, const AlertProtocols& protocols = {})
{
	AlertRecorder quiet;
	return AlertSql::Compose(kind, count, protocols, quiet, quiet).value();
}

// A stored address in dotted form, worked out here on its own.
std::string Dotted(const std::string& stored)
{
	if (stored.empty())
		return "0.0.0.0";
	uint32 address = static_cast<uint32>(std::stoll(stored));
	char text[16];
	std::snprintf(text, sizeof(text), "%u.%u.%u.%u", address >> 24, (address >> 16) & 255,
	              (address >> 8) & 255, address & 255);
	return text;
}

std::vector<Row> Sorted(std::vector<Row> rows)
{
	std::sort(rows.begin(), rows.end());
	return rows;
}

class Form1RefreshTest : public Form1WindowTest
{
protected:
	// The small fixture of seven alerts, published and shown.
	void OpenOnSmallFixture()
	{
		UseSmallFixture();
		ASSERT_NO_FATAL_FAILURE(PublishDatabase());
		ASSERT_NO_FATAL_FAILURE(OpenWindow());
	}

	std::vector<Row> Query(const std::string& sql)
	{
		EXPECT_EQ(Connection().Execute("SET TIME ZONE 'UTC'"), B_OK);
		return PgDatabaseTest::Rows(sql);
	}
};

// What the small fixture's lists hold after a refresh with TCP ticked.
const std::vector<Row> kSmallSources = RowsOf(SmallFixtureRefresh(""), "sources");
const std::vector<Row> kSmallDetections = RowsOf(SmallFixtureRefresh(""), "detections");
const std::vector<Row> kSmallDates = RowsOf(SmallFixtureRefresh(""), "dates");
const std::vector<Row> kSmallAlerts = RowsOf(SmallFixtureRefresh(""), "alerts");

// Everything a refresh of the small fixture shows and writes, from the
// first status text on.
std::vector<std::string> SmallRefreshLog(const char* last = "100")
{
	return StatusAndStreams(
	    SmallFixtureRefresh(SqlOf(sqlAlerts, std::stoull(last), {true, false, false, false})));
}

TEST_F(Form1RefreshTest, ConnectAndRefreshShowEveryStepInOrder)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnSmallFixture());
	StartRecording();
	ClickConnect();
	ClickRefresh();
	StopRecording();

	std::vector<std::string> expected = {"status: Successfully connected.", "out: Connected ok \n"};
	for (const std::string& entry : SmallRefreshLog())
		expected.push_back(entry);
	EXPECT_EQ(Log(), expected);

	EXPECT_EQ(Rows(fForm->clvSources), kSmallSources);
	EXPECT_EQ(Rows(fForm->clvDetections), kSmallDetections);
	EXPECT_EQ(Rows(fForm->clvDates), kSmallDates);
	EXPECT_EQ(Rows(fForm->clvAlerts), kSmallAlerts);
	EXPECT_EQ(BoxLabel(), "7 Alerts (last 5 hours)");
	struct Expected
	{
		const char* text;
		const char* trailing;
		float value;
		rgb_color color;
	};
	// Four hours had alerts: the fifth bar keeps the text it had (none)
	// and shows nothing.
	const Expected bars[] = {
	    {"3 PM", "(42.86%)   3", 3, BarShare::kRaisedColor},
	    {"2 PM", "(28.57%)   2", 2, BarShare::kMiddleColor},
	    {"1 PM", "(14.29%)   1", 1, BarShare::kMiddleColor},
	    {"11 PM", "(14.29%)   1", 1, BarShare::kMiddleColor},
	    {"", "(0.00%)   0", 0, BarShare::kLowColor},
	};
	std::vector<BarState> shown = Bars();
	ASSERT_EQ(shown.size(), 5u);
	for (int i = 0; i < 5; i++) {
		SCOPED_TRACE("bar " + std::to_string(i + 1));
		EXPECT_EQ(shown[i].text, bars[i].text);
		EXPECT_EQ(shown[i].trailing, bars[i].trailing);
		EXPECT_EQ(shown[i].value, bars[i].value);
		EXPECT_EQ(shown[i].max, 7);
		EXPECT_EQ(shown[i].color, bars[i].color);
	}
}

// The first query waits for a table that another session holds locked:
// the window, while the query waits, shows "Waiting for the server (Top
// Sources)" once a second has passed, and when the rows come the refresh's
// texts go on as ever.
TEST_F(Form1RefreshTest, AQueryKeptWaitingIsNamedOnTheScreenUntilItsRowsCome)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnSmallFixture());
	ClickConnect();
	PgConnection locker;
	ASSERT_EQ(locker.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK);
	ASSERT_EQ(locker.Execute("BEGIN; LOCK TABLE iphdr IN ACCESS EXCLUSIVE MODE"), B_OK)
	    << locker.ErrorText();
	BPoint refresh = Center(fForm->cbRefresh);
	KeepServerWaits();
	StartRecording();
	ClickWithoutWaiting(refresh);
	const std::string waiting = "Waiting for the server (Top Sources)";
	bool shown = WaitFor(
	    [&] {
		    std::vector<std::string> statuses = Statuses();
		    return std::find(statuses.begin(), statuses.end(), waiting) != statuses.end();
	    },
	    kProcessDeadline);
	EXPECT_EQ(locker.Execute("COMMIT"), B_OK) << locker.ErrorText();
	ASSERT_TRUE(shown) << ::testing::PrintToString(Statuses());
	InWindow([] {});
	StopRecording();
	std::vector<std::string> expected = {
	    "Compiling SQL for Top Sources", waiting,
	    "Compiling SQL for Top Sources", "Compiling SQL for Top Detections",
	    "Compiling SQL for Top Dates",   "Compiling SQL for Hourly Detections",
	    "Compiling SQL for TCP/IP",      "Ready."};
	EXPECT_EQ(Statuses(), expected);
	EXPECT_EQ(Rows(fForm->clvSources), kSmallSources);
}

TEST_F(Form1RefreshTest, TheTitleNamesTheServerOfTheFirstConnectOnly)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnSmallFixture());
	EXPECT_EQ(WindowTitle(), kTitle);
	ClickConnect();
	const std::string extended = std::string(kTitle) + " - localhost";
	EXPECT_EQ(WindowTitle(), extended);
	EXPECT_EQ(WatchedDisplay::Get().Window(fId)->title, extended) << "on the desktop too";
	EXPECT_EQ(Status(), "Successfully connected.");

	// A second Connect, to the same server under another name, closes the
	// first connection and opens a new one; the title stays.
	SetText(fForm->tcServerName, "127.0.0.1");
	StartRecording();
	ClickConnect();
	ClickRefresh();
	StopRecording();
	EXPECT_EQ(WindowTitle(), extended);
	EXPECT_EQ(Log().front(), "out: Connected ok \n") << "connected again";
	EXPECT_EQ(Statuses().back(), "Ready.");
	EXPECT_EQ(Rows(fForm->clvAlerts), kSmallAlerts);
}

TEST_F(Form1RefreshTest, EnterInLastRefreshesWithTheCountAsItStands)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnSmallFixture());
	ClickConnect();
	StartRecording();
	PressKeyInLast("\n");
	StopRecording();
	// The click that gave "Last" the focus wrote nothing.
	std::vector<std::string> expected = {"status: Refreshing."};
	for (const std::string& entry : SmallRefreshLog())
		expected.push_back(entry);
	expected.push_back("out: Bytes was \n and numb was 1l ok\n");
	EXPECT_EQ(Log(), expected);
	EXPECT_EQ(Rows(fForm->clvAlerts), kSmallAlerts);

	SetText(fForm->tcRows, "2");
	PressKeyInLast("\n");
	EXPECT_EQ(Rows(fForm->clvSources),
	          std::vector<Row>(kSmallSources.begin(), kSmallSources.begin() + 2));
	EXPECT_EQ(Rows(fForm->clvAlerts),
	          std::vector<Row>(kSmallAlerts.begin(), kSmallAlerts.begin() + 2));
	EXPECT_EQ(Status(), "Ready.");
}

TEST_F(Form1RefreshTest, EveryOtherKeyInLastIsOnlyTraced)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnSmallFixture());
	ClickConnect();
	ClickRefresh();
	struct Case
	{
		std::string bytes;
		std::string line;
	};
	const Case cases[] = {
	    {"5", "out: Bytes was 5 and numb was 1l ok\n"},
	    {"\xC3\xA9", "out: Bytes was \xC3\xA9 and numb was 2l ok\n"},
	    {std::string(1, B_RIGHT_ARROW), "out: Bytes was \x1D and numb was 1l ok\n"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		StartRecording();
		PressKeyInLast(c.bytes);
		StopRecording();
		EXPECT_EQ(Log(), std::vector<std::string>{c.line}) << "no refresh, no status";
	}
	EXPECT_EQ(Rows(fForm->clvAlerts), kSmallAlerts);
}

// The rows of a refresh come in the result's order; a list the user sorted
// shows them sorted by its keys, in the direction chosen.
TEST_F(Form1RefreshTest, AUsersSortIsKeptThroughARefresh)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnSmallFixture());
	ClickConnect();
	ClickRefresh();
	ClickHeader(fForm->clvSources, 1);  // "Count", ascending
	ClickHeader(fForm->clvAlerts, 3);   // "Source", ascending...
	ClickHeader(fForm->clvAlerts, 3);   // ... then descending
	ASSERT_EQ(Rows(fForm->clvSources).front(), kSmallSources.back());

	// New alerts change every result.
	PgConnection snort;
	ASSERT_EQ(snort.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK);
	ASSERT_EQ(snort.Execute("INSERT INTO event (sid, cid, signature, timestamp) "
	                        "SELECT 3, g, 2, '2026-12-01 16:00:00+00' FROM generate_series(1, 4) g;"
	                        "INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_proto) "
	                        "SELECT 3, g, 167772169, 167772161, 6 FROM generate_series(1, 4) g;"
	                        "INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_flags) "
	                        "SELECT 3, g, 5000 + g, 25, 2 FROM generate_series(1, 4) g"),
	          B_OK)
	    << snort.ErrorText();
	ClickRefresh();

	const std::vector<Row> sources = {
	    {"192.168.1.2", "1"}, {"10.0.0.3", "2"}, {"192.168.1.1", "3"}, {"10.0.0.9", "4"}};
	EXPECT_EQ(Rows(fForm->clvSources), sources);
	std::vector<Row> alerts = Rows(fForm->clvAlerts);
	ASSERT_EQ(alerts.size(), 8u);
	for (size_t i = 1; i < alerts.size(); i++) {
		EXPECT_GE(strcasecmp(alerts[i - 1][3].c_str(), alerts[i][3].c_str()), 0)
		    << "row " << i << " comes before " << i - 1 << " by its source";
	}
	EXPECT_EQ(alerts.front()[3], "192.168.1.2");
	EXPECT_EQ(alerts.back()[3], "10.0.0.3");
	// The list the user left alone keeps the result's order.
	const std::vector<Row> detections = {
	    {"DNS query", "6"}, {"SCAN probe", "4"}, {"PORTSCAN sweep", "1"}};
	EXPECT_EQ(Rows(fForm->clvDetections), detections);
}

class Form1GeneratedTest : public Form1RefreshTest
{
protected:
	static constexpr int64 kAlerts = 3000;
	static constexpr const char* kLast = "5000";

	void OpenOnGenerated()
	{
		UseGenerated(7, kAlerts);
		ASSERT_NO_FATAL_FAILURE(PublishDatabase());
		ASSERT_NO_FATAL_FAILURE(OpenWindow());
		SetText(fForm->tcRows, kLast);
		Click(fForm->cboxUDP);
		Click(fForm->cboxICMP);
		Click(fForm->cboxPortScans);
		ClickConnect();
	}
};

// "Last" reaches past every result, so each list holds the whole result
// (in an order only ties may change).
TEST_F(Form1GeneratedTest, TheListsAndBarsShowWhatTheQueriesReturn)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnGenerated());
	ClickRefresh();
	ASSERT_EQ(Status(), "Ready.");
	const uint64 count = std::stoull(kLast);

	std::vector<Row> sources;
	for (const Row& row : Query(SqlOf(sqlTopSources, count)))
		sources.push_back({Dotted(row[0]), row[1]});
	std::vector<Row> shownSources = Rows(fForm->clvSources);
	EXPECT_EQ(Sorted(shownSources), Sorted(sources));
	for (size_t i = 1; i < shownSources.size(); i++)
		EXPECT_GE(std::stoll(shownSources[i - 1][1]), std::stoll(shownSources[i][1]));

	for (auto [kind, list] : {std::pair{sqlTopDetections, fForm->clvDetections},
	                          std::pair{sqlTopDates, fForm->clvDates}}) {
		SCOPED_TRACE(kind);
		std::vector<Row> expected;
		for (const Row& row : Query(SqlOf(kind, count)))
			expected.push_back({row[0], row[1]});
		EXPECT_EQ(Sorted(Rows(list)), Sorted(expected));
	}

	std::vector<Row> alerts;
	for (const Row& row : Query(SqlOf(sqlAlerts, count, {true, true, true, true}))) {
		alerts.push_back(
		    {row[0], row[2], row[3], Dotted(row[4]), row[5], Dotted(row[6]), row[7], row[8]});
	}
	std::vector<Row> shownAlerts = Rows(fForm->clvAlerts);
	ASSERT_GT(alerts.size(), 2500u) << "every protocol, raw scans too";
	EXPECT_EQ(Sorted(shownAlerts), Sorted(alerts));
	for (size_t i = 1; i < shownAlerts.size(); i++)
		ASSERT_GE(shownAlerts[i - 1][7], shownAlerts[i][7]) << "newest first, at row " << i;

	std::vector<Row> hours = Query(SqlOf(sqlHourly, count));
	ASSERT_GE(hours.size(), 5u);
	long total = 0;
	for (int i = 0; i < 5; i++)
		total += std::stol(hours[i][1]);
	EXPECT_EQ(BoxLabel(), std::to_string(total) + " Alerts (last 5 hours)");
	std::vector<BarState> bars = Bars();
	for (int i = 0; i < 5; i++) {
		SCOPED_TRACE("bar " + std::to_string(i + 1));
		int hour = std::stoi(hours[i][0]);
		std::string label = hour < 12    ? hours[i][0] + " AM"
		                    : hour == 12 ? std::string("12 PM")
		                                 : std::to_string(hour - 12) + " PM";
		EXPECT_EQ(bars[i].text, label);
		EXPECT_EQ(bars[i].value, std::stof(hours[i][1]));
		EXPECT_EQ(bars[i].max, total);
	}
}

// The rows a refresh takes out of the lists are deleted: after the first
// refreshes (the kit's caches filled), many more leave the heap as it was;
// the more refreshes, the smaller the leak per refresh this would catch.
TEST_F(Form1GeneratedTest, EachRefreshReleasesTheRowsOfTheLast)
{
	ASSERT_NO_FATAL_FAILURE(OpenOnGenerated());
	for (int i = 0; i < 3; i++)
		ClickRefresh();
	size_t rows = 0;
	for (ColumnListView* list :
	     {fForm->clvSources, fForm->clvDetections, fForm->clvDates, fForm->clvAlerts})
		rows += Rows(list).size();
	ASSERT_GT(rows, 2500u);
	size_t before = LiveHeapBytes();
	// A thousand with VANTAREL_LONG_TESTS set (half a minute or more).
	const int kRefreshes = std::getenv("VANTAREL_LONG_TESTS") != nullptr ? 1000 : 10;
	for (int i = 0; i < kRefreshes; i++)
		ClickRefresh();
	long long grown = (long long)LiveHeapBytes() - (long long)before;
	EXPECT_EQ(Status(), "Ready.");
	// Leaking even a tenth of the rows would take more than this: the row
	// objects alone of one refresh, without their texts.
	EXPECT_LT(grown, (long long)(rows * sizeof(MainItems)))
	    << "the heap grew by " << grown << " bytes over " << kRefreshes << " refreshes of " << rows
	    << " rows";
}

// The rows still shown go with the window: a second window, filled and
// closed like the first, leaves the heap as the first left it.
TEST_F(Form1GeneratedTest, AClosedWindowReleasesTheRowsItShowed)
{
	size_t rows = 0;
	size_t left[2];
	for (size_t& heap : left) {
		ASSERT_NO_FATAL_FAILURE(OpenOnGenerated());
		ClickRefresh();
		rows = Rows(fForm->clvAlerts).size();
		CloseWindow();
		heap = LiveHeapBytes();
	}
	ASSERT_GT(rows, 2500u);
	long long grown = (long long)left[1] - (long long)left[0];
	EXPECT_LT(grown, (long long)(rows * sizeof(MainItems)))
	    << "the heap grew by " << grown << " bytes with a window of " << rows << " alert rows";
}

}  // namespace
