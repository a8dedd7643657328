// The five hourly bars from the hourly query on the real server: which rows
// are read, the trace lines, the labels and what bars without a row show.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"

namespace {

// Stores alerts at chosen hours, runs the hourly query through fData and compares what the
// recorder then holds: trace lines, bar texts, shares and the box label. Each test adds its alerts
// first, then connects the reader, then fetches. Bars are filled newest hour first. The log speaks
// of the last fetch alone, while the bars' texts last from one fetch to the next, which the tests
// with several fetches depend on.
class AlertHourlyBarsTest : public AlertDataTest
{
protected:
	// count alerts at each time stamp (UTC), numbered on from the last.
	void AddAlerts(const std::vector<std::pair<const char*, int>>& alerts)
	{
		for (const auto& [when, count] : alerts) {
			// The cids go on from the highest in the table, or from 0 when it is empty, so a batch
			// of 7 and then one of 6 get 1 to 7 and 8 to 13 and never collide. The "+00" fixes the
			// stamp to UTC whatever the session's time zone.
			ASSERT_EQ(
			    Connection().Execute("INSERT INTO event (sid, cid, signature, timestamp) SELECT 1, "
			                         "coalesce((SELECT max(cid) FROM event), 0) + g, 1, '" +
			                         std::string(when) + "+00' FROM generate_series(1, " +
			                         std::to_string(count) + ") AS g"),
			    B_OK)
			    << Connection().ErrorText();
		}
	}

	void Fetch(const char* last = "100")
	{
		// Only the log is emptied; bars and box label stay as the fetch before left them.
		fRecorder.log.clear();
		fData.FetchHourly(last, fRecorder);
	}

	// What the last fetch gave the bars and their box, in order.
	std::vector<std::string> BarsAndBox() const
	{
		std::vector<std::string> given;
		for (const std::string& entry : fRecorder.log) {
			// rfind from position 0 matches at the start alone, so this is a prefix test.
			if (entry.rfind("bar ", 0) == 0 || entry.rfind("box: ", 0) == 0)
				given.push_back(entry);
		}
		return given;
	}

	std::vector<std::string> Traces() const
	{
		std::vector<std::string> traces = fRecorder.Lines("out: ");
		for (std::string& line : traces)
			line.pop_back();  // the newline
		return traces;
	}
};

TEST_F(AlertHourlyBarsTest, OnlyTheFirstFiveOfSevenRowsAreRead)
{
	// Every hour has a different count, so a wrong row shows in the sums: the first five give 25,
	// all seven would give 28.
	AddAlerts({{"2026-12-01 16:10", 7},
	           {"2026-12-01 15:10", 6},
	           {"2026-12-01 14:10", 5},
	           {"2026-12-01 13:10", 4},
	           {"2026-12-01 12:10", 3},
	           {"2026-12-01 11:10", 2},
	           {"2026-12-01 10:10", 1}});
	ConnectReader();
	Fetch();
	std::vector<std::string> expected;
	const char* const hours[] = {"16", "15", "14", "13", "12"};
	const char* const labels[] = {"4 PM", "3 PM", "2 PM", "1 PM", "12 PM"};
	for (int row = 0; row < 5; row++) {
		expected.push_back(std::string("the hour is ") + hours[row] + " ok");
		expected.push_back(std::string("alert text is ") + labels[row] + " ok");
		expected.push_back("i is " + std::to_string(row) + " j is 1 ok");
	}
	// Written only when the fifth row was read; the line after it comes with fewer rows too.
	expected.push_back("We've reached 5 ok");
	expected.push_back("We've exited out after 5 ok");
	// The running total is traced after all rows are read: 7, 7 + 6 = 13, then 18, 22 and 25.
	const char* const sums[][2] = {{"7", "7"}, {"6", "13"}, {"5", "18"}, {"4", "22"}, {"3", "25"}};
	for (const auto& sum : sums)
		expected.push_back(std::string("item is ") + sum[0] + " total is " + sum[1] + " ok");
	expected.push_back("Total Alerts is 25 ok");
	expected.push_back("Finished updating status ok");
	EXPECT_EQ(Traces(), expected);
	EXPECT_EQ(fRecorder.boxLabel, "25 Alerts (last 5 hours)");
	// 7 of 25 is 28.00%, and 3 of 25 is 12.00%.
	EXPECT_EQ(fRecorder.bars[0].trailing, "(28.00%)   7");
	EXPECT_EQ(fRecorder.bars[4].trailing, "(12.00%)   3");
}

TEST_F(AlertHourlyBarsTest, BarsWithoutARowKeepTheirHourButShowNothing)
{
	// A first fetch with five rows gives every bar a text that the second can leave standing.
	AddAlerts({{"2026-12-01 09:00", 1},
	           {"2026-12-01 08:00", 1},
	           {"2026-12-01 07:00", 1},
	           {"2026-12-01 06:00", 1},
	           {"2026-12-01 05:00", 1}});
	ConnectReader();
	Fetch();
	EXPECT_EQ(fRecorder.bars[3].text, "6 AM");
	EXPECT_EQ(fRecorder.bars[4].text, "5 AM");
	// Only three hours now; the last two bars keep their texts.
	ASSERT_EQ(Connection().Execute("DELETE FROM event WHERE timestamp < '2026-12-01 07:00+00'"),
	          B_OK);
	Fetch();
	std::vector<std::string> traces = Traces();
	EXPECT_EQ(std::count(traces.begin(), traces.end(), "We've reached 5 ok"), 0);
	EXPECT_EQ(std::count(traces.begin(), traces.end(), "We've exited out after 5 ok"), 1);
	for (int bar : {3, 4}) {
		SCOPED_TRACE(bar);
		EXPECT_EQ(fRecorder.bars[bar].text, bar == 3 ? "6 AM" : "5 AM");
		EXPECT_EQ(fRecorder.bars[bar].value, 0);
		EXPECT_EQ(fRecorder.bars[bar].trailing, "(0.00%)   0");
		EXPECT_EQ(fRecorder.bars[bar].color, BarShare::kLowColor);
	}
	EXPECT_EQ(fRecorder.boxLabel, "3 Alerts (last 5 hours)");
}

TEST_F(AlertHourlyBarsTest, OneHourWithEveryAlertFillsItsBarInRed)
{
	// The single hour holds 42 of 42 alerts, hence 100.00% and a value equal to the bar's maximum.
	AddAlerts({{"2026-12-01 13:05", 42}});
	ConnectReader();
	Fetch();
	EXPECT_EQ(fRecorder.boxLabel, "42 Alerts (last 5 hours)");
	EXPECT_EQ(fRecorder.bars[0].text, "1 PM");
	EXPECT_EQ(fRecorder.bars[0].max, 42);
	EXPECT_EQ(fRecorder.bars[0].value, 42);
	EXPECT_EQ(fRecorder.bars[0].trailing, "(100.00%)  42");
	EXPECT_EQ(fRecorder.bars[0].color, BarShare::kHighColor);
}

TEST_F(AlertHourlyBarsTest, HoursAreLabelledTheTwelveHourWay)
{
	// The edges of the clock: hour 0 reads "0 AM", 12 stays "12 PM" and 13 becomes "1 PM". Stored
	// oldest first, they are expected newest first.
	AddAlerts({{"2026-12-01 00:30", 1},
	           {"2026-12-01 11:30", 1},
	           {"2026-12-01 12:30", 1},
	           {"2026-12-01 13:30", 1},
	           {"2026-12-01 23:30", 1}});
	ConnectReader();
	Fetch();
	const char* const labels[] = {"11 PM", "1 PM", "12 PM", "11 AM", "0 AM"};
	for (int bar = 0; bar < 5; bar++)
		EXPECT_EQ(fRecorder.bars[bar].text, labels[bar]);
}

TEST_F(AlertHourlyBarsTest, TheCountLimitsTheHoursToo)
{
	AddAlerts({{"2026-12-01 10:00", 2}, {"2026-12-01 09:00", 3}, {"2026-12-01 08:00", 4}});
	ConnectReader();
	// Two rows are read, 2 + 3 = 5 alerts; the 4 of 08:00 stay out, and the third bar shows
	// nothing.
	Fetch("2");
	EXPECT_EQ(fRecorder.boxLabel, "5 Alerts (last 5 hours)");
	EXPECT_EQ(fRecorder.bars[2].trailing, "(0.00%)   0");
}

// Nothing of the refresh before stays beside the emptied lists: a failed
// query shows the bars as a result without rows does, and writes none of
// the hourly trace lines.
TEST_F(AlertHourlyBarsTest, AFailedQueryShowsTheBarsAsNoRowsDo)
{
	AddAlerts({{"2026-12-01 10:00", 2}});
	ConnectReader();
	Fetch();
	ASSERT_EQ(fRecorder.boxLabel, "2 Alerts (last 5 hours)");
	// Without its table the query fails in the server while the connection itself stays up.
	ASSERT_EQ(Connection().Execute("ALTER TABLE event RENAME TO event_gone"), B_OK);
	Fetch();
	EXPECT_EQ(fRecorder.boxLabel, "0 Alerts (last 5 hours)");
	EXPECT_EQ(fRecorder.bars[0].text, "10 AM") << "the hours stay, as without rows";
	EXPECT_EQ(fRecorder.bars[0].value, 0);
	EXPECT_EQ(fRecorder.bars[0].trailing, "(0.00%)   0");
	EXPECT_EQ(Traces(), std::vector<std::string>{"The message was PGRES_FATAL_ERROR ok"});
	// Copied now, since the next fetch empties the log.
	std::vector<std::string> failed = BarsAndBox();

	// The table is back but empty, so the same query now succeeds without rows.
	ASSERT_EQ(Connection().Execute("ALTER TABLE event_gone RENAME TO event; DELETE FROM event"),
	          B_OK);
	Fetch();
	EXPECT_EQ(BarsAndBox(), failed) << "as a query without rows leaves them";
}

}  // namespace
