// The menu tracker: starting and stopping, opening and closing the menus
// of the levels, where their pop-ups go, and choosing an item.

#include "MenuTracker.h"

#include <ControlPainter.h>
#include <Log.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Screen.h>
#include <Window.h>

#include <cctype>

#include "MenuPopup.h"

namespace BPrivate {

MenuTracker::MenuTracker(BMenuBar* bar)
    : fBar(bar), fWindow(NULL), fOpening(NULL), fClosing(NULL), fSticky(false), fByKeyboard(false)
{
}

MenuTracker::~MenuTracker()
{
	Cancel();
}

void MenuTracker::Start(int32 index, bool sticky, bool showMenu, bool byKeyboard)
{
	BWindow* window = fBar->Window();
	// The keyboard passes over a disabled title; a click on one does nothing.
	if (!_Selectable(fBar->ItemAt(index)))
		index = byKeyboard ? _NextSelectable(fBar, index, 1) : -1;
	if (window == NULL || fBar->IsHidden() || index < 0)
		return;
	if (!IsTracking()) {
		fWindow = window;
		fWindow->_SetMenuTracker(this);
		fLevels.push_back(Level{fBar, nullptr});
		// The hook may change the menus before any of them shows.
		fWindow->MenusBeginning();
		if (!IsTracking())
			return;
	}
	fSticky = sticky;
	fByKeyboard = byKeyboard;
	_SelectInBar(index, showMenu);
}

void MenuTracker::Cancel()
{
	if (!IsTracking())
		return;
	_CloseFrom(1);
	fBar->_Select(-1);
	fLevels.clear();
	BWindow* window = fWindow;
	fWindow = NULL;
	window->_SetMenuTracker(NULL);
	if (window->_InWindowThread())
		window->MenusEnded();
}

void MenuTracker::_SelectInBar(int32 index, bool open)
{
	if (!_Selectable(fBar->ItemAt(index)))
		return;
	_CloseFrom(1);
	fBar->_Select(index);
	if (open)
		_OpenSubmenu(0);
}

// Opens the menu of level's highlighted item as the next level, through
// the menu's own Show(), which a subclass may override.
void MenuTracker::_OpenSubmenu(size_t level)
{
	BMenu* parent = fLevels[level].menu;
	BMenuItem* item = parent->ItemAt(parent->_Selected());
	if (!_Selectable(item) || item->Submenu() == NULL)
		return;
	_CloseFrom(level + 1);
	BMenu* menu = item->Submenu();
	fLevels.push_back(Level{menu, nullptr});
	fOpening = menu;
	menu->Show();
	fOpening = NULL;
	if (!IsTracking() || fLevels.back().menu != menu)
		return;
	if (fLevels.back().popup == nullptr) {
		// Show() did not open it (an override that skipped it, or a
		// display that refused the pop-up).
		fLevels.pop_back();
		return;
	}
	if (fByKeyboard)
		menu->_Select(_NextSelectable(menu, -1, 1));
}

void MenuTracker::ShowMenu(BMenu* menu)
{
	if (menu != fOpening || fLevels.size() < 2 || fLevels.back().menu != menu ||
	    fLevels.back().popup != nullptr)
		return;
	menu->_Select(-1);
	BRect frame = _PopupFrame(fLevels.size() - 2, menu);
	auto popup = std::make_unique<MenuPopup>(fWindow, fWindow->_DisplayId(), menu, frame);
	if (popup->InitCheck() != B_OK) {
		log_error("menu \"%s\" could not open", menu->Name());
		return;
	}
	menu->fPopup = popup.get();
	menu->fTracker = this;
	fLevels.back().popup = std::move(popup);
}

void MenuTracker::HideMenu(BMenu* menu)
{
	int32 level = _LevelOf(menu);
	if (menu != fClosing && level > 0)
		_CloseFrom(level);
}

// Closes the levels from level on, deepest first, each through its menu's
// Hide().
void MenuTracker::_CloseFrom(size_t level)
{
	while (fLevels.size() > level && fLevels.size() > 1) {
		BMenu* menu = fLevels.back().menu;
		fClosing = menu;
		menu->Hide();
		fClosing = NULL;
		// Hide() may have closed more than its own level.
		if (fLevels.size() > level && fLevels.back().menu == menu)
			_Drop();
	}
}

// Forgets the deepest level: its pop-up goes, and its menu is a view of
// no window again.
void MenuTracker::_Drop()
{
	Level& deepest = fLevels.back();
	deepest.menu->fPopup = NULL;
	deepest.menu->fTracker = NULL;
	deepest.menu->fSelected = -1;
	fLevels.pop_back();
}

int32 MenuTracker::_LevelOf(const BMenu* menu) const
{
	for (size_t i = 0; i < fLevels.size(); i++) {
		if (fLevels[i].menu == menu)
			return (int32)i;
	}
	return -1;
}

void MenuTracker::MenuResized(BMenu* menu)
{
	int32 level = _LevelOf(menu);
	if (level > 0 && fLevels[level].popup != nullptr)
		fLevels[level].popup->SetFrame(_PopupFrame(level - 1, menu));
}

void MenuTracker::ItemRemoved(BMenu* menu, BMenuItem* item)
{
	int32 submenuLevel = item->Submenu() != NULL ? _LevelOf(item->Submenu()) : -1;
	if (_LevelOf(menu) >= 0 && submenuLevel > 0)
		_CloseFrom(submenuLevel);
}

// The deeper levels close as usual; the deleted menu's own Hide() is not
// called, and the rest closes with it.
void MenuTracker::MenuDeleted(BMenu* menu)
{
	int32 level = _LevelOf(menu);
	if (level <= 0)
		return;
	_CloseFrom(level + 1);
	_Drop();
	Cancel();
}

// Below a title of a bar, to the right of an item of a pop-up.
BRect MenuTracker::_PopupFrame(size_t parentLevel, BMenu* menu) const
{
	float width = 0, height = 0;
	menu->GetPreferredSize(&width, &height);
	BRect parent = _ScreenFrameOf(parentLevel);
	BRect title = menu->Superitem()->Frame();
	bool below = fLevels[parentLevel].menu->Layout() == B_ITEMS_IN_ROW;
	BPoint origin = below
	                    ? BPoint(parent.left + title.left, parent.bottom + 1)
	                    : BPoint(parent.right + 1, parent.top + title.top -
	                                                   ControlPainter::Default().MenuFrameInset());
	return _KeptOnScreen(BRect(origin, origin + BPoint(width, height)), parent, below);
}

// A pop-up that would leave the screen moves back onto it: one below a
// title slides left, one beside an item opens on the other side.
BRect MenuTracker::_KeptOnScreen(BRect frame, BRect parent, bool below) const
{
	BRect screen = BScreen(fWindow).Frame();
	if (!screen.IsValid())
		return frame;
	if (frame.right > screen.right) {
		if (below)
			frame.OffsetBy(screen.right - frame.right, 0);
		else
			frame.OffsetTo(parent.left - frame.Width() - 1, frame.top);
	}
	if (frame.left < screen.left)
		frame.OffsetBy(screen.left - frame.left, 0);
	if (frame.bottom > screen.bottom)
		frame.OffsetBy(0, std::max(screen.top - frame.top, screen.bottom - frame.bottom));
	return frame;
}

BRect MenuTracker::_ScreenFrameOf(size_t level) const
{
	if (level == 0)
		return fBar->ConvertToScreen(fBar->Bounds());
	return fLevels[level].popup != nullptr ? fLevels[level].popup->Frame() : BRect();
}

MenuPopup* MenuTracker::_PopupWithSerial(int32 serial) const
{
	for (const Level& level : fLevels) {
		if (level.popup != nullptr && level.popup->Serial() == serial)
			return level.popup.get();
	}
	return NULL;
}

// The menus close first, so the item's handler runs with none open; once
// it has run, nothing here is touched again (it may have quit the window).
void MenuTracker::_Choose(BMenuItem* item)
{
	bool carriesMessage = item->Message() != NULL;
	std::string label = item->Label();
	Cancel();
	status_t status = item->Invoke();
	if (status != B_OK && carriesMessage)
		log_error("menu item \"%s\" could not deliver its message: %s", label.c_str(),
		          strerror_status(status));
}

bool MenuTracker::IsPopupEvent(const BMessage* message)
{
	int32 serial = 0;
	return MenuPopup::SerialOf(message, &serial);
}

bool MenuTracker::_Selectable(const BMenuItem* item)
{
	return item != NULL && item->IsEnabled();
}

// The next selectable item from index from (-1: none yet) in the direction
// of step, wrapping around; -1 when the menu has none.
int32 MenuTracker::_NextSelectable(const BMenu* menu, int32 from, int32 step)
{
	int32 count = menu->CountItems();
	int32 start = from >= 0 ? from : (step > 0 ? -1 : count);
	for (int32 i = 1; i <= count; i++) {
		int32 index = ((start + step * i) % count + count) % count;
		if (_Selectable(menu->ItemAt(index)))
			return index;
	}
	return -1;
}

bool MenuTracker::InvokeShortcut(BMenuBar* bar, const char* bytes, uint32 modifiers)
{
	const uint32 kShortcutKeys = B_COMMAND_KEY | B_SHIFT_KEY | B_OPTION_KEY;
	if (bar == NULL || bytes[0] == '\0' || bytes[1] != '\0' || (modifiers & B_COMMAND_KEY) == 0)
		return false;
	char key = (char)std::tolower((unsigned char)bytes[0]);
	BMenuItem* item = _FindShortcut(bar, key, modifiers & kShortcutKeys);
	if (item == NULL)
		return false;
	bool carriesMessage = item->Message() != NULL;
	status_t status = item->Invoke();
	if (status != B_OK && carriesMessage)
		log_error("menu shortcut could not deliver its message: %s", strerror_status(status));
	return true;
}

BMenuItem* MenuTracker::_FindShortcut(const BMenu* menu, char key, uint32 modifiers)
{
	const uint32 kShortcutKeys = B_COMMAND_KEY | B_SHIFT_KEY | B_OPTION_KEY;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		if (!_Selectable(item))
			continue;
		if (item->Submenu() != NULL) {
			if (BMenuItem* found = _FindShortcut(item->Submenu(), key, modifiers))
				return found;
			continue;
		}
		uint32 wanted = 0;
		char shortcut = item->Shortcut(&wanted);
		if (shortcut != 0 && std::tolower((unsigned char)shortcut) == key &&
		    (wanted & kShortcutKeys) == modifiers)
			return item;
	}
	return NULL;
}

}  // namespace BPrivate
