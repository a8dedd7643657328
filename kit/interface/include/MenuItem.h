#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

// One entry of a menu: a label with an optional keyboard shortcut, a check
// mark and an enabled state, or the title of a submenu. Choosing it invokes
// it (BInvoker): its message, if it has one, goes to its target, which is
// the window of its menu bar unless another was set.
//
// Ownership: a menu owns its items and deletes them with itself; an item
// owns its submenu. Thread: used with the window of its menu bar locked;
// while a menu is open its items are chosen and drawn in that window's
// thread.

#include <string>

#include <Invoker.h>
#include <Rect.h>

class BMenu;
class BWindow;

class BMenuItem : public BInvoker
{
public:
	// shortcut 0 gives none; modifiers are added to B_COMMAND_KEY (Ctrl),
	// which every shortcut takes.
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	// The title item of a submenu, labelled with the menu's name; the item
	// takes the menu.
	explicit BMenuItem(BMenu* submenu, BMessage* message = NULL);
	~BMenuItem() override;

	BMenuItem(const BMenuItem&) = delete;
	BMenuItem& operator=(const BMenuItem&) = delete;

	// NULL gives "". Plain text.
	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel.c_str(); }

	// A disabled item is drawn greyed, passed over by the keyboard and never
	// chosen. IsEnabled() is false too while the item's menu is disabled.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	virtual void SetMarked(bool marked);
	bool IsMarked() const { return fMarked; }

	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = NULL) const;

	BMenu* Submenu() const { return fSubmenu; }
	BMenu* Menu() const { return fMenu; }
	// In its menu's coordinates, as the menu last laid its items out.
	BRect Frame() const { return fFrame; }
	// Highlighted in its open menu, by the pointer or the keyboard.
	bool IsSelected() const;

	// Posts a copy of message (or of the item's own) with "when", "source"
	// and "index" to the target. B_BAD_VALUE without a message, B_ERROR
	// while disabled, B_BAD_HANDLER when the item is in no window's menu
	// and has no target. Subclasses that override it call it first.
	[[nodiscard]] status_t Invoke(BMessage* message = NULL) override;

protected:
	// The size the item takes in its menu, in the menu's font.
	virtual void GetContentSize(float* width, float* height);
	// Draws the item at Frame() in its menu, from the menu's Draw.
	virtual void Draw();

	// The shortcut as shown ("Ctrl+Q"), or "".
	std::string ShortcutText() const;
	// The painter's flags for the item's state.
	uint32 LookFlags() const;

private:
	friend class BMenu;

	void _SetMenu(BMenu* menu) { fMenu = menu; }
	void _SetFrame(BRect frame) { fFrame = frame; }
	BWindow* _Window() const;
	void _Changed(bool sizeChanged);

	std::string fLabel;
	BMenu* fSubmenu;
	BMenu* fMenu;
	BRect fFrame;
	char fShortcut;
	uint32 fModifiers;
	bool fEnabled;
	bool fMarked;
};

#endif  // _MENU_ITEM_H
