// What the desktop is told of each kind of window, read back from the X
// server under a private Xvfb: a floating window is a utility window
// transient for the main window, a window that cannot be resized has its
// size as its minimum and maximum, titled and document windows keep their
// borders. How a window manager acts on these (stacking, no resize handle)
// needs a real one and is not tested here.

#include <SdlBackend.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "DesktopHarness.h"
#include "support/WaitFor.h"

namespace {

const char* const kNormalType = "_NET_WM_WINDOW_TYPE_NORMAL";
const char* const kUtilityType = "_NET_WM_WINDOW_TYPE_UTILITY";
constexpr uint32 kPanelGrey = 0xd8d8d8;

// Counts the presses it gets; read in the window's thread.
class PressCounter : public BView
{
public:
	explicit PressCounter(BRect frame) : BView(frame, "counter", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		SetViewColor(216, 216, 216);
	}
	void MouseDown(BPoint) override { presses++; }
	std::atomic<int> presses{0};
};

class DesktopWindowKindTest : public harness::SdlDesktopTest
{
protected:
	void TearDown() override
	{
		for (auto it = fWindows.rbegin(); it != fWindows.rend(); ++it)
			harness::QuitWindow(*it);
		SdlDesktopTest::TearDown();
	}

	// Shows a window of width x height at left, top and finds it on the
	// screen once it is drawn.
	XClient::WindowHandle Show(const char* title, BRect frame, window_look look, window_feel feel,
	                           uint32 flags, PressCounter** counter = nullptr)
	{
		auto* window = new BWindow(frame, title, look, feel, flags);
		auto* view = new PressCounter(window->Bounds());
		window->AddChild(view);
		if (counter != nullptr)
			*counter = view;
		window->Show();
		fWindows.push_back(window);
		XClient::WindowHandle handle = fClient->WaitForWindowTitled(title, kProcessDeadline);
		EXPECT_NE(handle, 0u) << title;
		EXPECT_TRUE(fClient->WaitForScreenPixel((int32)frame.left + 5, (int32)frame.top + 5,
		                                        kPanelGrey, kProcessDeadline))
		    << title << " is drawn";
		return handle;
	}

	static bool HasType(const std::vector<std::string>& types, const char* type)
	{
		return std::find(types.begin(), types.end(), type) != types.end();
	}

	std::vector<BWindow*> fWindows;
};

}  // namespace

// The program's three windows, as their forms make them.
TEST_F(DesktopWindowKindTest, EachWindowTellsTheDesktopItsKind)
{
	XClient::WindowHandle main = Show("Vantarel 0.06", BRect(13, 40, 741, 646),
	                                  B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	XClient::WindowHandle about =
	    Show("About Vantarel", BRect(296, 473, 685, 695), B_TITLED_WINDOW_LOOK,
	         B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK);
	XClient::WindowHandle prefs =
	    Show("Preferences", BRect(96, 176, 313, 436), B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
	         B_NOT_RESIZABLE);
	ASSERT_TRUE(main != 0 && about != 0 && prefs != 0);

	EXPECT_TRUE(HasType(fClient->WindowTypes(main), kNormalType));
	EXPECT_EQ(fClient->TransientFor(main), 0u);
	EXPECT_TRUE(fClient->IsResizable(main));

	EXPECT_TRUE(HasType(fClient->WindowTypes(about), kUtilityType));
	EXPECT_EQ(fClient->TransientFor(about), main) << "floats above the main window";
	XClient::SizeHints hints = fClient->NormalHints(about);
	EXPECT_EQ(hints.minWidth, 390);
	EXPECT_EQ(hints.maxWidth, 390);
	EXPECT_EQ(hints.minHeight, 223);
	EXPECT_EQ(hints.maxHeight, 223);

	EXPECT_TRUE(HasType(fClient->WindowTypes(prefs), kNormalType));
	EXPECT_EQ(fClient->TransientFor(prefs), 0u);
	EXPECT_FALSE(fClient->IsResizable(prefs));

	for (XClient::WindowHandle window : {main, about, prefs}) {
		EXPECT_TRUE(fClient->WantsDecorations(window)) << "titled and document windows";
		EXPECT_FALSE(fClient->IsOverrideRedirect(window)) << "the window manager places them";
	}
}

TEST_F(DesktopWindowKindTest, AFixedSizeMovesWithTheProgramsResize)
{
	XClient::WindowHandle window = Show("fixed", BRect(100, 100, 299, 199), B_TITLED_WINDOW_LOOK,
	                                    B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE);
	ASSERT_NE(window, 0u);
	ASSERT_TRUE(fWindows.back()->Lock());
	fWindows.back()->ResizeTo(299, 149);
	fWindows.back()->Unlock();
	EXPECT_TRUE(
	    WaitFor([&] { return fClient->GeometryOf(window).width == 300; }, kProcessDeadline));
	XClient::SizeHints hints = fClient->NormalHints(window);
	EXPECT_EQ(hints.minWidth, 300);
	EXPECT_EQ(hints.maxWidth, 300);
	EXPECT_EQ(hints.minHeight, 150);
	EXPECT_EQ(hints.maxHeight, 150);
}

// The click that would activate the floating window reaches its view.
TEST_F(DesktopWindowKindTest, AFloatingWindowTakesTheFirstClick)
{
	XClient::WindowHandle main =
	    Show("main", BRect(10, 10, 409, 309), B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	PressCounter* counter = nullptr;
	Show("about", BRect(500, 100, 699, 199), B_TITLED_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
	     B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK, &counter);
	fClient->Focus(main);
	fClient->MoveMouse(550, 150);
	fClient->Click(1);
	EXPECT_TRUE(WaitFor([&] { return counter->presses.load() > 0; }, kProcessDeadline));
	EXPECT_EQ(counter->presses.load(), 1);
}
