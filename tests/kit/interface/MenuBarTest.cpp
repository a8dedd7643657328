// Menus with the mouse: a click on a title opens its menu as a pop-up
// below it, a click on an item chooses it, and the menus close on a click
// outside them; the window hears MenusBeginning and MenusEnded around it all.

#include <AppDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "support/WaitFor.h"

using harness::Display;
using harness::Log;

namespace {

constexpr uint32 kMsgQuit = 'quit';

class MenuBarTest : public harness::MenuWindowTest
{
};

}  // namespace

TEST_F(MenuBarTest, AClickOnATitleOpensItsMenuBelowItAboveTheWindow)
{
	harness::Menus m = AddMenus();
	Start();
	ClickTitle(Title(m.edit));
	auto popups = Popups();
	ASSERT_EQ(popups.size(), 1u);
	const auto& popup = popups.front();
	BRect title;
	// The window's thread owns the layout of its menus, so the title's frame is read there.
	ASSERT_TRUE(fProbe->Run([&] { title = Title(m.edit)->Frame(); }));
	EXPECT_EQ(popup.title, "Edit");
	EXPECT_EQ(popup.kind, display::WindowKind::kPopupMenu);
	EXPECT_EQ(popup.transientFor, fId);
	EXPECT_FALSE(popup.bordered);
	// The window stands at 100, 100 on the screen and the bar is 20 high. A title whose left is 40
	// therefore has its menu at x 140, y 120.
	EXPECT_EQ(popup.frame.x, 100 + (int32)title.left) << "under its title, in screen pixels";
	EXPECT_EQ(popup.frame.y, 100 + 20) << "just below the bar";
	EXPECT_GT(popup.frame.width, 60);
	EXPECT_TRUE(Display().WaitForFrames(popup.id, 1, kThreadDeadline)) << "drawn at once";
	// Taking the log also empties it, so a later check in a test sees only what happened since the
	// one before.
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "Edit shown"}));
}

// The hooks come in the order the program's forms rely on: the window
// hears the menus end before the item's handler runs, and the handler finds
// no menu open.
TEST_F(MenuBarTest, AClickOnAnItemClosesTheMenuThenInvokesItOnce)
{
	harness::Menus m = AddMenus();
	BHandler* inbox = MakeInbox();
	ASSERT_TRUE(m.about->SetMessage(new BMessage(kMsgQuit)) == B_OK);
	ASSERT_EQ(m.about->SetTarget(inbox), B_OK);
	// A count no real run would give: if the handler never ran, 99 stays and the check for 0 fails
	// instead of passing by accident.
	size_t popupsInHandler = 99;
	m.about->handler = [&] { popupsInHandler = Display().Popups(fId).size(); };
	Start();
	ClickTitle(Title(m.file));
	ClickPopup(At(m.about));
	// The last word of an "invoked" entry tells whether the message went out. About has a message
	// and a target, so it says ok and the inbox then logs "quit"; the Quit item below has no
	// message and says failed.
	EXPECT_EQ(TakeLog(),
	          (Log{"MenusBeginning", "File shown", "MenusEnded", "About invoked ok", "quit"}));
	EXPECT_EQ(popupsInHandler, 0u);
	EXPECT_TRUE(Popups().empty());

	ClickTitle(Title(m.file));
	ClickPopup(At(m.quit));
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "MenusEnded", "Quit invoked failed"}))
	    << "an item without a message still runs its handler";
}

// Each way out closes every menu and chooses nothing.
TEST_F(MenuBarTest, EscapeOrAClickOutsideClosesTheMenuWithoutChoosing)
{
	harness::Menus m = AddMenus();
	struct Case
	{
		const char* name;
		std::function<void()> leave;
	};
	// Each entry is one way to leave an open File menu. Points given to Click are in the window,
	// where y 150 lies below the bar and y 10 on it. Those given to ClickPopup are relative to the
	// pop-up, so -40 is to the left of it.
	const Case cases[] = {
	    {"Escape", [&] { Key(std::string(1, B_ESCAPE)); }},
	    {"a click on the window", [&] { Click(BPoint(250, 150)); }},
	    {"a click on the desktop, as the grab reports it", [&] { ClickPopup(BPoint(-40, 300)); }},
	    {"a click on the bar beside the titles", [&] { Click(BPoint(300, 10)); }},
	    {"a second click on the open title", [&] { ClickTitle(Title(m.file)); }},
	    {"F10", [&] { FunctionKey(B_F10_KEY); }},
	    {"the window losing the activation", [&] { Display().InjectActivated(fId, false); }},
	};
	Start();
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// Every round needs the menus closed at its start: on a title that is still open this
		// click would close the menu, as the fifth case shows.
		ClickTitle(Title(m.file));
		ASSERT_EQ(Popups().size(), 1u);
		test.leave();
		EXPECT_TRUE(Popups().empty());
		EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "MenusEnded"}));
		EXPECT_EQ(Selected(m.bar), "none") << "no title stays highlighted";
	}
}

TEST_F(MenuBarTest, MovingAlongTheBarOpensTheNeighboursMenu)
{
	harness::Menus m = AddMenus();
	Start();
	Display().InjectMouseMoved(fId, At(Title(m.edit)));
	EXPECT_TRUE(Popups().empty()) << "no menu opens by passing over a closed bar";
	ClickTitle(Title(m.file));
	Display().InjectMouseMoved(fId, At(Title(m.edit)));
	auto popups = Popups();
	ASSERT_EQ(popups.size(), 1u) << "one menu at a time";
	EXPECT_EQ(popups.front().title, "Edit");
	EXPECT_EQ(Selected(m.bar), "Edit");

	display::WindowId popup = popups.front().id;
	// Moves over a menu are sent to the pop-up's own id with points relative to it, and no longer
	// to the window.
	Display().InjectMouseMoved(popup, At(m.prefs));
	EXPECT_EQ(Selected(m.edit), "Preferences") << "the item under the pointer";
	Display().InjectMouseMoved(popup, At(m.undo));
	EXPECT_EQ(Selected(m.edit), "none") << "a disabled item is not highlighted";
	Display().InjectMouseMoved(popup, BPoint(-20, -20));
	EXPECT_EQ(Popups().size(), 1u) << "leaving the menus closes nothing";
	// Going from File to Edit stays within one round of menus: MenusBeginning is heard once, and
	// MenusEnded is missing because Edit is still open.
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "Edit shown"}));
}

// Press on a title, drag to an item, release: the item is chosen. A drag
// that ends away from the menus closes them.
TEST_F(MenuBarTest, ADragFromATitleChoosesTheItemItEndsOn)
{
	harness::Menus m = AddMenus();
	Start();
	// Only the press is sent. The menu has to open on it without waiting for a release, or there
	// would be no pop-up to drag into.
	Display().InjectMouseDown(fId, At(Title(m.file)), B_PRIMARY_MOUSE_BUTTON);
	display::WindowId popup = Popup();
	Display().InjectMouseMoved(popup, At(m.quit), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(popup, At(m.quit));
	EXPECT_TRUE(Popups().empty());
	EXPECT_EQ(TakeLog(),
	          (Log{"MenusBeginning", "File shown", "MenusEnded", "Quit invoked failed"}));

	Display().InjectMouseDown(fId, At(Title(m.file)), B_PRIMARY_MOUSE_BUTTON);
	// The point lies in the window below the bar, so the button is let go over neither a title nor
	// an item.
	Display().InjectMouseMoved(fId, BPoint(250, 150), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(fId, BPoint(250, 150));
	EXPECT_TRUE(Popups().empty());
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "MenusEnded"}));
}

TEST_F(MenuBarTest, DisabledItemsAndSeparatorsAreNeverChosen)
{
	harness::Menus m = AddMenus();
	Start();
	ClickTitle(Title(m.edit));
	ClickPopup(At(m.undo));
	// Item 1 of the Edit menu is the separator.
	BPoint separator = At(m.edit->ItemAt(1));
	ClickPopup(separator);
	EXPECT_EQ(Popups().size(), 1u) << "the menu stays open";
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "Edit shown"}));

	// The log was emptied just before, so the MenusEnded expected at the end comes from this
	// Escape. The click on the disabled title must add nothing, not even a MenusBeginning.
	Key(std::string(1, B_ESCAPE));
	ASSERT_TRUE(fProbe->Run([&] { m.file->SetEnabled(false); }));
	ClickTitle(Title(m.file));
	EXPECT_TRUE(Popups().empty()) << "a disabled menu does not open";
	EXPECT_EQ(TakeLog(), (Log{"MenusEnded"}));
}

TEST_F(MenuBarTest, ASubmenuOpensBesideItsItemAndItsItemsAreChosen)
{
	harness::Menus m = AddMenus();
	Start();
	ClickTitle(Title(m.edit));
	display::WindowId edit = Popup();
	// Resting the pointer on the item is enough to open its submenu; no button is pressed. The
	// list then holds the Edit menu first and the submenu second.
	Display().InjectMouseMoved(edit, At(Title(m.colours)));
	auto popups = Popups();
	ASSERT_EQ(popups.size(), 2u);
	EXPECT_EQ(popups[1].title, "Colours");
	EXPECT_EQ(popups[1].transientFor, fId) << "every pop-up belongs to the window";
	// The submenu starts at the first pixel past its parent: a menu at x 140 that is 90 wide puts
	// it at 230.
	EXPECT_EQ(popups[1].frame.x, popups[0].frame.x + popups[0].frame.width)
	    << "to the right of its menu";
	EXPECT_EQ(Selected(m.edit), "Colours") << "its title stays highlighted";

	Display().InjectMouseMoved(edit, At(m.prefs));
	EXPECT_EQ(Popups().size(), 1u) << "another item closes it";
	Display().InjectMouseMoved(edit, At(Title(m.colours)));
	ClickPopup(At(m.red));
	EXPECT_TRUE(Popups().empty());
	// "Colours shown" appears twice because the submenu was closed by moving to Preferences and
	// then opened again, all within one MenusBeginning and MenusEnded.
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "Edit shown", "Colours shown", "Colours shown",
	                          "MenusEnded", "Red invoked failed"}));
}

TEST_F(MenuBarTest, AHandlerThatQuitsTheWindowFindsTheMenusClosed)
{
	harness::Menus m = AddMenus();
	Start();
	// The handler gets its own copy of the pointer, as fWindow is set to NULL below while the
	// window may still be quitting.
	BWindow* window = fWindow;
	m.quit->handler = [window] { window->Quit(); };
	ClickTitle(Title(m.file));
	// The pop-up's id and the item's position are fetched while the window still lives. After the
	// release the menu and its items may be gone, so from there on only ids are used.
	display::WindowId popup = Popup();
	BPoint quit = At(m.quit);
	// The probe works through the window, so it is let go before the click that ends the window.
	fProbe.reset();
	Display().InjectMouseDown(popup, quit, B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(popup, quit);
	fWindow = NULL;
	// The test can no longer ask the window itself, so it waits until the display has dropped the
	// id. fId is cleared only after that, since the wait still needs it.
	EXPECT_TRUE(WaitFor([&] { return !Display().Window(fId).has_value(); }, kThreadDeadline))
	    << "the window quit";
	EXPECT_FALSE(Display().Window(popup).has_value()) << "its menu went first";
	fId = 0;
}

TEST_F(MenuBarTest, APopupPastTheScreensEdgeSlidesBackOntoIt)
{
	harness::Menus m = AddMenus();
	Start();
	// The window's left edge goes to 984, which leaves 40 pixels of screen. A menu more than 60
	// wide cannot fit there: at a width of 100 it has to slide back to x 924. Its y stays at 300
	// plus the bar's 20.
	Display().InjectMoved(fId, 1024 - 40, 300);
	// Lets the window take in the move first, because the menu is placed from the position the
	// window knows.
	ASSERT_TRUE(fProbe->Sync());
	ClickTitle(Title(m.edit));
	auto popups = Popups();
	ASSERT_EQ(popups.size(), 1u);
	EXPECT_EQ(popups[0].frame.x + popups[0].frame.width, 1024) << "its right edge on the screen's";
	EXPECT_EQ(popups[0].frame.y, 320);
}
