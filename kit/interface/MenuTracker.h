#ifndef _MENU_TRACKER_H
#define _MENU_TRACKER_H

// Follows the mouse and the keyboard while the menus of one menu bar are
// open: which title and items are highlighted, which menus are shown as
// pop-ups, and which item is chosen.
//
// Threads: everything runs in the bar's window's thread with the window
// locked: the window hands the tracker its input first while the tracker is
// registered with it (BWindow::DispatchMessage), the pop-ups are drawn there
// (MenuPopup.h), and a chosen item is invoked there. The menus are closed
// and MenusEnded() has run before the item is invoked, so its handler may
// open windows or quit this one and finds no menu open.
//
// Pointer: the pointer grab (see DisplayBackend.h) makes the desktop report
// every press to the owner window or to one of its pop-ups, in their own
// coordinates; the tracker turns each point into screen coordinates and
// looks at the open pop-ups, deepest first, then the bar. A press outside
// them all closes the menus and goes no further.
//
// Levels: level 0 is the bar, level n the menu opened from the highlighted
// item of level n - 1. Lifetime: owned by its BMenuBar; a tracker that
// goes closes what it opened.

#include <memory>
#include <vector>

#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

class BMenu;
class BMenuBar;
class BMenuItem;
class BMessage;
class BWindow;

namespace BPrivate {

class MenuPopup;

class MenuTracker
{
public:
	explicit MenuTracker(BMenuBar* bar);
	~MenuTracker();

	MenuTracker(const MenuTracker&) = delete;
	MenuTracker& operator=(const MenuTracker&) = delete;

	bool IsTracking() const { return fWindow != NULL; }
	// Highlights the bar's item index (or the first enabled one after it)
	// and, with showMenu, opens its menu. sticky: the menus stay open when
	// the mouse button is released (a click, not a drag); byKeyboard: a
	// menu that opens highlights its first enabled item. The window hears
	// MenusBeginning() first when tracking starts.
	void Start(int32 index, bool sticky, bool showMenu, bool byKeyboard);
	// Closes every menu and stops; MenusEnded() follows when called in the
	// window's thread.
	void Cancel();

	// The window's input while tracking: true when the message was the
	// tracker's (or a pop-up's), false when the window handles it as usual.
	bool FilterEvent(BMessage* message);
	// An event of a pop-up that is gone, which the window drops.
	static bool IsPopupEvent(const BMessage* message);

	// Invokes the enabled item of the bar's menus whose shortcut the key
	// is (modifiers must hold B_COMMAND_KEY); false when none has it.
	static bool InvokeShortcut(BMenuBar* bar, const char* bytes, uint32 modifiers);

	// From the menus: BMenu::Show() and Hide(), a changed size, an item
	// removed, a menu deleted while open.
	void ShowMenu(BMenu* menu);
	void HideMenu(BMenu* menu);
	void MenuResized(BMenu* menu);
	void ItemRemoved(BMenu* menu, BMenuItem* item);
	void MenuDeleted(BMenu* menu);

private:
	struct Level
	{
		BMenu* menu;
		std::unique_ptr<MenuPopup> popup;
	};

	struct Hit
	{
		int32 level = -1;
		int32 index = -1;
	};

	// Opening and closing (MenuTracker.cpp).
	void _SelectInBar(int32 index, bool open);
	void _OpenSubmenu(size_t level);
	void _CloseFrom(size_t level);
	void _Drop();
	int32 _LevelOf(const BMenu* menu) const;
	BRect _PopupFrame(size_t parentLevel, BMenu* menu) const;
	BRect _KeptOnScreen(BRect frame, BRect parent, bool below) const;
	BRect _ScreenFrameOf(size_t level) const;
	MenuPopup* _PopupWithSerial(int32 serial) const;
	void _Choose(BMenuItem* item);
	static bool _Selectable(const BMenuItem* item);
	static int32 _NextSelectable(const BMenu* menu, int32 from, int32 step);
	static BMenuItem* _FindShortcut(const BMenu* menu, char key, uint32 modifiers);

	// Input (MenuTrackerInput.cpp).
	void _MouseEvent(BMessage* message, MenuPopup* popup);
	void _MouseDown(BPoint where);
	void _MouseUp(BPoint where);
	void _MouseMoved(BPoint where);
	void _SelectItem(size_t level, int32 index, bool openSubmenu);
	void _PointerOutside();
	Hit _HitTest(BPoint where) const;
	void _KeyDown(BMessage* message);
	void _StepVertically(int32 step);
	void _StepHorizontally(int32 step);
	void _ChooseSelected();

	BMenuBar* fBar;
	// The bar's window while tracking, NULL otherwise.
	BWindow* fWindow;
	std::vector<Level> fLevels;
	// The menu whose Show() opens a pop-up now, and the one whose Hide()
	// the tracker itself called.
	BMenu* fOpening;
	BMenu* fClosing;
	bool fSticky;
	bool fByKeyboard;
};

}  // namespace BPrivate

#endif  // _MENU_TRACKER_H
