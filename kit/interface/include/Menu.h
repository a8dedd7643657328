#ifndef _MENU_H
#define _MENU_H

// A menu: a list of items, laid out in a column (a pop-up menu) or in a row
// (a menu bar), and drawn by the control painter. A menu that is not a bar
// is a view of no window: it opens as a pop-up of its menu bar's window when
// its title is chosen, and is drawn there by that window's thread (see
// MenuTracker.h for how a pop-up is shown and tracked).
//
// Ownership: a menu owns its items and deletes them with itself; a submenu
// belongs to its title item. Thread: used with the window of its menu bar
// locked.

#include <vector>

#include <View.h>

class BMenuBar;
class BMenuItem;

namespace BPrivate {
class MenuPopup;
class MenuTracker;
}  // namespace BPrivate

class BMenu : public BView
{
public:
	explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	~BMenu() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

	// Opens the menu as a pop-up while its menu bar is tracking: the bar
	// calls it for each menu it opens, so a subclass hears of every
	// opening. Outside that it does nothing. Hide() closes the pop-up.
	void Show() override;
	void Hide() override;

	// Items. AddItem takes the item (false, and the caller keeps it, when
	// it belongs to a menu already); AddItem(BMenu*) adds the submenu's
	// title item. RemoveItem hands the item back to the caller, except
	// RemoveItem(BMenu*), which deletes the title item and hands back the
	// submenu.
	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddItem(BMenu* submenu);
	bool AddItem(BMenu* submenu, int32 index);
	bool AddSeparatorItem();
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	bool RemoveItem(BMenu* submenu);
	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	int32 CountItems() const { return (int32)fItems.size(); }
	int32 IndexOf(const BMenuItem* item) const;
	int32 IndexOf(const BMenu* submenu) const;
	// The first item with this label or command, here or in a submenu.
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked() const;
	// Sets the target of every item, submenus' items included.
	virtual status_t SetTargetForItems(BHandler* target);

	// A disabled menu disables its items, and its title is greyed.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	menu_layout Layout() const { return fLayout; }
	BMenu* Supermenu() const;
	BMenuItem* Superitem() const { return fSuperitem; }

	// The size the items need in the menu's font, as ResizeTo takes it.
	virtual void GetPreferredSize(float* width, float* height);

protected:
	// For menu bars: a menu that is a view with a frame of its own.
	BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
	      bool resizeToFit);

	bool ResizeToFit() const { return fResizeToFit; }
	// Draws the background behind the items; a bar draws itself as one.
	virtual void DrawBackground(BRect updateRect);

private:
	friend class BMenuItem;
	friend class BMenuBar;
	friend class BPrivate::MenuTracker;

	void _Layout();
	void _ItemChanged(BMenuItem* item, bool sizeChanged);
	void _InvalidateItem(int32 index);
	// The highlighted item, -1 for none.
	int32 _Selected() const { return fSelected; }
	void _Select(int32 index);
	// The item under a point in the menu's coordinates, -1 for none.
	int32 _ItemAt(BPoint where) const;
	// The bar this menu is in (itself for a bar), and its window.
	BMenuBar* _Bar() const;
	BPrivate::MenuTracker* _Tracker() const;

	std::vector<BMenuItem*> fItems;
	menu_layout fLayout;
	bool fResizeToFit;
	bool fEnabled;
	int32 fSelected;
	BMenuItem* fSuperitem;
	// While the menu is open as a pop-up: the pop-up, and the tracker that
	// opened it.
	BPrivate::MenuPopup* fPopup;
	BPrivate::MenuTracker* fTracker;
};

#endif  // _MENU_H
