// Menus on the real display: the SDL backend under a private Xvfb, seen
// from the X server. An open menu is an override-redirect pop-up menu
// window transient for its window, reaching past that window's edge, and
// the pointer grab brings a click anywhere on the screen to it.
//
// There is no window manager here: the test gives the window the keyboard
// as one would, and X hands each new window the keyboard (SDL asks for it),
// a pop-up too, which must not cost its window the activation.

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Picture.h>
#include <PngWriter.h>
#include <SdlBackend.h>
#include <Window.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "DesktopHarness.h"
#include "MenuHarness.h"
#include "support/WaitFor.h"

using harness::Log;

namespace {

// The window: 120 x 80 at 100, 100, its bar along the top.
constexpr int32 kLeft = 100;
constexpr int32 kTop = 100;
constexpr int32 kWidth = 120;
constexpr uint32 kBarBottomLine = 0x989898;
constexpr uint32 kMenuFrame = 0x808080;
constexpr uint32 kMenuGrey = 0xd8d8d8;

class DesktopMenuTest : public harness::SdlDesktopTest
{
protected:
	void TearDown() override
	{
		const char* always = getenv("VANTAREL_SNAPSHOTS");
		if (HasFailure() || (always != NULL && std::string(always) == "always"))
			SaveScreen();
		fProbe.reset();
		if (fWindow != NULL)
			harness::QuitWindow(fWindow);
		SdlDesktopTest::TearDown();
	}

	// Shows the window with its menu "File" and gives it the keyboard.
	void Open()
	{
		fWindow = new harness::MenuWindow(BRect(kLeft, kTop, kLeft + kWidth - 1, kTop + 79),
		                                  fTitle.c_str(), &fLog);
		auto* bar = new BMenuBar(BRect(0, 0, kWidth - 1, 19), "MainMenu");
		fFile = new harness::LoggingMenu("File", &fLog);
		bar->AddItem(fFile);
		fAbout = new harness::LoggingItem("About this dashboard and its help", &fLog);
		fQuit = new harness::LoggingItem("Quit", &fLog);
		fFile->AddItem(fAbout);
		fFile->AddItem(fQuit);
		fWindow->AddChild(bar);
		fWindow->Show();
		fXWindow = fClient->WaitForWindowTitled(fTitle, kProcessDeadline);
		ASSERT_NE(fXWindow, 0u);
		ASSERT_TRUE(
		    fClient->WaitForScreenPixel(kLeft + 100, kTop + 19, kBarBottomLine, kProcessDeadline));
		fProbe = std::make_unique<harness::WindowProbe>(fWindow);
		fClient->Focus(fXWindow);
		ASSERT_TRUE(WaitUntilActive(*fProbe, fWindow)) << "the window never got the keyboard";
	}

	// Clicks the title and waits for the pop-up.
	XClient::WindowHandle OpenFile()
	{
		ClickAt(kLeft + 10, kTop + 10);
		XClient::WindowHandle popup = fClient->WaitForWindowTitled("File", kProcessDeadline);
		EXPECT_NE(popup, 0u) << "no menu opened";
		XClient::Geometry geometry = fClient->GeometryOf(popup);
		EXPECT_TRUE(
		    fClient->WaitForScreenPixel(geometry.x, geometry.y, kMenuFrame, kProcessDeadline))
		    << "the menu is drawn";
		return popup;
	}

	void ClickAt(int32 x, int32 y)
	{
		fClient->MoveMouse(x, y);
		fClient->Click(1);
	}

	bool MenuClosed() { return fClient->WaitForNoWindowTitled("File", kProcessDeadline); }

	// The log once the window has handled what reached it; emptied.
	Log TakeLog()
	{
		Log copy;
		EXPECT_TRUE(fProbe->Run([&] { copy.swap(fLog); }));
		return copy;
	}

	// The corner of the screen the window and its menu lie in, as a PNG.
	void SaveScreen(const std::string& suffix = "")
	{
		const int32 width = 400, height = 300;
		std::vector<uint32> pixels = fClient->ScreenImage(0, 0, width, height);
		if (pixels.size() != (size_t)width * height)
			return;
		display::Picture picture(width, height, 0xFF000000);
		std::transform(pixels.begin(), pixels.end(), picture.pixels.begin(),
		               [](uint32 rgb) { return 0xFF000000 | rgb; });
		std::string path = ::testing::TempDir() + "DesktopMenuTest." + fTitle + suffix + ".png";
		if (display::write_png(path, picture) == B_OK)
			std::cerr << "snapshot of the screen: " << path << "\n";
	}

	Log fLog;
	harness::MenuWindow* fWindow = NULL;
	harness::LoggingMenu* fFile = NULL;
	harness::LoggingItem* fAbout = NULL;
	harness::LoggingItem* fQuit = NULL;
	XClient::WindowHandle fXWindow = 0;
	std::unique_ptr<harness::WindowProbe> fProbe;
};

}  // namespace

TEST_F(DesktopMenuTest, AnOpenMenuIsAPopupOfItsWindowReachingPastItsEdge)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	XClient::WindowHandle popup = OpenFile();
	ASSERT_NE(popup, 0u);
	EXPECT_TRUE(fClient->IsOverrideRedirect(popup)) << "no window manager frame or placement";
	std::vector<std::string> types = fClient->WindowTypes(popup);
	EXPECT_NE(std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_POPUP_MENU"), types.end());
	EXPECT_EQ(fClient->TransientFor(popup), fXWindow);
	XClient::Geometry geometry = fClient->GeometryOf(popup);
	EXPECT_EQ(geometry.x, kLeft) << "under its title";
	EXPECT_EQ(geometry.y, kTop + 20) << "below the bar";
	int32 right = geometry.x + geometry.width - 1;
	EXPECT_GT(right, kLeft + kWidth + 10) << "wider than its window";
	EXPECT_EQ(fClient->ScreenPixel(right, geometry.y + 10), kMenuFrame)
	    << "drawn beyond the window's edge";
	EXPECT_EQ(fClient->ScreenPixel(right - 5, geometry.y + 10), kMenuGrey);
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_TRUE(fWindow->IsActive()) << "the menu took nothing"; }));
	if (getenv("VANTAREL_SNAPSHOTS") != NULL)
		SaveScreen(".open");

	ClickAt(700, 600);
	EXPECT_TRUE(MenuClosed()) << "a click on the desktop, outside every window";
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "MenusEnded"}));
}

// The click reaches the item though the part of the menu it lands on lies
// outside the window.
TEST_F(DesktopMenuTest, AClickOnAnItemChoosesItOnce)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	XClient::WindowHandle popup = OpenFile();
	ASSERT_NE(popup, 0u);
	XClient::Geometry geometry = fClient->GeometryOf(popup);
	ClickAt(geometry.x + geometry.width - 10, geometry.y + 2 + 17 + 8);
	EXPECT_TRUE(MenuClosed());
	EXPECT_EQ(TakeLog(),
	          (Log{"MenusBeginning", "File shown", "MenusEnded", "Quit invoked failed"}));
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_TRUE(fWindow->IsActive()); }));
}

TEST_F(DesktopMenuTest, F10OpensTheMenuAndTheKeysWorkInIt)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	fClient->PressKey("F10");
	ASSERT_NE(fClient->WaitForWindowTitled("File", kProcessDeadline), 0u);
	fClient->PressKey("Escape");
	EXPECT_TRUE(MenuClosed());
	fClient->PressKey("F10");
	ASSERT_NE(fClient->WaitForWindowTitled("File", kProcessDeadline), 0u);
	fClient->PressKey("Down");
	fClient->PressKey("Return");
	EXPECT_TRUE(MenuClosed());
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "MenusEnded", "MenusBeginning",
	                          "File shown", "MenusEnded", "Quit invoked failed"}));
	ASSERT_TRUE(WaitUntilActive(*fProbe, fWindow)) << "the window has the keyboard back";
}
