#ifndef _MENU_BAR_H
#define _MENU_BAR_H

// The bar of menus along the top of a window: a view of the window whose
// items are the titles of its menus, in a row. A press on a title opens its
// menu as a pop-up below it; F10 opens the window's key menu bar
// (BWindow::SetKeyMenuBar), which the first bar added to a window becomes.
// While a menu is open the bar's MenuTracker has the window's input; the
// window hears MenusBeginning() before the first menu opens and
// MenusEnded() after the last one closed.
//
// With resizeToFit, the bar keeps the height its font needs (20 pixels for
// the plain font); a bar of a column is as wide as its items too.
//
// Ownership and thread: as for BMenu; the bar owns its menus.

#include <memory>

#include <Menu.h>

class BWindow;

class BMenuBar : public BMenu
{
public:
	BMenuBar(BRect frame, const char* name,
	         uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
	         menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
	~BMenuBar() override;

	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	void MouseDown(BPoint where) override;

	// A bar is a view of its window like any other.
	void Show() override;
	void Hide() override;

	// Opens the bar as the keyboard does: menuIndex (or the first enabled
	// title after it) is highlighted, and with showMenu its menu opens
	// with its first enabled item highlighted. sticky false ends the
	// tracking when the mouse button is released away from the menus.
	// specialRect is not used.
	void StartMenuBar(int32 menuIndex, bool sticky = true, bool showMenu = false,
	                  BRect* specialRect = NULL);

private:
	friend class BMenu;

	void _FitToItems();

	std::unique_ptr<BPrivate::MenuTracker> fTracker;
};

#endif  // _MENU_BAR_H
