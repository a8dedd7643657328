// Menus and items as objects: who owns what, finding items, enabling them,
// what Invoke returns and where it sends, and the key menu bar.

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <SeparatorItem.h>
#include <Window.h>

#include <memory>

#include <gtest/gtest.h>

#include "MenuHarness.h"

using harness::Display;
using harness::Log;

namespace {

// The MenuObjectTest cases build menus and items that are in no window and check ownership,
// lookup, enabling and the status of Invoke by direct calls. The MenuItemTest cases put menus or
// bars into an InboxWindow first, then call Start, and from there change the views inside
// fProbe->Run, in the window's thread. Input is injected at the display and its effect read back
// through the open pop-ups. The items, the menus and the window append to one shared log, so
// TakeLog shows the order of events across them.
constexpr uint32 kMsgAbout = 'abou';
constexpr uint32 kMsgRed = 'red ';

// Logs the items' messages that reach the window itself.
class InboxWindow : public harness::MenuWindow
{
public:
	using MenuWindow::MenuWindow;

	// An item's message carries its position in its menu as "index", which tells it from other
	// traffic; the rest goes on to the base class. The four bytes of what are spelled out from the
	// highest down, so kMsgAbout from item 0 becomes "abou at 0".
	void MessageReceived(BMessage* message) override
	{
		int32 index = -1;
		if (message->FindInt32("index", &index) == B_OK) {
			uint32 what = message->what;
			fLog->push_back(std::string({(char)(what >> 24), (char)(what >> 16), (char)(what >> 8),
			                             (char)what}) +
			                " at " + std::to_string(index));
			return;
		}
		MenuWindow::MessageReceived(message);
	}

	// Hides the base class's private fLog, which this class cannot reach. It must be set before a
	// message with an index arrives, since MessageReceived uses it unchecked.
	Log* fLog = NULL;
};

class MenuItemTest : public harness::MenuWindowTest
{
protected:
	// The inherited constructor hands the log to MenuWindow only, so the pointer of InboxWindow is
	// set separately.
	BWindow* MakeWindow() override
	{
		auto* window = new InboxWindow(BRect(100, 100, 419, 299), fTitle.c_str(), &fLog);
		window->fLog = &fLog;
		return window;
	}
};

}  // namespace

TEST(MenuObjectTest, AMenuOwnsItsItemsAndFindsThemInItsSubmenus)
{
	auto file = std::make_unique<BMenu>("File");
	auto* about = new BMenuItem("About", new BMessage(kMsgAbout));
	ASSERT_TRUE(file->AddItem(about));
	EXPECT_FALSE(file->AddItem(about)) << "an item belongs to one menu";
	auto* colours = new BMenu("Colours");
	auto* red = new BMenuItem("Red", new BMessage(kMsgRed));
	colours->AddItem(red);
	// Inserting at 0 moves About to index 1, and the separator added next takes index 2.
	ASSERT_TRUE(file->AddItem(colours, 0));
	ASSERT_TRUE(file->AddSeparatorItem());
	EXPECT_EQ(file->CountItems(), 3);
	EXPECT_EQ(file->ItemAt(1), about);
	EXPECT_EQ(file->SubmenuAt(0), colours);
	EXPECT_EQ(file->IndexOf(colours), 0);
	EXPECT_STREQ(file->ItemAt(0)->Label(), "Colours") << "the title item takes the menu's name";
	EXPECT_EQ(colours->Supermenu(), file.get());
	EXPECT_EQ(colours->Superitem(), file->ItemAt(0));
	EXPECT_EQ(red->Menu(), colours);
	EXPECT_EQ(file->FindItem("Red"), red);
	EXPECT_EQ(file->FindItem(kMsgRed), red);
	EXPECT_EQ(file->FindItem("Green"), nullptr);
	EXPECT_FALSE(file->ItemAt(2)->IsEnabled()) << "a separator";

	// Removal by index returns the item and gives up ownership, so the unique_ptr has to delete
	// it; file no longer will.
	std::unique_ptr<BMenuItem> removed(file->RemoveItem(1));
	EXPECT_EQ(removed.get(), about);
	EXPECT_EQ(about->Menu(), nullptr) << "handed back to the caller";
	EXPECT_EQ(file->CountItems(), 2);
	// Removing by submenu drops the title item but leaves the submenu alive. kept then owns
	// colours, and Red with it.
	ASSERT_TRUE(file->RemoveItem(colours));
	std::unique_ptr<BMenu> kept(colours);
	EXPECT_EQ(colours->Superitem(), nullptr) << "the submenu is the caller's again";
	EXPECT_EQ(file->FindItem("Red"), nullptr);
}

TEST(MenuObjectTest, AnItemIsEnabledOnlyWhileItsMenusAre)
{
	BMenu file("File");
	auto* about = new BMenuItem("About", NULL);
	auto* colours = new BMenu("Colours");
	auto* red = new BMenuItem("Red", NULL);
	file.AddItem(about);
	file.AddItem(colours);
	colours->AddItem(red);
	file.SetEnabled(false);
	EXPECT_FALSE(about->IsEnabled());
	EXPECT_FALSE(red->IsEnabled()) << "through the submenu";
	file.SetEnabled(true);
	// Item 1 is the title item that stands for Colours in File. Disabling it must reach down to
	// the submenu but not sideways to About.
	file.ItemAt(1)->SetEnabled(false);
	EXPECT_FALSE(colours->IsEnabled() && red->IsEnabled()) << "a disabled title disables its menu";
	EXPECT_TRUE(about->IsEnabled());
}

TEST(MenuObjectTest, InvokeSaysWhyNothingWasSent)
{
	BMenu file("File");
	auto* bare = new BMenuItem("Bare", NULL);
	auto* loose = new BMenuItem("Loose", new BMessage(kMsgAbout));
	file.AddItem(bare);
	file.AddItem(loose);
	// Neither item has a window or target, so this also shows that a missing message is reported
	// ahead of a missing target. Likewise, once Loose is disabled it gives B_ERROR although it
	// still has no target.
	EXPECT_EQ(bare->Invoke(), B_BAD_VALUE) << "no message";
	EXPECT_EQ(loose->Invoke(), B_BAD_HANDLER) << "in no window and with no target";
	loose->SetEnabled(false);
	EXPECT_EQ(loose->Invoke(), B_ERROR) << "disabled";
	char shortcut = 0;
	uint32 modifiers = 0;
	loose->SetShortcut('s', B_SHIFT_KEY);
	shortcut = loose->Shortcut(&modifiers);
	EXPECT_EQ(shortcut, 's');
	EXPECT_EQ(modifiers, (uint32)(B_SHIFT_KEY | B_COMMAND_KEY)) << "Ctrl is always held";
}

TEST_F(MenuItemTest, AnItemsMessageGoesToTheBarsWindowOrItsTarget)
{
	harness::Menus m = AddMenus();
	BHandler* inbox = MakeInbox();
	ASSERT_EQ(m.about->SetMessage(new BMessage(kMsgAbout)), B_OK);
	ASSERT_EQ(m.red->SetMessage(new BMessage(kMsgRed)), B_OK);
	// Sets the target on the items present at the time, so it has to follow AddMenus.
	ASSERT_EQ(m.colours->SetTargetForItems(inbox), B_OK);
	Start();
	// Both calls run in one go in the window's thread, so both "invoked" lines are logged before
	// the window can dispatch either message. Only About's message passes through InboxWindow and
	// gets " at 0"; Red's goes to the inbox.
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(m.about->Invoke(), B_OK);
		EXPECT_EQ(m.red->Invoke(), B_OK);
	}));
	EXPECT_EQ(TakeLog(), (Log{"About invoked ok", "Red invoked ok", "abou at 0", "red "}))
	    << "the window by default, the target set for the submenu's items";
}

TEST_F(MenuItemTest, TheFirstBarIsTheKeyMenuBarUntilItLeaves)
{
	harness::Menus m = AddMenus();
	auto* second = new BMenuBar(BRect(0, 100, 319, 119), "second");
	second->AddItem(new BMenu("Other"));
	fWindow->AddChild(second);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fWindow->KeyMenuBar(), m.bar);
		// RemoveSelf hands the bar back to the test, which deletes it along with its menus; the
		// pointers in m are not used after that. The second bar does not move up by itself, hence
		// the explicit SetKeyMenuBar.
		m.bar->RemoveSelf();
		EXPECT_EQ(fWindow->KeyMenuBar(), nullptr);
		delete m.bar;
		fWindow->SetKeyMenuBar(second);
	}));
	FunctionKey(B_F10_KEY);
	auto popups = Popups();
	ASSERT_EQ(popups.size(), 1u);
	EXPECT_EQ(popups[0].title, "Other");
}

// resizeToFit keeps the height the font needs, whatever frame was given.
TEST_F(MenuItemTest, ABarFitsItsFontsHeight)
{
	// A BRect includes both edges, so 0 to 40 is a Height() of 40 but 41 pixels, and the 19
	// expected below is 20 pixels. The last argument of the other bar, false, turns the fitting
	// off.
	auto* bar = new BMenuBar(BRect(0, 0, 319, 40), "bar");
	bar->AddItem(new BMenu("File"));
	auto* kept =
	    new BMenuBar(BRect(0, 50, 319, 90), "kept", B_FOLLOW_LEFT_RIGHT, B_ITEMS_IN_ROW, false);
	fWindow->AddChild(bar);
	fWindow->AddChild(kept);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(bar->Bounds().Height(), 19) << "20 pixels in the plain font";
		EXPECT_EQ(bar->Bounds().Width(), 319);
		EXPECT_EQ(kept->Bounds().Height(), 40);
	}));
}

TEST_F(MenuItemTest, RemovingAnOpenMenuClosesItAndDeletingAnItemIsSafe)
{
	harness::Menus m = AddMenus();
	Start();
	ClickTitle(Title(m.edit));
	// Moving over the Colours title opens the submenu. Popup() is evaluated before the move, when
	// Edit's is still the deepest pop-up.
	Display().InjectMouseMoved(Popup(), At(Title(m.colours)));
	ASSERT_EQ(Popups().size(), 2u);
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_TRUE(m.edit->RemoveItem(m.colours)); }));
	EXPECT_EQ(Popups().size(), 1u) << "the submenu closed";
	// Colours has left the window's menus by now, so this thread may delete it. Preferences is
	// still in an open menu and is therefore deleted in the window's thread.
	delete m.colours;
	ASSERT_TRUE(fProbe->Run([&] { delete m.prefs; }));
	EXPECT_EQ(Popups().size(), 1u);
	ASSERT_TRUE(fProbe->Run([&] { delete m.edit->Superitem(); }));
	EXPECT_TRUE(Popups().empty()) << "its title went, and the menu with it";
	// With the menus gone already, Escape must not end them again: the log holds a single
	// "MenusEnded".
	Key(std::string(1, B_ESCAPE));
	EXPECT_EQ(TakeLog(), (Log{"MenusBeginning", "Edit shown", "Colours shown", "MenusEnded"}));
}
