// The main window when a refresh cannot do its work: before any Connect,
// after a refused one, with a query that fails, with a "Last" that is not
// a count and with no protocol ticked. Each says so in the status line
// and, where a query failed, on standard error; the window goes on.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Form1WindowTest.h"
#include "RowCount.h"
#include "SilentServer.h"
#include "SnortDatabase.h"
#include "support/FailedFetch.h"

namespace {

// Gives the failure tests the small set of data and short ways to read the window's lists, bars
// and log. SetUp() stops short of opening the window; each test calls Open() when it is ready.
class Form1FailureTest : public Form1WindowTest
{
protected:
	void SetUp() override
	{
		Form1WindowTest::SetUp();
		// A fatal failure in the base SetUp() only returns from that function, so it has to be
		// asked for here.
		if (!HasFatalFailure())
			UseSmallFixture();
	}

	// Publishes the database before the window opens. A fatal failure ends only the function it
	// happens in, so callers wrap Open() in ASSERT_NO_FATAL_FAILURE as well.
	void Open()
	{
		ASSERT_NO_FATAL_FAILURE(PublishDatabase());
		ASSERT_NO_FATAL_FAILURE(OpenWindow());
	}

	// The lists' row counts: sources, alerts, detections, dates.
	std::vector<size_t> RowCounts()
	{
		return {Rows(fForm->clvSources).size(), Rows(fForm->clvAlerts).size(),
		        Rows(fForm->clvDetections).size(), Rows(fForm->clvDates).size()};
	}

	// Each bar as one string, its text and its trailing text joined by a space, for comparing
	// before and after.
	std::vector<std::string> BarTexts()
	{
		std::vector<std::string> texts;
		for (const BarState& bar : Bars())
			texts.push_back(bar.text + " " + bar.trailing);
		return texts;
	}

	// The log entries that begin with prefix, in order and without it: with "err: ", the entry
	// "err: SELECT command failed\n" gives "SELECT command failed\n".
	std::vector<std::string> Entries(const std::string& prefix)
	{
		std::vector<std::string> entries;
		for (const std::string& entry : Log()) {
			if (entry.rfind(prefix, 0) == 0)
				entries.push_back(entry.substr(prefix.size()));
		}
		return entries;
	}
};

const std::vector<size_t> kEmpty = {0, 0, 0, 0};
// In the order of RowCounts(): 3 sources, 4 alerts, 3 detections and 2 dates.
const std::vector<size_t> kFull = {3, 4, 3, 2};

TEST_F(Form1FailureTest, BeforeAnyConnectRefreshAndEnterOnlySaySo)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	std::vector<std::string> bars = BarTexts();
	StartRecording();
	ClickRefresh();
	PressKeyInLast("\n");
	StopRecording();
	// The click accounts for the first entry. Enter sets "Refreshing." before it finds no
	// connection, so "Not connected." appears a second time.
	std::vector<std::string> expected = {"status: Not connected.", "status: Refreshing.",
	                                     "status: Not connected.",
	                                     "out: Bytes was \n and numb was 1l ok\n"};
	EXPECT_EQ(Log(), expected);
	EXPECT_EQ(RowCounts(), kEmpty);
	EXPECT_EQ(BarTexts(), bars);
	EXPECT_EQ(BoxLabel(), "Alerts (Last 5 hours)");
}

TEST_F(Form1FailureTest, ARefusedConnectSaysSoAndTheRefreshAfterItFailsEveryQuery)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	// Kept so that the same test can go back to the working server after the refusal.
	const std::string goodPort = getenv("PGPORT");
	// Free a moment ago, and refused now.
	const std::string refusedPort = SilentServer().Port();
	// libpq takes the port from PGPORT when a connection is opened without one, so the change
	// holds from the next Connect on.
	setenv("PGPORT", refusedPort.c_str(), 1);
	SetText(fForm->tcServerName, "127.0.0.1");
	StartRecording();
	ClickConnect();
	StopRecording();
	const std::string reason = "connection to server at \"127.0.0.1\", port " + refusedPort +
	                           " failed: Connection refused";
	std::vector<std::string> log = Log();
	ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
	EXPECT_EQ(log[0], "err: Connection to database 'snort' failed.\n");
	// Only the beginning is compared, since libpq may add more lines after the reason. The status
	// line below carries the first line alone.
	EXPECT_EQ(log[1].rfind("err: " + reason + "\n", 0), 0u) << log[1];
	EXPECT_EQ(log[2], "status: Connection to snort on 127.0.0.1 failed: " + reason);
	EXPECT_EQ(WindowTitle(), std::string(kTitle) + " - 127.0.0.1") << "also when refused";

	// The refused handle is held: every query runs, and fails.
	StartRecording();
	ClickRefresh();
	StopRecording();
	std::vector<std::string> errors = Entries("err: ");
	// Five queries fail with two lines each, which is why the loop goes in steps of two.
	ASSERT_EQ(errors.size(), 10u) << ::testing::PrintToString(errors);
	for (size_t i = 0; i < errors.size(); i += 2) {
		EXPECT_EQ(errors[i], "SELECT command failed\n");
		EXPECT_EQ(errors[i + 1], "no connection to the server\n");
	}
	EXPECT_EQ(Entries("out: The message was PGRES_FATAL_ERROR ok\n").size(), 5u);
	// The summary names the first query that failed and only counts the other four.
	EXPECT_EQ(Statuses().back(),
	          "Top Sources failed (PGRES_FATAL_ERROR): no connection to the server; "
	          "4 more queries failed");
	EXPECT_EQ(RowCounts(), kEmpty);

	// A Connect that reaches the server works, under the first title.
	setenv("PGPORT", goodPort.c_str(), 1);
	ClickConnect();
	EXPECT_EQ(Status(), "Successfully connected.");
	ClickRefresh();
	EXPECT_EQ(Status(), "Ready.");
	EXPECT_EQ(RowCounts(), kFull);
	// The bars as a full refresh leaves them, to be compared with the emptied ones below.
	std::vector<std::string> bars = BarTexts();
	EXPECT_EQ(WindowTitle(), std::string(kTitle) + " - 127.0.0.1");

	ASSERT_EQ(BoxLabel(), "7 Alerts (last 5 hours)");

	// Refused again: the refresh empties the lists and the bars with them,
	// as a refresh without rows would; the hours stay.
	setenv("PGPORT", refusedPort.c_str(), 1);
	ClickConnect();
	EXPECT_EQ(Status(), "Connection to snort on 127.0.0.1 failed: " + reason);
	ClickRefresh();
	EXPECT_EQ(RowCounts(), kEmpty);
	std::vector<BarState> emptied = Bars();
	// The loop uses one index for both vectors, so their sizes must match before it runs.
	ASSERT_EQ(emptied.size(), bars.size());
	for (size_t bar = 0; bar < emptied.size(); bar++) {
		SCOPED_TRACE(bar);
		// The expected text keeps what stands before " (" and puts zeros after it: a bar reading
		// "X (50.00%)   3" would have to become "X (0.00%)   0".
		EXPECT_EQ(emptied[bar].text + " " + emptied[bar].trailing,
		          bars[bar].substr(0, bars[bar].find(" (")) + " (0.00%)   0");
		EXPECT_EQ(emptied[bar].value, 0);
		EXPECT_EQ(emptied[bar].max, 0);
	}
	EXPECT_EQ(BoxLabel(), "0 Alerts (last 5 hours)") << "no total of the refresh before";
}

TEST_F(Form1FailureTest, AFailedQueryIsReportedAndTheRefreshGoesOn)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	PgConnection snort;
	ASSERT_EQ(snort.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK);
	// Dropped through a connection of the test's own before the window connects. CASCADE takes
	// along whatever depends on the table, which would otherwise block the drop.
	ASSERT_EQ(snort.Execute("DROP TABLE iphdr CASCADE"), B_OK) << snort.ErrorText();
	ClickConnect();
	StartRecording();
	ClickRefresh();
	StopRecording();
	std::vector<std::string> log = Log();
	ASSERT_GE(log.size(), 6u);
	// The first six entries: those of the failed query, then the status of the next one, which
	// shows that the refresh went on.
	std::vector<std::string> start(log.begin(), log.begin() + 6);
	ASSERT_EQ(start[2].rfind("err: ERROR:  relation \"iphdr\" does not exist\n", 0), 0u)
	    << start[2];
	// substr(5) cuts off "err: ". The server's text is passed on as it came, because it can hold
	// more than the line checked above.
	std::vector<std::string> expected = FailedFetch("Top Sources", start[2].substr(5));
	expected.push_back("status: Compiling SQL for Top Detections");
	EXPECT_EQ(start, expected);
	EXPECT_EQ(Entries("err: SELECT command failed\n").size(), 2u) << "sources and alerts";
	std::vector<std::string> statuses = Statuses();
	std::vector<std::string> tail(statuses.end() - 3, statuses.end());
	std::vector<std::string> expectedTail = {
	    "Compiling SQL for TCP/IP", "PGRES_FATAL_ERROR",
	    "Top Sources failed (PGRES_FATAL_ERROR): relation \"iphdr\" does not exist; "
	    "1 more query failed"};
	EXPECT_EQ(tail, expectedTail);
	// Sources and alerts read the dropped table and stay empty; detections and dates are filled as
	// usual. The total in the box label does not depend on the failed queries either.
	EXPECT_EQ(RowCounts(), (std::vector<size_t>{0, 0, 3, 2}));
	EXPECT_EQ(BoxLabel(), "7 Alerts (last 5 hours)");
}

// Only digits reach an SQL text: anything else in "Last" sends nothing.
TEST_F(Form1FailureTest, ALastThatIsNotACountSendsNothing)
{
	// Empty text, letters, signs, a leading space, bytes outside ASCII, an exponent, SQL
	// punctuation, and a number too large for 64 bits.
	const char* const texts[] = {"",    "abc",
	                             "-1",  "+5",
	                             " 5",  "\xD9\xA1\xD9\xA2",
	                             "1e3", "5;",
	                             "5--", "99999999999999999999"};
	ASSERT_NO_FATAL_FAILURE(Open());
	// Watching starts before the Connect and runs over all the texts, so the zero at the end
	// covers the whole test.
	ASSERT_NO_FATAL_FAILURE(WatchSnortStatements());
	ClickConnect();
	for (const char* text : texts) {
		SCOPED_TRACE(std::string("\"") + text + "\"");
		SetText(fForm->tcRows, text);
		// Has to be read before the click. The round before ends with this same message, so from
		// the second text on the click changes nothing in the status line and logs nothing.
		bool saidSoBefore = Status() == RowCount::kNotACount;
		StartRecording();
		ClickRefresh();
		PressKeyInLast("\n");
		StopRecording();
		// These two come from Enter, which sets "Refreshing." first and so makes the message
		// appear anew. The click's own message goes in front when it was not already showing.
		std::vector<std::string> expected = {"Refreshing.", RowCount::kNotACount};
		// The status line shows a text once however often it is set.
		if (!saidSoBefore)
			expected.insert(expected.begin(), RowCount::kNotACount);
		EXPECT_EQ(Statuses(), expected);
		EXPECT_TRUE(Capture().Errors().empty()) << Capture().Errors();
	}
	EXPECT_EQ(SnortStatements(), 0u);
}

TEST_F(Form1FailureTest, WithNoProtocolTickedTheAlertListAsksNothing)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	ASSERT_NO_FATAL_FAILURE(WatchSnortStatements());
	// This click takes away the tick that was set, leaving no protocol selected.
	Click(fForm->cboxTCP);
	ClickConnect();
	StartRecording();
	ClickRefresh();
	StopRecording();
	std::vector<std::string> log = Log();
	ASSERT_GE(log.size(), 4u);
	// Only the last four entries matter here: the alert list comes last in a refresh, and "Ready."
	// follows because an empty selection is no failure.
	std::vector<std::string> tail(log.end() - 4, log.end());
	std::vector<std::string> expected = {"out: Finished updating status ok\n",
	                                     "out: The SQL was None ok\n", "status: Nothing Selected.",
	                                     "status: Ready."};
	EXPECT_EQ(tail, expected);
	EXPECT_TRUE(Capture().Errors().empty()) << Capture().Errors();
	// The alerts alone are empty; the other three lists do not depend on the ticked protocols.
	EXPECT_EQ(RowCounts(), (std::vector<size_t>{3, 0, 3, 2}));
	EXPECT_EQ(SnortStatements(), 4u) << "the four summaries, nothing for the alerts";
}

}  // namespace
