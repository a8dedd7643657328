// Every control in one window: a pixel from each, and with
// VANTAREL_SNAPSHOTS=always the picture to judge the look by.

#include <Window.h>

#include <gtest/gtest.h>

#include "support/ControlGallery.h"
#include "support/ControlHarness.h"

using harness::Hex;

namespace {

// Replaces the base's window with one the size of the gallery, so the pixel positions in the test
// are positions in the gallery's panel.
class ControlGalleryTest : public harness::ControlWindowTest
{
protected:
	BWindow* MakeWindow() override
	{
		// The right and bottom of a BRect are its last pixels, so the - 1 makes the window exactly
		// kWidth by kHeight pixels.
		return new BWindow(BRect(50, 50, 50 + gallery::kWidth - 1, 50 + gallery::kHeight - 1),
		                   fTitle.c_str(), B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	}
};

}  // namespace

TEST_F(ControlGalleryTest, EachControlDrawsInItsPlace)
{
	gallery::Controls c = gallery::Build();
	fWindow->AddChild(c.panel);
	Start();
	Activate();
	// The focus mark shows only in an active window, so both Activate and this call are needed for
	// the last check.
	ASSERT_TRUE(fProbe->Run([&] { c.connect->MakeFocus(); }));
	Settle();
	EXPECT_EQ(Hex(Pixel(5, 5)), Hex(kPanel)) << "the panel";
	EXPECT_EQ(Hex(Pixel(10, 60)), "989898") << "the box's etched border";
	EXPECT_EQ(Hex(Pixel(26, 61)), Hex(kWhite)) << "the empty checkbox";
	// Looks down column 26 for one pixel that is not white, so the check does not depend on the
	// exact shape of the tick.
	bool ticked = false;
	for (int32 y = 34; y <= 44; y++)
		ticked = ticked || Pixel(26, y) != kWhite;
	EXPECT_TRUE(ticked) << "the ticked checkbox";
	EXPECT_EQ(Hex(Pixel(310, 20)), "808080") << "the default button's heavier frame";
	EXPECT_EQ(Hex(Pixel(220, 20)), "606060") << "a plain button's frame";
	EXPECT_EQ(Hex(Pixel(225, 110)), "7796ff") << "the status bar's fill";
	EXPECT_EQ(Hex(Pixel(100, 180)), Hex(kWhite)) << "the scrolled view";
	bool focusMark = false;
	// The mark may lie on one of several rows under the label; the search ends after the first row
	// that has some of it.
	for (int32 y = 20; y < 38 && !focusMark; y++) {
		for (int32 x = 230; x < 290; x++)
			focusMark = focusMark || Pixel(x, y) == kFocusBlue;
	}
	EXPECT_TRUE(focusMark) << "the focused button's mark";
}
