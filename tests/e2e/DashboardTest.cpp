// The whole dashboard on a real X server against a real database of
// generated alerts: the program as its user runs it, pointed at the
// server by the PG* variables, clicked and read from the screen. While a
// long query holds it, its window stays whole when uncovered or moved, and
// the close box ends it at once.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertSql.h"
#include "BarShare.h"
#include "PgDatabaseTest.h"
#include "QueryKind.h"
#include "StatusLineReference.h"
#include "StatusSink.h"
#include "TraceWriter.h"
#include "support/SnortDatabase.h"
#include "support/WaitFor.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

#ifdef VANTAREL_SANITIZED
// Sanitized builds run several times slower and check for leaks at exit.
constexpr bigtime_t kQuitLimit = 5 * 1000 * 1000;
#else
constexpr bigtime_t kQuitLimit = 2 * 1000 * 1000;
#endif
// How far apart two looks at a window must agree for its picture to count
// as settled.
constexpr auto kSettledAfter = std::chrono::milliseconds(20);
const int64 kAlerts = 2000;

// Where things are in the main window's content (window coordinates).
struct Area
{
	int32 x, y, width, height;
};
const Area kWindow = {0, 0, 729, 607};
const Area kConnect = {150, 35, 51, 21};
const Area kRefresh = {215, 35, 51, 21};
const Area kLastField = {646, 37, 30, 16};
// The status line's text, and the rows (below the headers) of each list.
const Area kStatusText = {2, 584, 500, 21};
const Area kListRows[] = {
    {197, 120, 130, 150},  // top sources
    {377, 120, 130, 150},  // top dates
    {557, 120, 130, 150},  // top detections
    {12, 332, 680, 200},   // the alerts
};
// The five hourly bars, sb1 to sb5, as status bars of 131 x 35.
const int32 kBarLeft = 20;
const int32 kBarTops[] = {100, 140, 180, 220, 260};
const int32 kBarWidth = 131;
const int32 kBarHeight = 35;
// The bar's well, inside its bevel and frame.
const int32 kWellWidth = kBarWidth - 4;

const rgb_color kShareColors[] = {BarShare::kHighColor, BarShare::kRaisedColor,
                                  BarShare::kMiddleColor, BarShare::kLowColor};

uint32 Rgb(rgb_color color)
{
	return (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
}

bool IsInk(uint32 pixel)
{
	return ((pixel >> 16) & 255) < 100 && ((pixel >> 8) & 255) < 100 && (pixel & 255) < 100;
}

// Composes texts without saying so anywhere.
class Quiet : public StatusSink, public TraceWriter
{
public:
	void SetStatus(const char*) override {}

protected:
	void Write(Stream, std::string_view) override {}
};

class DashboardTest : public PgDatabaseTest
{
protected:
	void SetUp() override
	{
		PgDatabaseTest::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_EQ(fXServer.InitCheck(), B_OK) << fXServer.Error();
		fClient = std::make_unique<XClient>(fXServer.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
		ASSERT_NO_FATAL_FAILURE(UseGenerated(5, kAlerts));
		ASSERT_EQ(Connection().Execute(SnortDatabase::SlowEventsSql()), B_OK)
		    << Connection().ErrorText();
		ASSERT_EQ(
		    SnortDatabase::CopyFrom(Server(), DatabaseName(), Connection(), ConnectionString()),
		    B_OK)
		    << Server().ErrorText();
		fPublished = true;
		ASSERT_EQ(fSnort.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK);
		// What the program gets from its environment: where the server is
		// and who it is (host and database come from its window).
		for (const auto& [name, value] : ReaderEnvironment()) {
			if (name != "PGDATABASE")
				setenv(name.c_str(), value.c_str(), 1);
		}
	}

	void TearDown() override
	{
		fProgram.reset();
		fClient.reset();
		for (const char* name : {"PGHOST", "PGPORT", "PGUSER", "PGPASSFILE"})
			unsetenv(name);
		fSnort.Close();
		if (fPublished) {
			EXPECT_EQ(SnortDatabase::Drop(Server()), B_OK) << Server().ErrorText();
		}
		PgDatabaseTest::TearDown();
	}

	void StartProgram()
	{
		fProgram = std::make_unique<XProgram>(VANTAREL_EXE, std::vector<std::string>{},
		                                      fXServer.DisplayName());
		ASSERT_EQ(fProgram->InitCheck(), B_OK);
		fWindow = fClient->WaitForWindowOfPid(fProgram->Pid(), kProcessDeadline);
		ASSERT_NE(fWindow, 0u) << "no window; the program said: " << fProgram->Errors();
		fOrigin = fClient->GeometryOf(fWindow);
		// The first frame is on the screen once the background is.
		ASSERT_TRUE(
		    fClient->WaitForScreenPixel(fOrigin.x + 5, fOrigin.y + 55, 0x98B4D8, kProcessDeadline));
	}

	void ClickOn(const Area& area)
	{
		fClient->MoveMouse(fOrigin.x + area.x + area.width / 2,
		                   fOrigin.y + area.y + area.height / 2);
		fClient->Click(1);
	}

	bool WaitForOutput(const std::string& text)
	{
		return WaitFor([&] { return fProgram->Output().find(text) != std::string::npos; },
		               kProcessDeadline);
	}

	size_t CountOutput(const std::string& text)
	{
		std::string output = fProgram->Output();
		size_t count = 0;
		for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
			count++;
		return count;
	}

	// Handlers run one at a time, so the trace of a key pressed after a
	// click means that the click's work is done.
	void AwaitHandled()
	{
		size_t before = CountOutput(kMarkerLine);
		ClickOn(kLastField);
		fClient->PressKey("Right");
		ASSERT_TRUE(WaitFor([&] { return CountOutput(kMarkerLine) > before; }, kProcessDeadline))
		    << fProgram->Output();
	}

	std::vector<uint32> Image(const Area& area)
	{
		return fClient->ScreenImage(fOrigin.x + area.x, fOrigin.y + area.y, area.width,
		                            area.height);
	}

	// The window's picture once two looks a moment apart agree.
	std::vector<uint32> SettledImage()
	{
		std::vector<uint32> image = Image(kWindow);
		EXPECT_TRUE(WaitFor(
		    [&] {
			    std::this_thread::sleep_for(kSettledAfter);
			    std::vector<uint32> again = Image(kWindow);
			    bool same = again == image;
			    image = std::move(again);
			    return same;
		    },
		    kProcessDeadline));
		return image;
	}

	// Columns from the left to the last one holding ink.
	int32 InkWidth(const Area& area)
	{
		std::vector<uint32> image = Image(area);
		int32 width = 0;
		for (int32 y = 0; y < area.height; y++) {
			for (int32 x = 0; x < area.width; x++) {
				if (IsInk(image[y * area.width + x]))
					width = std::max(width, x + 1);
			}
		}
		return width;
	}

	size_t InkPixels(const Area& area)
	{
		size_t count = 0;
		for (uint32 pixel : Image(area))
			count += IsInk(pixel) ? 1 : 0;
		return count;
	}

	struct BarPixels
	{
		uint32 color = 0;    // the one share colour shown, 0 for none
		int32 filled = 0;    // its columns
		bool mixed = false;  // more than one share colour
	};

	BarPixels ReadBar(int32 index)
	{
		Area area = {kBarLeft, kBarTops[index], kBarWidth, kBarHeight};
		std::vector<uint32> image = Image(area);
		BarPixels bar;
		int32 first = area.width, last = -1;
		for (int32 y = 0; y < area.height; y++) {
			for (int32 x = 0; x < area.width; x++) {
				uint32 pixel = image[y * area.width + x];
				for (rgb_color color : kShareColors) {
					if (pixel != Rgb(color))
						continue;
					if (bar.color != 0 && bar.color != pixel)
						bar.mixed = true;
					bar.color = pixel;
					first = std::min(first, x);
					last = std::max(last, x);
				}
			}
		}
		bar.filled = last >= first ? last - first + 1 : 0;
		return bar;
	}

	bool ReaderIsWaiting()
	{
		std::string count;
		return Connection().QueryValue(
		           "SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND usename = $2 "
		           "AND state = 'active' AND wait_event = 'PgSleep'",
		           &count, {SnortDatabase::kName, PgServer::kReaderUser}) == B_OK &&
		       count != "0";
	}

	void CloseAndExpectExitZeroWithin(bigtime_t limit)
	{
		fClient->SendDeleteWindow(fWindow);
		int status = -1;
		ASSERT_TRUE(fProgram->WaitForExit(limit, &status))
		    << "still running " << limit / 1000 << " ms after the close box";
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), 0) << fProgram->Errors();
	}

	static constexpr const char* kMarkerLine = "Bytes was \x1D and numb was 1l ok\n";

	XvfbServer fXServer;
	std::unique_ptr<XClient> fClient;
	PgConnection fSnort;
	bool fPublished = false;
	std::unique_ptr<XProgram> fProgram;
	XClient::WindowHandle fWindow = 0;
	XClient::Geometry fOrigin;
};

}  // namespace

TEST_F(DashboardTest, ConnectAndRefreshFillTheWholeDashboard)
{
	ASSERT_NO_FATAL_FAILURE(StartProgram());
	for (const Area& list : kListRows)
		EXPECT_EQ(InkPixels(list), 0u) << "the lists start empty";
	ClickOn(kConnect);
	ASSERT_TRUE(WaitForOutput("Connected ok \n")) << fProgram->Errors();
	EXPECT_TRUE(WaitFor([&] { return fClient->Title(fWindow) == "Vantarel 0.06 - localhost"; },
	                    kProcessDeadline))
	    << fClient->Title(fWindow);
	ClickOn(kRefresh);
	ASSERT_NO_FATAL_FAILURE(AwaitHandled());
	std::string output = fProgram->Output();
	EXPECT_NE(output.find("Finished updating status ok\n"), std::string::npos);
	EXPECT_EQ(fProgram->Errors(), "");
	SettledImage();

	// "Ready." is short: the status line's text ends well before the
	// width of any of the texts shown on the way.
	int32 status = InkWidth(kStatusText);
	EXPECT_GT(status, 15);
	EXPECT_LT(status, 60) << "the status line does not read \"Ready.\"";
	for (const Area& list : kListRows) {
		SCOPED_TRACE(list.x);
		EXPECT_GT(InkPixels(list), 500u) << "no rows on the screen";
		Area firstRow = {list.x, list.y, list.width, 16};
		EXPECT_GT(InkPixels(firstRow), 20u) << "no first row";
	}
	// The alert list is full to its last row in view.
	const Area& alerts = kListRows[3];
	EXPECT_GT(InkPixels({alerts.x, alerts.y + alerts.height - 20, alerts.width, 20}), 20u);

	// Each bar's fill, its colour and length, as the hourly counts say.
	Quiet quiet;
	std::vector<PgConnection::Row> hours;
	ASSERT_EQ(Connection().Query(*AlertSql::Compose(sqlHourly, 100, {}, quiet, quiet), &hours),
	          B_OK);
	ASSERT_GE(hours.size(), 5u);
	long total = 0;
	for (int i = 0; i < 5; i++)
		total += std::stol(hours[i][1]);
	for (int i = 0; i < 5; i++) {
		SCOPED_TRACE("bar " + std::to_string(i + 1));
		float value = std::stof(hours[i][1]);
		char share[64];
		std::snprintf(share, sizeof(share), "%.2f", value / (float)total * 100.0f);
		long percent = std::strtol(share, nullptr, 10);
		rgb_color expected = percent >= 50   ? BarShare::kHighColor
		                     : percent >= 30 ? BarShare::kRaisedColor
		                     : percent >= 10 ? BarShare::kMiddleColor
		                                     : BarShare::kLowColor;
		BarPixels bar = ReadBar(i);
		EXPECT_FALSE(bar.mixed);
		EXPECT_EQ(bar.color, Rgb(expected)) << std::hex << bar.color;
		EXPECT_NEAR(bar.filled, kWellWidth * value / total, 1.0);
	}

	CloseAndExpectExitZeroWithin(kQuitLimit);
}

// While its first query waits in the server the window stays whole: the
// display repaints from the last frame whatever uncovers the window, and
// the close box still ends the program at once. The window's thread is free
// meanwhile (the query runs on the refresh looper), so the cover's taking
// the activation redraws the window without its focus mark: the picture to
// see again is the one after a first cover has come and gone.
TEST_F(DashboardTest, ABusyWindowStaysWholeAndClosesAtOnce)
{
	ASSERT_NO_FATAL_FAILURE(StartProgram());
	ClickOn(kConnect);
	ClickOn(kRefresh);
	ASSERT_NO_FATAL_FAILURE(AwaitHandled());
	ASSERT_EQ(SnortDatabase::SetDelay(fSnort, 60), B_OK);
	ClickOn(kRefresh);
	ASSERT_TRUE(WaitFor([&] { return ReaderIsWaiting(); }, kProcessDeadline)) << fProgram->Output();
	// A second on, the status line says so.
	StatusLineReference reference;
	ASSERT_EQ(reference.InitCheck(), B_OK);
	const int32 waiting = reference.InkWidth("Waiting for the server (Top Sources)");
	const int32 compiling = reference.InkWidth("Compiling SQL for Top Sources");
	const int32 offset = kStatusText.x - StatusLineReference::kLeft;
	ASSERT_TRUE(WaitFor(
	    [&] {
		    int32 shown = InkWidth(kStatusText) + offset;
		    return std::abs(shown - waiting) < std::abs(shown - compiling);
	    },
	    kProcessDeadline))
	    << "the status line never said the window waits for the server";

	// Another window over it, then gone.
	std::vector<uint32> busy = SettledImage();
	auto coverAndUncover = [&] {
		XProgram cover(VANTAREL_EXE, {}, fXServer.DisplayName());
		XClient::WindowHandle coverWindow =
		    fClient->WaitForWindowOfPid(cover.Pid(), kProcessDeadline);
		ASSERT_NE(coverWindow, 0u);
		ASSERT_TRUE(WaitFor([&] { return Image(kWindow) != busy; }, kProcessDeadline))
		    << "never covered";
		fClient->SendDeleteWindow(coverWindow);
		int coverStatus = -1;
		ASSERT_TRUE(cover.WaitForExit(kProcessDeadline, &coverStatus));
	};
	ASSERT_NO_FATAL_FAILURE(coverAndUncover());
	busy = SettledImage();
	// The uncovered window is whole.
	ASSERT_NO_FATAL_FAILURE(coverAndUncover());
	EXPECT_TRUE(WaitFor([&] { return Image(kWindow) == busy; }, kProcessDeadline))
	    << "the uncovered window shows what lay over it";

	// Half off the screen and back: the part that was off is drawn again.
	fClient->MoveResize(fWindow, -400, fOrigin.y, kWindow.width, kWindow.height);
	ASSERT_TRUE(WaitFor([&] { return fClient->GeometryOf(fWindow).x == -400; }, kProcessDeadline));
	fClient->MoveResize(fWindow, fOrigin.x + 60, fOrigin.y + 40, kWindow.width, kWindow.height);
	ASSERT_TRUE(WaitFor([&] { return fClient->GeometryOf(fWindow).x == fOrigin.x + 60; },
	                    kProcessDeadline));
	fOrigin = fClient->GeometryOf(fWindow);
	EXPECT_TRUE(WaitFor([&] { return Image(kWindow) == busy; }, kProcessDeadline))
	    << "the moved window is not whole";
	EXPECT_TRUE(ReaderIsWaiting()) << "the query ended before the close";

	CloseAndExpectExitZeroWithin(kQuitLimit);
	EXPECT_FALSE(ReaderIsWaiting()) << "the server is still at the query";
	EXPECT_NE(fProgram->Errors().find("ERROR:  canceling statement due to user request"),
	          std::string::npos)
	    << fProgram->Errors();
}
