// Hostile rows through the real window: the trace lines on the real
// standard output, the rows in the real lists, and the lists drawn with
// every row in view. Names that are format strings, quotes, markup and
// 100 kB names; names of 400,001 characters and of 10 MB, drawn cut with
// their dots and copied whole; bytes that are not UTF-8 from a SQL_ASCII
// database. The queries' side of these rows is checked against the alert
// data itself.

#include <InterfaceDefs.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Form1WindowTest.h"
#include "SnortDatabase.h"
#include "support/EdgeFixtureNames.h"
#include "support/WatchedDisplay.h"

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
				if (!display.WaitForFrames(fId, frames + 1, kThreadDeadline))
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

	// Columns of dark pixels side by side in a cell, as drawn.
	struct InkRun
	{
		int32 left, right, top, bottom;
		int32 Height() const { return bottom - top + 1; }
	};

	// The runs of ink in a cell of a row, left to right.
	std::vector<InkRun> InkRuns(ColumnListView* list, int32 row, int32 column)
	{
		BRect cell;
		InWindow([&] {
			BRect frame = list->ItemFrame(row);
			float left = list->ColumnLeft(column);
			cell = BRect(list->ConvertToWindow(BPoint(left, frame.top)),
			             list->ConvertToWindow(
			                 BPoint(left + list->ColumnAt(column)->Width() - 1, frame.bottom)));
		});
		std::vector<InkRun> runs;
		bool inRun = false;
		for (int32 x = (int32)cell.left; x <= (int32)cell.right; x++) {
			int32 top = -1, bottom = -1;
			for (int32 y = (int32)cell.top; y <= (int32)cell.bottom; y++) {
				if (IsInk(WatchedDisplay::Get().Pixel(fId, x, y))) {
					top = top < 0 ? y : top;
					bottom = y;
				}
			}
			if (top < 0) {
				inRun = false;
				continue;
			}
			if (!inRun)
				runs.push_back({x, x, top, bottom});
			InkRun& run = runs.back();
			run.right = x;
			run.top = std::min(run.top, top);
			run.bottom = std::max(run.bottom, bottom);
			inRun = true;
		}
		return runs;
	}

	static bool IsInk(uint32 pixel)
	{
		uint32 red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
		return red + green + blue < 3 * 0xa0;
	}

	// Draws every list again, with their first rows in view.
	void Redraw()
	{
		WatchedDisplay& display = WatchedDisplay::Get();
		int32 frames = display.FrameCount(fId);
		InWindow([&] {
			for (ColumnListView* list :
			     {fForm->clvSources, fForm->clvDetections, fForm->clvDates, fForm->clvAlerts})
				list->Invalidate();
		});
		ASSERT_TRUE(display.WaitForFrames(fId, frames + 1, kThreadDeadline));
		InWindow([] {});
	}

	// The cut a cell shows, as the list cut it for drawing.
	std::string CutOf(ColumnListView* list, int32 row, int32 column)
	{
		std::string cut;
		InWindow([&] { cut = list->FitCellText(row, column); });
		return cut;
	}

	// Selects a row with a click and copies it with Ctrl+C.
	std::string CopyRow(ColumnListView* list, int32 row)
	{
		BPoint where;
		InWindow([&] {
			BRect frame = list->ItemFrame(row);
			where = list->ConvertToWindow(BPoint(frame.left + 5, (frame.top + frame.bottom) / 2));
		});
		WatchedDisplay& display = WatchedDisplay::Get();
		display.SetClipboardText("before");
		ClickWithoutWaiting(where);
		display.InjectKey(fId, "c", B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_CONTROL_KEY);
		InWindow([] {});
		return display.ClipboardText();
	}
};

// A name as rpad('HUGE NAME ', length, 'abcdefghij ') makes it.
std::string HugeName(size_t length)
{
	std::string name = "HUGE NAME ";
	const std::string fill = "abcdefghij ";
	name.reserve(length);
	while (name.size() < length)
		name += fill[(name.size() - 10) % fill.size()];
	return name.substr(0, length);
}

std::string HugeNameSql(size_t length)
{
	return "rpad('HUGE NAME ', " + std::to_string(length) + ", 'abcdefghij ')";
}

std::string Joined(const Row& row)
{
	std::string text;
	for (const std::string& cell : row)
		text += (text.empty() ? "" : "\t") + cell;
	return text;
}

TEST_F(Form1HostileDataTest, RowsAreShownAsTheirTextWholeAndNeverInterpreted)
{
	ASSERT_NO_FATAL_FAILURE(UseEdgeFixture());
	ASSERT_NO_FATAL_FAILURE(ConnectAllProtocolsAndRefresh());
	EXPECT_EQ(Status(), "Ready.");
	EXPECT_TRUE(Capture().Errors().empty()) << Capture().Errors();

	const std::string& format = kFormatName;
	const std::string& quote = kQuoteName;
	const std::string markup = "<b>bold</b> &amp; <i>markup</i>";
	const std::string& longName = kLongName;
	// The trace goes through the real standard output, byte for byte, with
	// a backslash escaped for the terminal.
	const std::string& quoteTraced = kQuoteNameTraced;
	for (const std::string& traced : {format, quoteTraced, longName}) {
		SCOPED_TRACE(traced.substr(0, 40));
		EXPECT_TRUE(HasLine("out: Description is " + traced + " ok\n"));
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

// A name wider than the text engine can count (400,001 characters) and one
// of 10 MB: each list shows it cut where its column ends, drawn with its
// dots and not as a bar of ink, and Ctrl+C copies it whole. The name's
// index goes first: a btree cannot hold an entry of megabytes, so a
// database with such a name has none.
TEST_F(Form1HostileDataTest, AHugeNameIsDrawnCutWithItsDotsAndCopiedWhole)
{
	UseSmallFixture();
	ASSERT_EQ(Connection().Execute(
	              "DROP INDEX sig_name_idx;"
	              "INSERT INTO signature (sig_id, sig_name, sig_class_id) VALUES (9, '', 1);"
	              "INSERT INTO event VALUES (1, 99, 9, '2026-12-01 16:00:00+00');"
	              "INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_proto) VALUES (1, 99, 1, 2, 6);"
	              "INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_flags) "
	              "VALUES (1, 99, 3, 4, 2)"),
	          B_OK)
	    << Connection().ErrorText();
	ASSERT_NO_FATAL_FAILURE(PublishDatabase());
	PgConnection snort;
	ASSERT_EQ(snort.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK);
	ASSERT_NO_FATAL_FAILURE(OpenWindow());
	ClickConnect();
	for (size_t length : {400001, 10 * 1024 * 1024}) {
		SCOPED_TRACE(length);
		ASSERT_EQ(snort.Execute("UPDATE signature SET sig_name = " + HugeNameSql(length) +
		                        " WHERE sig_id = 9"),
		          B_OK);
		const std::string name = HugeName(length);
		StartRecording();
		ClickRefresh();
		ASSERT_NO_FATAL_FAILURE(Redraw());
		StopRecording();
		EXPECT_EQ(Status(), "Ready.");
		EXPECT_TRUE(Capture().Errors().empty()) << Capture().Errors().substr(0, 400);

		std::vector<Row> alerts = Rows(fForm->clvAlerts);
		ASSERT_FALSE(alerts.empty());
		EXPECT_TRUE(alerts[0][1] == name) << "the newest alert's name, whole";
		std::vector<Row> detections = Rows(fForm->clvDetections);
		auto detection = std::find(detections.begin(), detections.end(), Row{name, "1"});
		ASSERT_NE(detection, detections.end());
		const std::pair<ColumnListView*, std::pair<int32, int32>> cells[] = {
		    {fForm->clvAlerts, {0, 1}},
		    {fForm->clvDetections, {(int32)(detection - detections.begin()), 0}}};
		for (const auto& [list, at] : cells) {
			std::string cut = CutOf(list, at.first, at.second);
			ASSERT_GT(cut.size(), 3u);
			EXPECT_EQ(cut.substr(cut.size() - 3), "...");
			EXPECT_EQ(name.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0) << cut;
		}

		// The cell ends in three dots on the baseline, after letters.
		std::vector<InkRun> runs = InkRuns(fForm->clvAlerts, 0, 1);
		ASSERT_GE(runs.size(), 4u);
		const InkRun* dots = &runs[runs.size() - 3];
		for (int32 i = 0; i < 3; i++) {
			SCOPED_TRACE(i);
			EXPECT_LE(dots[i].Height(), 2);
			EXPECT_LE(dots[i].right - dots[i].left, 1);
			EXPECT_EQ(dots[i].bottom, dots[0].bottom);
		}
		EXPECT_GT(runs[runs.size() - 4].Height(), 4) << "a letter before the dots";
		EXPECT_EQ(runs[runs.size() - 4].bottom, dots[0].bottom);

		std::string copied = CopyRow(fForm->clvAlerts, 0);
		EXPECT_EQ(copied.size(), Joined(alerts[0]).size());
		EXPECT_TRUE(copied == Joined(alerts[0])) << "Ctrl+C copies the whole name";
	}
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
	EXPECT_TRUE(HasLine("out: Description is " + std::string(kNotUtf8Traced) + " ok\n"));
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
