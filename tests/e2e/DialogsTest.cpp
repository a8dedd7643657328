// The About and Preferences windows of the real program on a real X server,
// opened from the main window's menus with the mouse: closing them by their
// buttons and close boxes leaves the main window, many of them do not hold
// up the program's end, and the desktop is told what kind of window each is.
//
// There is no window manager: the test plays one where it must (the close
// box, the keyboard focus), and SDL gives each new window the keyboard. What a window manager then
// does with the windows' hints (keeping the About window above the main one, offering no resize
// handle) is not seen here.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "HomePage.h"
#include "support/DesktopEntry.h"
#include "support/QuitLimit.h"
#include "support/StandInOpener.h"
#include "support/WaitFor.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

const char kMainTitle[] = "Vantarel 0.06";
const char kAboutTitle[] = "About Vantarel";
const char kPrefsTitle[] = "Preferences";
const uint32 kMenuFrame = 0x808080;

// Points in the windows' content, from their top-left corners: the menu
// titles on the main window's bar, the first item of an open menu, and the
// controls of the two windows.
struct Spot
{
	int32 x;
	int32 y;
};
const Spot kFileTitle = {15, 10};
const Spot kEditTitle = {49, 10};
const Spot kFirstItem = {20, 10};
const Spot kAboutOK = {338, 205};
const Spot kAboutCredit = {196, 27};
const Spot kAboutAddress = {198, 62};
const Spot kPrefsSave = {165, 192};
const Spot kPrefsCancel = {45, 192};

struct Menu
{
	const char* title;
	Spot spot;
	const char* opens;  // the title of the window its first item opens
};
const Menu kFile = {"File", kFileTitle, kAboutTitle};
const Menu kEdit = {"Edit", kEditTitle, kPrefsTitle};

// The address the program in the build tree opens.
std::string expected_home_page()
{
	if (VANTAREL_HOME_PAGE_SETTING[0] != '\0')
		return VANTAREL_HOME_PAGE_SETTING;
	return help_page_beside(VANTAREL_EXE);
}

class DialogsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(fServer.InitCheck(), B_OK) << fServer.Error();
		fClient = std::make_unique<XClient>(fServer.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
	}

	void Start()
	{
		fProgram = std::make_unique<XProgram>(VANTAREL_EXE, std::vector<std::string>{},
		                                      fServer.DisplayName());
		ASSERT_EQ(fProgram->InitCheck(), B_OK);
		fMain = fClient->WaitForWindowOfPid(fProgram->Pid(), kProcessDeadline);
		ASSERT_NE(fMain, 0u) << "no window; the program said: " << fProgram->Errors();
		ASSERT_EQ(fClient->Title(fMain), kMainTitle);
	}

	void ClickIn(XClient::WindowHandle window, Spot spot)
	{
		XClient::Geometry geometry = fClient->GeometryOf(window);
		fClient->MoveMouse(geometry.x + spot.x, geometry.y + spot.y);
		fClient->Click(1);
	}

	// Chooses the menu's first item with the mouse and returns the window
	// that opened, or 0.
	XClient::WindowHandle Choose(const Menu& menu)
	{
		std::vector<XClient::WindowHandle> before = fClient->WindowsTitled(menu.opens);
		ClickIn(fMain, menu.spot);
		XClient::WindowHandle popup = fClient->WaitForWindowTitled(menu.title, kProcessDeadline);
		EXPECT_NE(popup, 0u) << "the menu " << menu.title << " did not open";
		if (popup == 0)
			return 0;
		XClient::Geometry geometry = fClient->GeometryOf(popup);
		EXPECT_TRUE(
		    fClient->WaitForScreenPixel(geometry.x, geometry.y, kMenuFrame, kProcessDeadline))
		    << "the menu is drawn";
		// The item takes the click only once the menu holds the pointer.
		EXPECT_TRUE(WaitFor([&] { return fClient->PointerGrabbed(); }, kProcessDeadline))
		    << "the menu's grab";
		ClickIn(popup, kFirstItem);
		EXPECT_TRUE(fClient->WaitForNoWindowTitled(menu.title, kProcessDeadline))
		    << "the menu closed";
		XClient::WindowHandle opened = 0;
		EXPECT_TRUE(WaitFor(
		    [&] {
			    for (XClient::WindowHandle window : fClient->WindowsTitled(menu.opens)) {
				    if (std::find(before.begin(), before.end(), window) == before.end())
					    opened = window;
			    }
			    return opened != 0;
		    },
		    kProcessDeadline))
		    << "no new window titled " << menu.opens;
		// With no window manager SDL gives a new window the keyboard itself,
		// just after mapping it. Taken later than the next click, it would
		// deactivate the main window while the menu that click opened is
		// still open, which closes it.
		EXPECT_TRUE(WaitFor([&] { return opened == 0 || fClient->FocusedWindow() == opened; },
		                    kProcessDeadline))
		    << "the new window never got the keyboard";
		return opened;
	}

	bool WaitUntilGone(XClient::WindowHandle window, const char* title)
	{
		return WaitFor(
		    [&] {
			    std::vector<XClient::WindowHandle> windows = fClient->WindowsTitled(title);
			    return std::find(windows.begin(), windows.end(), window) == windows.end();
		    },
		    kProcessDeadline);
	}

	void ExpectMainWindowStays()
	{
		EXPECT_EQ(fClient->WindowsTitled(kMainTitle), std::vector<XClient::WindowHandle>{fMain});
		int status = 0;
		EXPECT_FALSE(fProgram->WaitForExit(0, &status)) << "the program ended";
	}

	// The close box ends the program, whatever else is open, with status 0
	// and with every window's thread finished rather than left behind.
	void CloseMainAndExpectExitZero()
	{
		fClient->SendDeleteWindow(fMain);
		int status = -1;
		ASSERT_TRUE(fProgram->WaitForExit(kQuitLimit, &status))
		    << "still running after the main window's close box";
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		std::string errors = fProgram->Errors();
		EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
		EXPECT_EQ(errors.find(kLeftBusy), std::string::npos) << errors;
	}

	// The window stands at frame, and its size hints say it cannot be
	// resized: its smallest and largest sizes are its size.
	void ExpectFixedFrame(XClient::WindowHandle window, XClient::Geometry frame)
	{
		XClient::Geometry geometry = fClient->GeometryOf(window);
		EXPECT_EQ(geometry.x, frame.x);
		EXPECT_EQ(geometry.y, frame.y);
		EXPECT_EQ(geometry.width, frame.width);
		EXPECT_EQ(geometry.height, frame.height);
		XClient::SizeHints hints = fClient->NormalHints(window);
		EXPECT_EQ(hints.minWidth, frame.width);
		EXPECT_EQ(hints.maxWidth, frame.width);
		EXPECT_EQ(hints.minHeight, frame.height);
		EXPECT_EQ(hints.maxHeight, frame.height);
		EXPECT_FALSE(fClient->IsResizable(window));
	}

	XvfbServer fServer;
	std::unique_ptr<XClient> fClient;
	std::unique_ptr<XProgram> fProgram;
	XClient::WindowHandle fMain = 0;
};

}  // namespace

TEST_F(DialogsTest, EachWindowClosesByItsOwnButtonOrCloseBoxAndTheMainWindowStays)
{
	ASSERT_NO_FATAL_FAILURE(Start());
	struct Closing
	{
		const Menu& menu;
		std::function<void(XClient::WindowHandle)> close;
		const char* how;
	};
	const Closing closings[] = {
	    {kFile, [&](XClient::WindowHandle about) { ClickIn(about, kAboutOK); }, "OK"},
	    {kFile, [&](XClient::WindowHandle about) { fClient->SendDeleteWindow(about); },
	     "the close box"},
	    {kEdit,
	     [&](XClient::WindowHandle prefs) {
		     ClickIn(prefs, kPrefsSave);
		     fClient->Sync();
		     ClickIn(prefs, kPrefsCancel);
	     },
	     "Save, which leaves it, then Cancel"},
	    {kEdit, [&](XClient::WindowHandle prefs) { fClient->SendDeleteWindow(prefs); },
	     "the close box"},
	};
	for (const Closing& closing : closings) {
		SCOPED_TRACE(std::string(closing.menu.opens) + " closed by " + closing.how);
		XClient::WindowHandle window = Choose(closing.menu);
		ASSERT_NE(window, 0u);
		closing.close(window);
		EXPECT_TRUE(WaitUntilGone(window, closing.menu.opens));
		ExpectMainWindowStays();
	}
	CloseMainAndExpectExitZero();
}

// What a window manager reads: the About window is a utility window
// transient for the main window, and neither secondary window can be
// resized, its minimum and maximum size being its size.
TEST_F(DialogsTest, TheDesktopIsToldWhatKindOfWindowEachIs)
{
	ASSERT_NO_FATAL_FAILURE(Start());
	XClient::WindowHandle about = Choose(kFile);
	XClient::WindowHandle prefs = Choose(kEdit);
	ASSERT_TRUE(about != 0 && prefs != 0);

	ExpectFixedFrame(about, {296, 473, 390, 223});
	EXPECT_EQ(fClient->TransientFor(about), fMain);
	std::vector<std::string> types = fClient->WindowTypes(about);
	EXPECT_TRUE(std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_UTILITY") !=
	                types.end() ||
	            std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_DIALOG") != types.end())
	    << "a utility or dialog window";

	ExpectFixedFrame(prefs, {96, 176, 218, 261});
	EXPECT_EQ(fClient->TransientFor(prefs), 0u) << "a window of its own";
	types = fClient->WindowTypes(prefs);
	EXPECT_NE(std::find(types.begin(), types.end(), "_NET_WM_WINDOW_TYPE_NORMAL"), types.end());

	EXPECT_TRUE(fClient->IsResizable(fMain)) << "the main window can be resized";
	// Desktops group every window of the program under the icon of the
	// entry whose StartupWMClass is the windows' class.
	std::string entryClass = read_desktop_entry(VANTAREL_DESKTOP_ENTRY)["StartupWMClass"];
	ASSERT_FALSE(entryClass.empty()) << VANTAREL_DESKTOP_ENTRY;
	for (XClient::WindowHandle window : {about, prefs}) {
		EXPECT_TRUE(fClient->WantsDecorations(window)) << "a title bar and a close box";
		EXPECT_FALSE(fClient->IsOverrideRedirect(window));
		EXPECT_EQ(fClient->ClassHint(window), std::make_pair(entryClass, entryClass));
	}
	CloseMainAndExpectExitZero();
}

TEST_F(DialogsTest, TenOfEachWindowDoNotHoldUpTheEndOfTheProgram)
{
	ASSERT_NO_FATAL_FAILURE(Start());
	const size_t kEach = 10;
	for (size_t i = 0; i < kEach; i++) {
		ASSERT_NE(Choose(kFile), 0u);
		ASSERT_NE(Choose(kEdit), 0u);
	}
	EXPECT_EQ(fClient->WindowsTitled(kAboutTitle).size(), kEach) << "one more for each choice";
	EXPECT_EQ(fClient->WindowsTitled(kPrefsTitle).size(), kEach);
	CloseMainAndExpectExitZero();
	EXPECT_TRUE(fClient->WindowsTitled(kAboutTitle).empty());
	EXPECT_TRUE(fClient->WindowsTitled(kPrefsTitle).empty());
}

// The About window takes the first click: a click on a line of an inactive
// About window opens the page, also when the click is what activates it (a
// window manager gives the window the focus just before the click reaches
// it).
TEST_F(DialogsTest, AClickOnAnInactiveAboutWindowOpensTheWebPage)
{
	dialogs::StandInOpener opener;
	ASSERT_NO_FATAL_FAILURE(Start());
	XClient::WindowHandle about = Choose(kFile);
	ASSERT_NE(about, 0u);

	// Without a window manager a click moves no focus, so the About window
	// stays inactive for this one. X reports the focus change to the
	// program before the click, so it has heard of it by then.
	fClient->Focus(fMain);
	ClickIn(about, kAboutAddress);
	EXPECT_EQ(opener.WaitForCalls(1).size(), 1u) << "the click on the inactive window";

	// What click-to-focus does: the focus, and the click right after it.
	fClient->Focus(about);
	ClickIn(about, kAboutCredit);
	EXPECT_EQ(opener.WaitForCalls(2).size(), 2u) << "the click that activates the window";

	std::vector<dialogs::StandInOpener::Arguments> calls = opener.CallsOnceNoneRuns();
	EXPECT_EQ(calls.size(), 2u);
	for (const auto& arguments : calls)
		EXPECT_EQ(arguments, dialogs::StandInOpener::Arguments{expected_home_page()});
	EXPECT_EQ(fClient->WindowsTitled(kAboutTitle), std::vector<XClient::WindowHandle>{about});
	CloseMainAndExpectExitZero();
}
