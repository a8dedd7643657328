// The main window under a resize: what stretches and what stays, and that
// every size from the smallest the window allows up to 4000 x 3000 is drawn
// whole, with nothing left over from the size before.

#include <CLVContainerView.h>
#include <ColumnListView.h>
#include <MenuBar.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormView.h"
#include "MainWindowHarness.h"

using harness::Display;
using harness::Hex;

namespace {

struct Size
{
	int32 width;
	int32 height;
};

class MainWindowResizeTest : public harness::MainWindowTest
{
protected:
	void SetUp() override
	{
		MainWindowTest::SetUp();
		ASSERT_NO_FATAL_FAILURE(Start());
		Settle();
	}

	// The views that have a place of their own, by name (the lists'
	// containers by their list's member), with their frames in their
	// parents' coordinates.
	std::map<std::string, BRect> Frames()
	{
		std::map<std::string, BRect> frames;
		EXPECT_TRUE(fProbe->Run([&] {
			frames["Form1View"] = fForm->FormView->Frame();
			frames["MainMenu"] = fForm->MainMenu->Frame();
			for (BView* parent :
			     std::vector<BView*>{fForm->FormView, fForm->Box2, fForm->boxAlert}) {
				for (int32 i = 0; i < parent->CountChildren(); i++) {
					BView* child = parent->ChildAt(i);
					if (child->Name()[0] != '\0')
						frames[child->Name()] = child->Frame();
				}
			}
			frames["clvSources"] = fForm->clvSources->Container()->Frame();
			frames["clvDetections"] = fForm->clvDetections->Container()->Frame();
			frames["clvDates"] = fForm->clvDates->Container()->Frame();
			frames["clvAlerts"] = fForm->clvAlerts->Container()->Frame();
		}));
		return frames;
	}

	void ResizeTo(Size size)
	{
		Display().InjectResized(fId, size.width, size.height);
		Settle();
	}

	// What the window shows now, and what it shows once everything has been
	// drawn again from scratch.
	std::pair<display::Picture, display::Picture> ShownAndRedrawn()
	{
		std::optional<display::Picture> shown = Display().LastFrame(fId);
		Redraw([&] {
			fForm->FormView->Invalidate();
			fForm->MainMenu->Invalidate();
		});
		std::optional<display::Picture> redrawn = Display().LastFrame(fId);
		EXPECT_TRUE(shown.has_value() && redrawn.has_value());
		return {shown.value_or(display::Picture()), redrawn.value_or(display::Picture())};
	}

	// Where two pictures of one size first differ by more than antialiasing
	// may (a text painted by Cairo and again from its cached coverage can
	// differ by a few levels at a glyph's edge), or "" when they do not.
	static std::string FirstDifference(const display::Picture& a, const display::Picture& b)
	{
		if (a.width != b.width || a.height != b.height)
			return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
			       std::to_string(b.width) + "x" + std::to_string(b.height);
		for (int32 y = 0; y < a.height; y++) {
			for (int32 x = 0; x < a.width; x++) {
				if (_Differ(a.At(x, y), b.At(x, y)))
					return "at " + std::to_string(x) + ", " + std::to_string(y) + ": " +
					       Hex(a.At(x, y) & 0xffffff) + " instead of " + Hex(b.At(x, y) & 0xffffff);
			}
		}
		return "";
	}

private:
	static bool _Differ(uint32 a, uint32 b)
	{
		for (int shift = 0; shift < 24; shift += 8) {
			if (std::abs((int)((a >> shift) & 0xff) - (int)((b >> shift) & 0xff)) > 24)
				return true;
		}
		return false;
	}
};

// How a view's frame changes when the window grows by dw, dh: its left,
// top, right and bottom move by these multiples of them.
struct Follow
{
	const char* name;
	int left, top, right, bottom;
};

}  // namespace

// Only the strip, "Top Detections" with its list, the status line and the
// alert list stretch; the status line and the alert list's bottom follow
// the window's bottom too. Everything else keeps its place and size.
TEST_F(MainWindowResizeTest, AWiderAndTallerWindowStretchesOnlyWhatFollowsItsEdges)
{
	const Follow stretching[] = {
	    {"Form1View", 0, 0, 1, 1}, {"MainMenu", 0, 0, 1, 0},      {"Box2", 0, 0, 1, 0},
	    {"Box111", 0, 0, 1, 0},    {"clvDetections", 0, 0, 1, 0}, {"tvStatus", 0, 1, 1, 1},
	    {"clvAlerts", 0, 0, 1, 1},
	};
	std::map<std::string, BRect> before = Frames();
	ASSERT_EQ(before.size(), 25u) << "Form1View, the bar, 19 views and 4 lists";
	const int32 dw = 100, dh = 60;
	ResizeTo({kWidth + dw, kHeight + dh});
	std::map<std::string, BRect> after = Frames();
	for (const auto& [name, frame] : before) {
		BRect expected = frame;
		for (const Follow& follow : stretching) {
			if (name == follow.name) {
				expected.left += follow.left * dw;
				expected.top += follow.top * dh;
				expected.right += follow.right * dw;
				expected.bottom += follow.bottom * dh;
			}
		}
		EXPECT_EQ(after[name], expected) << name;
	}
}

// Each size is drawn whole: the frames presented after the resize show
// exactly what a redraw of everything shows, with the panels, the strip,
// the bar and the status line reaching the new edges. Back at its first
// size the window looks as it did at the start.
TEST_F(MainWindowResizeTest, EverySizeIsDrawnWholeAndTheLayoutComesBack)
{
	float minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
	ASSERT_TRUE(
	    fProbe->Run([&] { fForm->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight); }));
	const Size smallest = {(int32)minWidth + 1, (int32)minHeight + 1};
	EXPECT_GE(maxWidth + 1, 4000);
	EXPECT_GE(maxHeight + 1, 3000);
	display::Picture first = ShownAndRedrawn().second;

	const Size sizes[] = {smallest,
	                      {smallest.width + 1, smallest.height + 37},
	                      {kWidth - 1, kHeight - 1},
	                      {kWidth + 333, kHeight + 1},
	                      {1600, 1200},
	                      {4000, 3000},
	                      smallest,
	                      {kWidth, kHeight}};
	for (const Size& size : sizes) {
		SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
		ResizeTo(size);
		auto [shown, redrawn] = ShownAndRedrawn();
		ASSERT_EQ(shown.width, size.width);
		ASSERT_EQ(shown.height, size.height);
		EXPECT_EQ(FirstDifference(shown, redrawn), "") << "left over from the size before";
		int32 right = size.width - 1, bottom = size.height - 1;
		EXPECT_EQ(Hex(shown.At(right - 3, kBand + 150) & 0xffffff), Hex(kPanelBlue))
		    << "the background's right margin";
		EXPECT_EQ(Hex(shown.At(right, 8) & 0xffffff), Hex(kStripGrey)) << "the menu bar";
		EXPECT_EQ(Hex(shown.At(right, bottom - 10) & 0xffffff), Hex(kStripGrey))
		    << "the status line";
		// The strip ends 8 pixels short of the window's edge, as it does at
		// the first size; inside its border, right of "Last" at the least.
		EXPECT_EQ(Hex(shown.At(right - 11, kBand + 25) & 0xffffff), Hex(kStripGrey))
		    << "the strip's right end";
	}
	std::optional<display::Picture> last = Display().LastFrame(fId);
	ASSERT_TRUE(last.has_value());
	EXPECT_EQ(FirstDifference(*last, first), "") << "the layout did not come back";
}

// The smallest size keeps the strip whole, "Last" with as much room right
// of it as "Server" has on its left, and three rows of the alert list; the
// desktop is told so.
TEST_F(MainWindowResizeTest, TheWindowShrinksOnlyWhileTheStripAndThreeAlertRowsStayWhole)
{
	auto info = Display().Window(fId);
	ASSERT_TRUE(info.has_value());
	EXPECT_EQ(info->minWidth, 692);
	EXPECT_EQ(info->minHeight, 433);
	EXPECT_GE(info->maxWidth, 4000) << "the largest size stays the window's own";
	EXPECT_GE(info->maxHeight, 3000);
	ResizeTo({info->minWidth, info->minHeight});
	BRect strip, last, server, rows;
	ASSERT_TRUE(fProbe->Run([&] {
		strip = fForm->Box2->Bounds();
		last = fForm->tcRows->Frame();
		server = fForm->tcServerName->Frame();
		rows = fForm->clvAlerts->Bounds();
	}));
	EXPECT_EQ(strip.right - last.right, server.left - strip.left);
	EXPECT_EQ(rows.Height() + 1, 3 * 20) << "three rows of 20 pixels";
}
