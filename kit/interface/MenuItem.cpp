/*
 * Holds the state of one menu entry, measures and draws it through the control painter, and sends
 * its message when it is chosen. A setter that changes something reports it through _Changed to
 * the menu, which lays out or redraws as needed. Size and look both come from ShortcutText and
 * LookFlags, so measuring and drawing agree.
 */
#include <MenuItem.h>

#include <ControlPainter.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>

#include <cctype>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : BInvoker(message, NULL, NULL),
      fLabel(label != NULL ? label : ""),
      fSubmenu(NULL),
      fMenu(NULL),
      fShortcut(shortcut),
      fModifiers(shortcut != 0 ? modifiers | B_COMMAND_KEY : 0),
      fEnabled(true),
      fMarked(false)
{
}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
    : BInvoker(message, NULL, NULL),
      fLabel(submenu != NULL ? submenu->Name() : ""),
      fSubmenu(submenu),
      fMenu(NULL),
      fShortcut(0),
      fModifiers(0),
      fEnabled(true),
      fMarked(false)
{
	// This back link is what lets the submenu find its supermenu, and through it the bar and the
	// tracker.
	if (submenu != NULL)
		submenu->fSuperitem = this;
}

BMenuItem::~BMenuItem()
{
	// An item deleted on its own leaves its menu first, so that the list keeps no pointer to it.
	if (fMenu != NULL)
		fMenu->RemoveItem(this);
	delete fSubmenu;
}

void BMenuItem::SetLabel(const char* label)
{
	std::string text = label != NULL ? label : "";
	if (text == fLabel)
		return;
	fLabel = text;
	_Changed(true);
}

void BMenuItem::SetEnabled(bool enabled)
{
	// Done before the early return: the submenu can be enabled or disabled on its own, so it may
	// differ even when this item's flag does not change.
	if (fSubmenu != NULL)
		fSubmenu->SetEnabled(enabled);
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	_Changed(false);
}

bool BMenuItem::IsEnabled() const
{
	// Reads the submenu's own flag, because its IsEnabled() would climb back to fMenu, which is
	// asked below anyway.
	if (!fEnabled || (fSubmenu != NULL && !fSubmenu->fEnabled))
		return false;
	return fMenu == NULL || fMenu->IsEnabled();
}

void BMenuItem::SetMarked(bool marked)
{
	if (marked == fMarked)
		return;
	fMarked = marked;
	_Changed(false);
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	fModifiers = shortcut != 0 ? modifiers | B_COMMAND_KEY : 0;
	_Changed(true);
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}

bool BMenuItem::IsSelected() const
{
	return fMenu != NULL && fMenu->_Selected() >= 0 && fMenu->ItemAt(fMenu->_Selected()) == this;
}

status_t BMenuItem::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	if (!IsEnabled())
		return B_ERROR;
	BLooper* looper = NULL;
	// A looper without a handler already counts as a target. Only when both are missing does the
	// item fall back on its window.
	if (Target(&looper) == NULL && looper == NULL) {
		// A target that cannot be set leaves none, which is reported below.
		if (BWindow* window = _Window())
			(void)SetTarget(window);
	}
	// The fields go into a copy, so the message kept by the item does not gain them again each
	// time it is chosen.
	BMessage copy(*message);
	if (copy.AddInt64("when", system_time()) != B_OK || copy.AddPointer("source", this) != B_OK ||
	    copy.AddInt32("index", fMenu != NULL ? fMenu->IndexOf(this) : -1) != B_OK)
		return B_NO_MEMORY;
	return BInvoker::Invoke(&copy);
}

void BMenuItem::GetContentSize(float* width, float* height)
{
	uint32 flags = LookFlags();
	BPoint size =
	    ControlPainter::Default().MenuItemSize(fMenu, Label(), ShortcutText().c_str(), flags);
	*width = size.x;
	*height = size.y;
}

void BMenuItem::Draw()
{
	ControlPainter::Default().DrawMenuItem(fMenu, fFrame, Label(), ShortcutText().c_str(),
	                                       LookFlags());
}

// Ctrl stands for the command key, which every shortcut holds.
std::string BMenuItem::ShortcutText() const
{
	if (fShortcut == 0 || fSubmenu != NULL)
		return std::string();
	std::string text = "Ctrl+";
	if ((fModifiers & B_OPTION_KEY) != 0)
		text += "Alt+";
	if ((fModifiers & B_SHIFT_KEY) != 0)
		text += "Shift+";
	// The cast matters because toupper is undefined for negative values, which a plain char can
	// hold. 'q' with the shift key gives "Ctrl+Shift+Q".
	text += (char)std::toupper((unsigned char)fShortcut);
	return text;
}

uint32 BMenuItem::LookFlags() const
{
	uint32 flags = 0;
	// In a row the item gets the bar flag and not the submenu flag, even when it is the title of a
	// submenu.
	if (fMenu != NULL && fMenu->Layout() == B_ITEMS_IN_ROW)
		flags |= ControlPainter::kInBar;
	else if (fSubmenu != NULL)
		flags |= ControlPainter::kSubmenu;
	if (!IsEnabled())
		flags |= ControlPainter::kDisabled;
	if (IsSelected())
		flags |= ControlPainter::kSelected;
	if (fMarked)
		flags |= ControlPainter::kMarked;
	return flags;
}

BWindow* BMenuItem::_Window() const
{
	BMenuBar* bar = fMenu != NULL ? fMenu->_Bar() : NULL;
	// Without a bar at the top, the item's own menu may still be a view in a window, so that one
	// is asked.
	BView* view = bar != NULL ? static_cast<BView*>(bar) : fMenu;
	return view != NULL ? view->Window() : NULL;
}

void BMenuItem::_Changed(bool sizeChanged)
{
	if (fMenu != NULL)
		fMenu->_ItemChanged(this, sizeChanged);
}
