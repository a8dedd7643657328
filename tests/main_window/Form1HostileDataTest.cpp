// Hostile rows through the real window: the trace lines on the real
// standard output, the rows in the real lists, and the lists drawn with
// every row in view. Names that are format strings, quotes, markup and
// 100 kB names; bytes that are not UTF-8 from a SQL_ASCII database. The
// queries' side of these rows is checked against the alert data itself.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Form1WindowTest.h"
#include "SnortDatabase.h"
#include "WatchedDisplay.h"

namespace {

typedef Form1WindowTest::Row Row;

class Form1HostileDataTest : public Form1WindowTest
{
protected:
	void ConnectAllProtocolsAndRefresh()
	{
		ASSERT_NO_FATAL_FAILURE(PublishDatabase());
		ASSERT_NO_FATAL_FAILURE(OpenWindow());
		for (BCheckBox* box : {fForm->cboxUDP, fForm->cboxICMP, fForm->cboxPortScans})
			Click(box);
		ClickConnect();
		StartRecording();
		ClickRefresh();
		StopRecording();
	}

	// Scrolls every list through all its rows, drawn at each stop, so that
	// each row is drawn; false if the window stopped presenting.
	bool DrawEveryRow()
	{
		WatchedDisplay& display = WatchedDisplay::Get();
		for (ColumnListView* list :
		     {fForm->clvSources, fForm->clvDetections, fForm->clvDates, fForm->clvAlerts}) {
			int32 rows = 0;
			InWindow([&] { rows = list->CountItems(); });
			for (int32 row = 0; row < rows; row += 4) {
				int32 frames = display.FrameCount(fId);
				InWindow([&] {
					list->ScrollToRow(row);
					list->Invalidate();
				});
				if (!display.WaitForFrames(fId, frames + 1, 20 * 1000 * 1000))
					return false;
			}
		}
		return true;
	}

	bool HasLine(const std::string& line) const
	{
		std::vector<std::string> log = Log();
		return std::find(log.begin(), log.end(), line) != log.end();
	}

	static bool Has(const std::vector<Row>& rows, const Row& row)
	{
		return std::find(rows.begin(), rows.end(), row) != rows.end();
	}
};

TEST_F(Form1HostileDataTest, RowsAreShownAsTheirTextWholeAndNeverInterpreted)
{
	ASSERT_NO_FATAL_FAILURE(UseEdgeFixture());
	ASSERT_NO_FATAL_FAILURE(ConnectAllProtocolsAndRefresh());
	EXPECT_EQ(Status(), "Ready.");
	EXPECT_TRUE(Capture().Errors().empty()) << Capture().Errors();

	const std::string format = "FORMAT %s%s%n %d %x probe";
	const std::string quote = "QUOTE it's a \"quoted\" \\ name'); DROP TABLE event; --";
	const std::string markup = "<b>bold</b> &amp; <i>markup</i>";
	const std::string longName = "LONG " + std::string(102395, 'x');
	// The trace goes through the real standard output, byte for byte.
	for (const std::string& name : {format, quote, longName}) {
		SCOPED_TRACE(name.substr(0, 40));
		EXPECT_TRUE(HasLine("out: Description is " + name + " ok\n"));
	}
	std::vector<Row> detections = Rows(fForm->clvDetections);
	for (const std::string& name : {format, quote, longName})
		EXPECT_TRUE(Has(detections, {name, "1"})) << name.substr(0, 40);
	std::vector<Row> alerts = Rows(fForm->clvAlerts);
	ASSERT_EQ(alerts.size(), 14u);
	EXPECT_TRUE(Has(
	    alerts, {"1", markup, "RAW", "0.0.0.0", "0", "0.0.0.0", "0", "2026-12-01 10:30:00+00"}));
	EXPECT_TRUE(Has(alerts, {"1", quote, "TCP", "255.255.255.255", "-1", "0.0.0.0", "70000",
	                         "2026-12-01 10:15:00+00"}));
	EXPECT_TRUE(std::any_of(alerts.begin(), alerts.end(), [&](const Row& row) {
		return row[1] == longName;
	})) << "the 100 kB name, whole";

	StartRecording();
	EXPECT_TRUE(DrawEveryRow()) << "the window stopped drawing";
	StopRecording();
	EXPECT_TRUE(Capture().Errors().empty()) << "drawing them complained: " << Capture().Errors();
}

// The bytes reach the list as stored; drawing them neither fails nor
// complains.
TEST_F(Form1HostileDataTest, BytesThatAreNotUtf8AreShownAndDrawn)
{
	ASSERT_NO_FATAL_FAILURE(MakeNotUtf8Database());
	const std::string ascii = NotUtf8DatabaseName();
	// The copy keeps its template's encoding.
	status_t copied = SnortDatabase::CopyFrom(Server(), ascii, Connection(), ConnectionString());
	EXPECT_EQ(Server().DropDatabase(ascii), B_OK) << Server().ErrorText();
	ASSERT_EQ(copied, B_OK) << Server().ErrorText();
	ASSERT_NO_FATAL_FAILURE(OpenWindow());
	ClickConnect();
	StartRecording();
	ClickRefresh();
	StopRecording();

	const std::string bad = kNotUtf8Name;
	EXPECT_EQ(Status(), "Ready.");
	EXPECT_TRUE(HasLine("out: Description is " + bad + " ok\n"));
	EXPECT_EQ(Rows(fForm->clvDetections), std::vector<Row>({{bad, "1"}}));
	std::vector<Row> alerts = Rows(fForm->clvAlerts);
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_EQ(alerts[0][1], bad);
	StartRecording();
	EXPECT_TRUE(DrawEveryRow()) << "the window stopped drawing";
	StopRecording();
	EXPECT_TRUE(Capture().Errors().empty()) << "drawing them complained: " << Capture().Errors();
}

}  // namespace
