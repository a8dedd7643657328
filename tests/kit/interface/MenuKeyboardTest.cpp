// Menus with the keyboard: F10 opens the key menu bar, the arrows move
// through the items and along the bar, Enter chooses and Escape closes;
// Ctrl with an item's shortcut chooses it with the menus closed.

#include <Button.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "MenuHarness.h"

using harness::Log;

namespace {

// Drives the menus by injected keys alone and compares three results: which pop-ups are open,
// which item is highlighted, and what was logged. Press picks the way a key is sent, OpenMenus
// names the open pop-ups, and Selected reads the highlight in the window's thread. A test adds the
// menus, calls Start and then opens them with F10. TakeLog empties the log, so an expected log
// covers only what happened since the previous call.
const std::string kUp(1, B_UP_ARROW);
const std::string kDown(1, B_DOWN_ARROW);
const std::string kLeft(1, B_LEFT_ARROW);
const std::string kRight(1, B_RIGHT_ARROW);
const std::string kEnter(1, B_ENTER);
const std::string kEscape(1, B_ESCAPE);
// A marker that Press compares against; these three characters are never sent as text.
const std::string kF10 = "F10";

class MenuKeyboardTest : public harness::MenuWindowTest
{
protected:
	// F10 needs its raw key code besides the character, so it goes through FunctionKey. The other
	// keys are sent as plain strings.
	void Press(const std::string& key)
	{
		if (key == kF10)
			FunctionKey(B_F10_KEY);
		else
			Key(key);
	}

	// The titles of the open pop-ups, oldest first.
	std::vector<std::string> OpenMenus()
	{
		std::vector<std::string> titles;
		for (const auto& popup : Popups())
			titles.push_back(popup.title);
		return titles;
	}
};

}  // namespace

TEST_F(MenuKeyboardTest, F10OpensTheKeyMenuBarsFirstMenuAtItsFirstItem)
{
	harness::Menus m = AddMenus();
	Start();
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->KeyMenuBar(), m.bar) << "the first bar"; }));
	Press(kF10);
	EXPECT_EQ(OpenMenus(), std::vector<std::string>{"File"});
	EXPECT_EQ(Selected(m.file), "About");
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown"}));
	Press(kEscape);
	EXPECT_TRUE(OpenMenus().empty());
	EXPECT_EQ(TakeLog(), Log{"MenusEnded"});

	ASSERT_TRUE(fProbe->Run([&] { fWindow->SetKeyMenuBar(NULL); }));
	Press(kF10);
	EXPECT_TRUE(OpenMenus().empty()) << "without a key menu bar F10 opens nothing";
}

// Each sequence starts with F10 on File; the table says what it leads to.
TEST_F(MenuKeyboardTest, TheArrowsMoveThroughItemsAndAlongTheBar)
{
	struct Case
	{
		std::vector<std::string> keys;
		std::vector<std::string> open;
		const char* selected;  // in the deepest open menu
	};
	// Undo is disabled and followed by a separator, so Edit opens at Wrap lines and the arrows
	// skip both. Right then three times Up goes from Wrap lines round to Colours, then
	// Preferences, then Wrap lines again. The bar wraps as well: Left from File, or Right from
	// Edit, reaches the other menu.
	const Case cases[] = {
	    {{kDown}, {"File"}, "Quit"},
	    {{kDown, kDown}, {"File"}, "About"},
	    {{kUp}, {"File"}, "Quit"},
	    {{kRight}, {"Edit"}, "Wrap lines"},
	    {{kRight, kDown}, {"Edit"}, "Preferences"},
	    {{kRight, kUp}, {"Edit"}, "Colours"},
	    {{kRight, kUp, kUp, kUp}, {"Edit"}, "Wrap lines"},
	    {{kRight, kUp, kRight}, {"Edit", "Colours"}, "Red"},
	    {{kRight, kUp, kRight, kLeft}, {"Edit"}, "Colours"},
	    {{kRight, kRight}, {"File"}, "About"},
	    {{kLeft}, {"Edit"}, "Wrap lines"},
	};
	harness::Menus m = AddMenus();
	Start();
	for (const Case& test : cases) {
		SCOPED_TRACE(::testing::PrintToString(test.keys));
		Press(kF10);
		for (const std::string& key : test.keys)
			Press(key);
		std::vector<std::string> open = OpenMenus();
		EXPECT_EQ(open, test.open);
		// FindItem also searches submenus, so the bar finds the nested Colours by the pop-up's
		// title, which is the menu's name.
		BMenu* deepest = open.empty() ? NULL : m.bar->FindItem(open.back().c_str())->Submenu();
		if (deepest != NULL) {
			EXPECT_EQ(Selected(deepest), test.selected);
		}
		// One Escape must close the whole chain, even with Colours open over Edit. The assertion
		// stops the test here because the next case relies on F10 starting from closed menus.
		Press(kEscape);
		ASSERT_TRUE(OpenMenus().empty());
	}
	for (const std::string& entry : TakeLog())
		EXPECT_EQ(entry.find("invoked"), std::string::npos) << "nothing was chosen";
}

TEST_F(MenuKeyboardTest, EnterChoosesTheHighlightedItem)
{
	AddMenus();
	Start();
	Press(kF10);
	Press(kDown);
	Press(kEnter);
	EXPECT_TRUE(OpenMenus().empty());
	// "failed" is expected: the items have no message, so Invoke returns an error, yet the log
	// line proves the choice. The menus close before the item is invoked.
	EXPECT_EQ(TakeLog(),
	          (Log{"MenusBeginning", "File shown", "MenusEnded", "Quit invoked failed"}));

	// Right opens Edit at Wrap lines, and Up wraps to Colours. The first Enter opens that submenu
	// at Red, and the second chooses Red.
	Press(kF10);
	Press(kRight);
	Press(kUp);
	Press(kEnter);
	EXPECT_EQ(OpenMenus(), (std::vector<std::string>{"Edit", "Colours"}))
	    << "Enter on a submenu opens it";
	Press(kEnter);
	EXPECT_TRUE(OpenMenus().empty());
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "Edit shown", "Colours shown",
	                          "MenusEnded", "Red invoked failed"}));
}

TEST_F(MenuKeyboardTest, KeysGoToTheMenusNotTheFocusWhileTheyAreOpen)
{
	AddMenus();
	BHandler* inbox = MakeInbox();
	auto* button = new BButton(BRect(10, 40, 90, 64), "button", "Button", new BMessage('butn'));
	fWindow->AddChild(button);
	ASSERT_EQ(button->SetTarget(inbox), B_OK);
	Start();
	ASSERT_TRUE(fProbe->Run([&] { button->MakeFocus(); }));
	Press(kF10);
	Press("x");
	Press(kEscape);
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "File shown", "MenusEnded"}))
	    << "the button heard nothing";
	// Space presses a focused button, so a single "butn 0" shows both that the focus survived the
	// menus and that the earlier "x" was swallowed.
	Press(" ");
	EXPECT_EQ(TakeLog(), Log{"butn 0"}) << "and has the focus still";
}

TEST_F(MenuKeyboardTest, AShortcutChoosesItsItemWithTheMenusClosed)
{
	harness::Menus m = AddMenus();
	Start();
	// Ctrl is injected as both modifier bits. Without them, or with Shift added, the key must not
	// match Quit's shortcut.
	Key("q", B_COMMAND_KEY | B_CONTROL_KEY);
	EXPECT_EQ(TakeLog(), Log{"Quit invoked failed"});
	Key("q");
	Key("q", B_COMMAND_KEY | B_CONTROL_KEY | B_SHIFT_KEY);
	EXPECT_EQ(TakeLog(), Log{}) << "only its own modifiers";
	ASSERT_TRUE(fProbe->Run([&] { m.quit->SetEnabled(false); }));
	Key("q", B_COMMAND_KEY | B_CONTROL_KEY);
	EXPECT_EQ(TakeLog(), Log{}) << "nor while disabled";
}
