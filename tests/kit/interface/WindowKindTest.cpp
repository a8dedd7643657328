// What a window asks of the desktop, from its look, feel and flags: a
// floating window is a utility window that belongs to the application's
// main window, a window that cannot be resized has its size as both its
// limits, and titled or document windows keep their borders.

#include <Window.h>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

using display::WindowKind;
using harness::Display;

namespace {

class WindowKindTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Display();
		fPrefix = ::testing::UnitTest::GetInstance()->current_test_info()->name();
	}

	void TearDown() override
	{
		for (auto it = fWindows.rbegin(); it != fWindows.rend(); ++it)
			harness::QuitWindow(*it);
	}

	// Shows a 200 x 100 window and returns its record on the display.
	display::HeadlessDisplay::WindowInfo Show(const char* name, window_look look, window_feel feel,
	                                          uint32 flags)
	{
		std::string title = fPrefix + "." + name;
		auto* window = new BWindow(BRect(50, 60, 249, 159), title.c_str(), look, feel, flags);
		window->Show();
		fWindows.push_back(window);
		auto info = Display().WaitForWindow(title, kThreadDeadline);
		EXPECT_TRUE(info.has_value()) << title;
		return info.value_or(display::HeadlessDisplay::WindowInfo{});
	}

	std::string fPrefix;
	std::vector<BWindow*> fWindows;
};

}  // namespace

TEST_F(WindowKindTest, LookFeelAndFlagsBecomeTheDisplayWindowsKind)
{
	struct Case
	{
		const char* name;
		window_look look;
		window_feel feel;
		uint32 flags;
		WindowKind kind;
		bool transient;
		bool bordered;
		bool resizable;
	};
	const Case cases[] = {
	    {"main", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0, WindowKind::kNormal, false, true,
	     true},
	    {"about", B_TITLED_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
	     B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK, WindowKind::kUtility, true, true, false},
	    {"prefs", B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE,
	     WindowKind::kNormal, false, true, false},
	    {"palette", B_FLOATING_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL, 0, WindowKind::kUtility,
	     true, true, true},
	    {"plain", B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
	     B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE, WindowKind::kNormal, false, false, false},
	};
	display::WindowId main = 0;
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		auto info = Show(test.name, test.look, test.feel, test.flags);
		if (main == 0)
			main = info.id;
		EXPECT_EQ(info.kind, test.kind);
		EXPECT_EQ(info.transientFor, test.transient ? main : 0) << "floats over the main window";
		EXPECT_EQ(info.bordered, test.bordered);
		EXPECT_EQ(info.resizable, test.resizable);
		EXPECT_EQ(info.acceptsFirstClick, (test.flags & B_WILL_ACCEPT_FIRST_CLICK) != 0);
		if (!test.resizable) {
			EXPECT_EQ(info.minWidth, 200);
			EXPECT_EQ(info.maxWidth, 200);
			EXPECT_EQ(info.minHeight, 100);
			EXPECT_EQ(info.maxHeight, 100);
		}
	}
}

// The first normal window shown is the main window while it is open; then
// the next oldest one is.
TEST_F(WindowKindTest, FloatingWindowsBelongToTheOldestNormalWindowOpen)
{
	auto first = Show("first", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	auto second = Show("second", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	EXPECT_EQ(Show("over first", B_TITLED_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, 0).transientFor,
	          first.id);
	harness::QuitWindow(fWindows.front());
	fWindows.erase(fWindows.begin());
	EXPECT_EQ(Show("over second", B_TITLED_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, 0).transientFor,
	          second.id);
}

// A program may still resize a window the user cannot: the fixed size
// moves with it, and size limits change nothing.
TEST_F(WindowKindTest, AFixedSizeFollowsResizeToAndIgnoresSizeLimits)
{
	auto info = Show("fixed", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE);
	BWindow* window = fWindows.back();
	ASSERT_TRUE(window->Lock());
	window->ResizeTo(299, 149);
	window->SetSizeLimits(10, 1000, 10, 1000);
	window->Unlock();
	harness::WindowProbe probe(window);
	ASSERT_TRUE(probe.Sync());
	auto after = Display().Window(info.id);
	ASSERT_TRUE(after.has_value());
	EXPECT_EQ(after->frame.width, 300);
	EXPECT_EQ(after->minWidth, 300);
	EXPECT_EQ(after->maxWidth, 300);
	EXPECT_EQ(after->minHeight, 150);
	EXPECT_EQ(after->maxHeight, 150);
}
