// The dashboard on a database whose event table was partitioned by month
// (data/partition-event.sql): the five texts, unchanged, show what they
// showed on Snort's plain table, and the rows Snort goes on writing find
// their partitions.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "PgData.h"

namespace {

const int64 kSeed = 9;
const int64 kAlerts = 3000;
// Over four or five months, so that the alerts fill several partitions.
const char* const kSpan = "120 days";
// More than every list has rows, so that ties in a count or a time stamp
// cannot change which rows a list shows, only their order.
const char* const kEveryRow = "100000";

// What a refresh showed, each list's rows in a fixed order.
struct Shown
{
	std::vector<RecordedList::Row> sources, detections, dates, alerts;
	std::vector<std::string> bars;
	std::string boxLabel;

	static std::vector<RecordedList::Row> Sorted(const RecordedList& list)
	{
		std::vector<RecordedList::Row> rows = list.rows;
		std::sort(rows.begin(), rows.end());
		return rows;
	}

	static Shown Of(const AlertRecorder& recorder)
	{
		Shown shown{Sorted(recorder.sources),
		            Sorted(recorder.detections),
		            Sorted(recorder.dates),
		            Sorted(recorder.alerts),
		            {},
		            recorder.boxLabel};
		for (const AlertRecorder::Bar& bar : recorder.bars)
			shown.bars.push_back(bar.text + " " + std::to_string(bar.value) + bar.trailing);
		return shown;
	}

	bool operator==(const Shown&) const = default;
};

class PartitionedEventTest : public AlertDataTest
{
protected:
	void SetUp() override
	{
		AlertDataTest::SetUp();
		if (HasFatalFailure())
			return;
		UseGenerated(kSeed, kAlerts, kSpan);
	}

	void Partition()
	{
		ASSERT_EQ(Connection().ExecuteFile(PgData::File(PgData::kPartitionEventFile)), B_OK)
		    << Connection().ErrorText();
		// The table is new: the reader's right to read it is given again.
		ASSERT_EQ(Server().GrantReading(DatabaseName()), B_OK) << Server().ErrorText();
		ASSERT_EQ(Connection().Execute("ANALYZE event"), B_OK) << Connection().ErrorText();
	}

	void RefreshEveryRow()
	{
		Refresh(kEveryRow, kAllProtocols);
		EXPECT_EQ(fRecorder.status, "Ready.");
	}
};

TEST_F(PartitionedEventTest, TheRefreshShowsWhatThePlainTableShowed)
{
	ConnectReader();
	RefreshEveryRow();
	Shown plain = Shown::Of(fRecorder);
	ASSERT_FALSE(plain.alerts.empty());
	ASSERT_GT(plain.dates.size(), 100u);

	ASSERT_NO_FATAL_FAILURE(Partition());
	EXPECT_EQ(Value("SELECT relkind FROM pg_class WHERE relname = 'event'"), "p");
	EXPECT_GE(Number("SELECT count(*) FROM pg_inherits WHERE inhparent = 'event'::REGCLASS"), 5);
	EXPECT_EQ(Number("SELECT count(*) FROM ONLY event_default"), 0);
	EXPECT_EQ(Number("SELECT count(*) FROM event"), kAlerts);

	// The dashboard's connection stays; its next refresh reads the new table.
	RefreshEveryRow();
	EXPECT_EQ(Shown::Of(fRecorder), plain);
}

// Alerts of this month and the next go to their months' partitions; one
// from beyond them lands in the default partition, and the dashboard
// shows them all.
TEST_F(PartitionedEventTest, NewAlertsFindTheirPartitions)
{
	ASSERT_NO_FATAL_FAILURE(Partition());
	ASSERT_EQ(Connection().Execute(
	              "INSERT INTO event (sid, cid, signature, timestamp) SELECT 1, 1000000 + n, "
	              "(SELECT min(sig_id) FROM signature), date_trunc('month', now()) + "
	              "make_interval(months => n, days => 1) FROM unnest(ARRAY[0, 1, 3]) AS n"),
	          B_OK)
	    << Connection().ErrorText();
	EXPECT_EQ(Number("SELECT count(*) FROM ONLY event_default"), 1);
	EXPECT_EQ(Number("SELECT count(*) FROM event WHERE cid >= 1000000 AND "
	                 "tableoid::REGCLASS::TEXT = 'event_' || to_char(timestamp, 'YYYY_MM')"),
	          2);

	ConnectReader();
	RefreshEveryRow();
	EXPECT_EQ(fRecorder.dates.rows.size(),
	          static_cast<size_t>(Number("SELECT count(DISTINCT date(timestamp)) FROM event")));
	std::string farthest = Value("SELECT max(date(timestamp))::TEXT FROM event");
	EXPECT_TRUE(std::any_of(fRecorder.dates.rows.begin(), fRecorder.dates.rows.end(),
	                        [&](const RecordedList::Row& row) { return row.at(0) == farthest; }))
	    << "no row for " << farthest;
}

}  // namespace
