// What the main window shows when it first appears, read back from the
// headless display: the background's blue where no control lies, the
// strip's grey, white fields, the boxes' etched borders, the ticked TCP
// box, the empty bar wells, the lists' headers and the status line. A
// failing test leaves a PNG of the window (ControlHarness.h).

#include <ColumnListView.h>
#include <StatusBar.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlPainter.h"
#include "MainWindowHarness.h"

using harness::Hex;

namespace {

constexpr uint32 kWhite = 0xffffff;
constexpr uint32 kBarBlue = 0x7796ff;  // 119, 150, 255

bool IsDarkerThan(uint32 pixel, uint32 than)
{
	for (int shift : {0, 8, 16}) {
		if (((pixel >> shift) & 0xff) >= ((than >> shift) & 0xff))
			return false;
	}
	return true;
}

// Dark enough to be text or a mark, not a panel, a field or a border line
// (the darkest of those, a blue box's edge, averages 0x5b).
bool IsInk(uint32 pixel)
{
	return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3 < 0x58;
}

class MainWindowPixelTest : public harness::MainWindowTest
{
protected:
	void SetUp() override
	{
		MainWindowTest::SetUp();
		ASSERT_NO_FATAL_FAILURE(Start());
		Settle();
	}

	// A rectangle of a view in window pixels.
	BRect InWindowRect(BView* view, BRect rect)
	{
		BRect result;
		EXPECT_TRUE(fProbe->Run([&] { result = view->ConvertToWindow(rect); }));
		return result;
	}

	BRect WindowBounds(BView* view)
	{
		BRect bounds;
		EXPECT_TRUE(fProbe->Run([&] { bounds = view->Bounds(); }));
		return InWindowRect(view, bounds);
	}

	int32 InkIn(BRect rect)
	{
		int32 count = 0;
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++)
				count += IsInk(Pixel(x, y)) ? 1 : 0;
		}
		return count;
	}

	// The longest run of white pixels down the column x from top to
	// bottom: its first row and its length.
	std::pair<int32, int32> WhiteRunDown(int32 x, int32 top, int32 bottom)
	{
		int32 bestStart = -1, bestLength = 0, start = -1;
		for (int32 y = top; y <= bottom + 1; y++) {
			bool white = y <= bottom && Pixel(x, y) == kWhite;
			if (white && start < 0)
				start = y;
			if (!white && start >= 0) {
				if (y - start > bestLength) {
					bestStart = start;
					bestLength = y - start;
				}
				start = -1;
			}
		}
		return {bestStart, bestLength};
	}
};

struct Point
{
	const char* where;
	int32 x;
	int32 y;  // in window pixels; Form1View starts at 20
	uint32 rgb;
};

}  // namespace

TEST_F(MainWindowPixelTest, PanelsAndFieldsShowTheirColours)
{
	const Point points[] = {
	    {"background, left of the alert box", 5, kBand + 55, kPanelBlue},
	    {"background, between the alert box and Top Sources", 185, kBand + 150, kPanelBlue},
	    {"background, between the boxes and the alert list", 100, kBand + 285, kPanelBlue},
	    {"background, right of the alert list", 724, kBand + 400, kPanelBlue},
	    {"background, left of the status line", 0, kBand + 575, kPanelBlue},
	    {"inside the alert box, right of the bars", 165, kBand + 164, kPanelBlue},
	    {"strip, between Refresh and TCP", 10 + 266, kBand + 10 + 15, kStripGrey},
	    {"strip, past Last", 10 + 700, kBand + 10 + 15, kStripGrey},
	    {"inside the Last field, past its text", 10 + 660, kBand + 10 + 9, kWhite},
	    {"inside the Server field, past its text", 10 + 120, kBand + 10 + 14, kWhite},
	    {"status line, left end", 1, kBand + 575, kStripGrey},
	    {"status line, right end", kWidth - 1, kBand + 575, kStripGrey},
	    {"menu bar", 300, 8, kStripGrey},
	};
	for (const Point& point : points)
		EXPECT_EQ(Hex(Pixel(point.x, point.y)), Hex(point.rgb)) << point.where;
}

// An etched border: a line darker than the panel with a white one inside,
// on both the blue boxes and the grey strip.
TEST_F(MainWindowPixelTest, TheBoxesHaveEtchedBorders)
{
	struct Row
	{
		BView* box;
		uint32 panel;
	} rows[] = {{fForm->boxAlert, kPanelBlue},
	            {fForm->Box11, kPanelBlue},
	            {fForm->Box111, kPanelBlue},
	            {fForm->Box112, kPanelBlue},
	            {fForm->Box2, kStripGrey}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.box->Name());
		BRect box = WindowBounds(row.box);
		int32 middle = (int32)(box.top + box.bottom) / 2;
		EXPECT_TRUE(IsDarkerThan(Pixel((int32)box.left, middle), row.panel))
		    << Hex(Pixel((int32)box.left, middle));
		EXPECT_EQ(Hex(Pixel((int32)box.left + 1, middle)), Hex(kWhite));
		int32 centre = (int32)(box.left + box.right) / 2;
		EXPECT_TRUE(IsDarkerThan(Pixel(centre, (int32)box.bottom - 1), row.panel))
		    << Hex(Pixel(centre, (int32)box.bottom - 1));
		EXPECT_EQ(Hex(Pixel(centre, (int32)box.bottom)), Hex(kWhite));
	}
}

// Only TCP shows a mark in its white square.
TEST_F(MainWindowPixelTest, OnlyTheTcpBoxShowsItsTick)
{
	struct Row
	{
		BView* box;
		bool ticked;
	} rows[] = {{fForm->cboxTCP, true},
	            {fForm->cboxUDP, false},
	            {fForm->cboxICMP, false},
	            {fForm->cboxPortScans, false}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.box->Name());
		BRect square;
		ASSERT_TRUE(fProbe->Run([&] {
			square = ControlPainter::Default().CheckBoxSquare(row.box, row.box->Bounds());
			square = row.box->ConvertToWindow(square.InsetByCopy(2, 2));
		}));
		int32 marked = 0, white = 0;
		for (int32 y = (int32)square.top; y <= (int32)square.bottom; y++) {
			for (int32 x = (int32)square.left; x <= (int32)square.right; x++) {
				uint32 pixel = Pixel(x, y);
				white += pixel == kWhite ? 1 : 0;
				marked += IsInk(pixel) ? 1 : 0;
			}
		}
		int32 area = (int32)((square.Width() + 1) * (square.Height() + 1));
		if (row.ticked) {
			EXPECT_GE(marked, 4) << "no tick";
		} else {
			EXPECT_EQ(white, area) << "a mark in a box that is clear";
		}
	}
}

// Each bar is an empty white well; a value fills it from the left in bar
// blue.
TEST_F(MainWindowPixelTest, TheHourlyBarsShowEmptyWellsThatFillInBarBlue)
{
	std::vector<BStatusBar*> bars = {fForm->sb1, fForm->sb2, fForm->sb3, fForm->sb4, fForm->sb5};
	for (BStatusBar* bar : bars) {
		SCOPED_TRACE(bar->Name());
		BRect frame = WindowBounds(bar);
		int32 x = (int32)(frame.left + frame.right) / 2;
		auto [top, length] = WhiteRunDown(x, (int32)frame.top, (int32)frame.bottom);
		EXPECT_GE(length, 12) << "no well 16 pixels high";
		EXPECT_LE(length, 16);
		EXPECT_GT(top, (int32)frame.top + 8) << "the well lies below the bar's text";
	}
	BRect frame = WindowBounds(fForm->sb3);
	int32 x = (int32)(frame.left + frame.right) / 2;
	int32 wellRow = WhiteRunDown(x, (int32)frame.top, (int32)frame.bottom).first + 4;
	Redraw([&] { fForm->sb3->Update(50); });
	EXPECT_EQ(Hex(Pixel((int32)(frame.left + frame.Width() / 4), wellRow)), Hex(kBarBlue));
	EXPECT_EQ(Hex(Pixel((int32)(frame.left + frame.Width() * 3 / 4), wellRow)), Hex(kWhite));
}

// The headers are grey panels above white rows, with their labels drawn.
TEST_F(MainWindowPixelTest, TheListsShowTheirHeadersAboveWhiteRows)
{
	for (ColumnListView* list :
	     {fForm->clvSources, fForm->clvDetections, fForm->clvDates, fForm->clvAlerts}) {
		BRect header = WindowBounds(list->HeaderView());
		SCOPED_TRACE(std::to_string((int)header.left) + ", " + std::to_string((int)header.top));
		EXPECT_EQ(Hex(Pixel((int32)header.left + 60, (int32)header.top + 3)), Hex(kStripGrey));
		EXPECT_GT(InkIn(header), 10) << "no label in the header";
		BRect rows = WindowBounds(list);
		EXPECT_EQ(Hex(Pixel((int32)rows.left + 20, (int32)rows.bottom - 20)), Hex(kWhite));
	}
}

// Every label and default text is drawn where its control stands.
TEST_F(MainWindowPixelTest, EveryLabelAndTextIsDrawn)
{
	for (BView* view : std::vector<BView*>{fForm->cbConnect, fForm->cbRefresh, fForm->cboxTCP,
	                                       fForm->cboxUDP, fForm->cboxICMP, fForm->cboxPortScans,
	                                       fForm->tcRows, fForm->tcServerName}) {
		EXPECT_GT(InkIn(WindowBounds(view)), 15) << view->Name();
	}
	// A box's label sits in its top edge.
	for (BView* box :
	     std::vector<BView*>{fForm->boxAlert, fForm->Box11, fForm->Box111, fForm->Box112}) {
		BRect top = WindowBounds(box);
		top.bottom = top.top + 12;
		EXPECT_GT(InkIn(top), 15) << box->Name();
	}
	EXPECT_GT(InkIn(BRect(0, 0, 80, 19)), 10) << "the menu bar's titles";
	EXPECT_EQ(InkIn(WindowBounds(fForm->tvStatus) & BRect(0, 0, kWidth - 1, kHeight - 1)), 0)
	    << "the status line starts empty";
}
