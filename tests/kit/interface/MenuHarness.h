#ifndef _MENU_HARNESS_H
#define _MENU_HARNESS_H

// Test support for menus: a window of 320 x 200 pixels at 100, 100 on the
// headless display with a key menu bar, "File" (About, Quit) and "Edit"
// (a disabled Undo, a separator, a marked Wrap lines, Preferences, and a
// submenu Colours with Red and Blue). The menus and items log what the
// program's wrappers would see, in the window's thread: "MenusBeginning",
// "MenusEnded", "<menu> shown", "<item> invoked ok|failed"; a pop-up is
// saved as a PNG next to the window's when a test fails.

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <SeparatorItem.h>
#include <Window.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

namespace harness {

// As TMenu<T>: its Show() runs the platform's, then logs.
class LoggingMenu : public BMenu
{
public:
	LoggingMenu(const char* name, Log* log) : BMenu(name), fLog(log) {}

	void Show() override
	{
		BMenu::Show();
		fLog->push_back(std::string(Name()) + " shown");
	}

private:
	Log* fLog;
};

// As TMenuItem<T>: its Invoke runs the platform's, then the handler.
class LoggingItem : public BMenuItem
{
public:
	LoggingItem(const char* label, Log* log, BMessage* message = NULL, char shortcut = 0)
	    : BMenuItem(label, message, shortcut), fLog(log)
	{
	}

	status_t Invoke(BMessage* message = NULL) override
	{
		status_t status = BMenuItem::Invoke(message);
		fLog->push_back(std::string(Label()) + " invoked " + (status == B_OK ? "ok" : "failed"));
		if (handler)
			handler();
		return status;
	}

	std::function<void()> handler;

private:
	Log* fLog;
};

class MenuWindow : public BWindow
{
public:
	MenuWindow(BRect frame, const char* title, Log* log)
	    : BWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0), fLog(log)
	{
	}

	void MenusBeginning() override { fLog->push_back("MenusBeginning"); }
	void MenusEnded() override { fLog->push_back("MenusEnded"); }

private:
	Log* fLog;
};

struct Menus
{
	BMenuBar* bar;
	LoggingMenu* file;
	LoggingItem* about;
	LoggingItem* quit;
	LoggingMenu* edit;
	LoggingItem* undo;
	LoggingItem* wrap;
	LoggingItem* prefs;
	LoggingMenu* colours;
	LoggingItem* red;
};

class MenuWindowTest : public ControlWindowTest
{
protected:
	BWindow* MakeWindow() override
	{
		return new MenuWindow(BRect(100, 100, 419, 299), fTitle.c_str(), &fLog);
	}

	void TearDown() override
	{
		const char* always = getenv("VANTAREL_SNAPSHOTS");
		bool wanted = HasFailure() || (always != NULL && std::string(always) == "always");
		if (wanted && fId != 0)
			_SavePopups();
		ControlWindowTest::TearDown();
	}

	// Builds the menus into the window; call before Start.
	Menus AddMenus()
	{
		Menus m{};
		m.bar = new BMenuBar(BRect(0, 0, 319, 19), "MainMenu");
		m.file = new LoggingMenu("File", &fLog);
		m.bar->AddItem(m.file);
		m.about = new LoggingItem("About", &fLog);
		m.quit = new LoggingItem("Quit", &fLog, NULL, 'q');
		m.file->AddItem(m.about);
		m.file->AddItem(m.quit);
		m.edit = new LoggingMenu("Edit", &fLog);
		m.bar->AddItem(m.edit);
		m.undo = new LoggingItem("Undo", &fLog);
		m.undo->SetEnabled(false);
		m.edit->AddItem(m.undo);
		m.edit->AddSeparatorItem();
		m.wrap = new LoggingItem("Wrap lines", &fLog);
		m.wrap->SetMarked(true);
		m.edit->AddItem(m.wrap);
		m.prefs = new LoggingItem("Preferences", &fLog);
		m.edit->AddItem(m.prefs);
		m.colours = new LoggingMenu("Colours", &fLog);
		m.red = new LoggingItem("Red", &fLog);
		m.colours->AddItem(m.red);
		m.colours->AddItem(new LoggingItem("Blue", &fLog));
		m.edit->AddItem(m.colours);
		fWindow->AddChild(m.bar);
		return m;
	}

	// The pop-ups open now, oldest first.
	std::vector<display::HeadlessDisplay::WindowInfo> Popups()
	{
		EXPECT_TRUE(fProbe->Sync());
		return Display().Popups(fId);
	}

	// The deepest pop-up's display window; 0 (and a failure) without one.
	display::WindowId Popup()
	{
		auto popups = Popups();
		EXPECT_FALSE(popups.empty()) << "no menu is open";
		return popups.empty() ? 0 : popups.back().id;
	}

	void ClickPopup(BPoint where)
	{
		display::WindowId popup = Popup();
		Display().InjectMouseDown(popup, where, B_PRIMARY_MOUSE_BUTTON);
		Display().InjectMouseUp(popup, where);
		EXPECT_TRUE(fProbe->Sync());
	}

	// Presses a key with its raw key code, as F10 comes.
	void FunctionKey(int32 key)
	{
		Display().InjectKey(fId, std::string(1, (char)B_FUNCTION_KEY), 0, key);
		EXPECT_TRUE(fProbe->Sync());
	}

	// The label of the highlighted item of menu, or "none".
	std::string Selected(BMenu* menu)
	{
		std::string label = "none";
		EXPECT_TRUE(fProbe->Run([&] {
			for (int32 i = 0; i < menu->CountItems(); i++) {
				if (menu->ItemAt(i)->IsSelected())
					label = menu->ItemAt(i)->Label();
			}
		}));
		return label;
	}

	uint32 PopupPixel(int32 x, int32 y) { return RgbAt(Popup(), x, y); }

	// The middle of an item, in its menu's coordinates: the window's for
	// the bar's titles (the bar lies at 0, 0), the pop-up's for its items.
	BPoint At(BMenuItem* item)
	{
		BRect frame;
		EXPECT_TRUE(fProbe->Run([&] { frame = item->Frame(); }));
		return BPoint(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
	}

	void ClickTitle(BMenuItem* title) { Click(At(title)); }
	BMenuItem* Title(BMenu* menu) { return menu->Superitem(); }

private:
	void _SavePopups()
	{
		for (const auto& popup : Display().Popups(fId)) {
			const char* dir = getenv("VANTAREL_SNAPSHOT_DIR");
			std::string path = std::string(dir != NULL ? dir : ::testing::TempDir());
			if (!path.empty() && path.back() != '/')
				path += '/';
			path += fTitle + "." + popup.title + ".png";
			if (Display().SaveSnapshot(popup.id, path) == B_OK)
				std::cerr << "snapshot of the menu: " << path << "\n";
		}
	}
};

}  // namespace harness

#endif  // _MENU_HARNESS_H
