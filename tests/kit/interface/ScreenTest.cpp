// BScreen and ScreenChanged on the headless display, whose screen a test
// sets: what the display reports is what windows see.

#include <Screen.h>

#include <AppDefs.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

using harness::Display;

namespace {

class ScreenWindow : public BWindow
{
public:
	explicit ScreenWindow(const char* title)
	    : BWindow(BRect(10, 20, 209, 169), title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
	}

	void ScreenChanged(BRect frame, color_space depth) override
	{
		// Counted as well as stored, so that a test can tell one notice from several with the same
		// values.
		changes++;
		lastFrame = frame;
		lastDepth = depth;
	}

	// Read in the window's thread.
	int changes = 0;
	BRect lastFrame;
	color_space lastDepth = B_NO_COLOR_SPACE;
};

class ScreenTest : public harness::ShownWindowTest
{
protected:
	BWindow* MakeWindow() override { return fScreenWindow = new ScreenWindow(fTitle.c_str()); }

	void TearDown() override
	{
		// The screen belongs to the display and not to the window, so a changed one would
		// otherwise still be set after this test. TearDown runs after a failed ASSERT too.
		Display().SetScreenFrame(kDefaultScreen);
		ShownWindowTest::TearDown();
	}

	// Left, top, width and height, while a BRect includes its right and bottom edges: 1024 x 768
	// here is BRect(0, 0, 1023, 767) there.
	static constexpr display::PixelRect kDefaultScreen = {0, 0, 1024, 768};
	ScreenWindow* fScreenWindow = NULL;
};

}  // namespace

TEST_F(ScreenTest, TheMainScreenIsTheDisplays)
{
	Display();
	BScreen screen;
	EXPECT_TRUE(screen.IsValid());
	EXPECT_EQ(screen.ID(), B_MAIN_SCREEN_ID);
	EXPECT_EQ(screen.Frame(), BRect(0, 0, 1023, 767));
	EXPECT_EQ(screen.ColorSpace(), B_RGB32);

	// An id without a screen still makes a usable object, which answers with an invalid frame and
	// B_NO_COLOR_SPACE.
	BScreen unknown(screen_id{3});
	EXPECT_FALSE(unknown.IsValid());
	EXPECT_FALSE(unknown.Frame().IsValid());
	EXPECT_EQ(unknown.ColorSpace(), B_NO_COLOR_SPACE);
}

TEST_F(ScreenTest, AWindowsScreenFollowsTheDisplayAndTellsTheWindow)
{
	EXPECT_EQ(BScreen(fWindow).Frame(), BRect(0, 0, 1023, 767)) << "before the first Show";
	Start();
	// A screen left of the origin: its right edge is -1920 + 1920 - 1 = -1 and its bottom 1080 - 1
	// = 1079.
	Display().SetScreenFrame({-1920, 0, 1920, 1080});
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fScreenWindow->changes, 1);
		EXPECT_EQ(fScreenWindow->lastFrame, BRect(-1920, 0, -1, 1079));
		EXPECT_EQ(fScreenWindow->lastDepth, B_RGB32);
		EXPECT_EQ(BScreen(fWindow).Frame(), BRect(-1920, 0, -1, 1079));
	}));
	EXPECT_EQ(BScreen().Frame(), BRect(-1920, 0, -1, 1079)) << "a BScreen asks each time";
}

// The zoomed frame is the screen the display reports, within the window's
// size limits.
TEST_F(ScreenTest, ZoomFillsTheScreenWithinTheSizeLimits)
{
	Start();
	Display().SetScreenFrame({0, 0, 1600, 900});
	ASSERT_TRUE(fProbe->Run([&] {
		// The limits are in BRect terms: at most 999 means 1000 pixels. The screen's 1599 is cut
		// to 999, while its height of 899 is below the limit and stays.
		fWindow->SetSizeLimits(0, 999, 0, 10000);
		fWindow->Zoom();
		EXPECT_EQ(fWindow->Frame(), BRect(0, 0, 999, 899));
	}));
	EXPECT_EQ(Display().Window(fId)->frame.width, 1000);
}
