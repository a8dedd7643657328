// The menu tracker's input: the window's and the pop-ups' mouse and keys
// while menus are open.

#include "MenuTracker.h"

#include <AppDefs.h>
#include <DisplayBackend.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include "MenuPopup.h"

namespace BPrivate {

bool MenuTracker::FilterEvent(BMessage* message)
{
	int32 serial = 0;
	bool fromPopup = MenuPopup::SerialOf(message, &serial);
	MenuPopup* popup = fromPopup ? _PopupWithSerial(serial) : NULL;
	if (fromPopup && popup == NULL)
		return true;
	bool active = true;
	switch (message->what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED:
			_MouseEvent(message, popup);
			return true;
		case B_KEY_DOWN:
			_KeyDown(message);
			return true;
		case B_KEY_UP:
		case B_MOUSE_WHEEL_CHANGED:
			return true;
		case kMsgRenderPopup:
			popup->Render();
			return true;
		case display::kMsgExposed:
			if (popup != NULL)
				popup->InvalidateAll();
			return fromPopup;
		case B_WINDOW_ACTIVATED:
			if (message->FindBool("active", &active) != B_OK)
				active = false;
			if (!fromPopup && !active)
				Cancel();
			return fromPopup;
		case B_WINDOW_MOVED:
		case B_MINIMIZE:
			// The pop-ups would be left behind where the window was.
			if (!fromPopup)
				Cancel();
			return fromPopup;
		default:
			return fromPopup;
	}
}

void MenuTracker::_MouseEvent(BMessage* message, MenuPopup* popup)
{
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK)
		return;
	BPoint origin = popup != NULL ? popup->Frame().LeftTop() : fWindow->Frame().LeftTop();
	BPoint screen = where + origin;
	if (message->what == B_MOUSE_DOWN)
		_MouseDown(screen);
	else if (message->what == B_MOUSE_UP)
		_MouseUp(screen);
	else
		_MouseMoved(screen);
}

// A press outside the menus closes them; one on the open title closes it
// too; one on another title opens that title's menu.
void MenuTracker::_MouseDown(BPoint where)
{
	fByKeyboard = false;
	Hit hit = _HitTest(where);
	if (hit.level < 0 || (hit.level == 0 && hit.index < 0)) {
		Cancel();
		return;
	}
	if (hit.level == 0) {
		if (hit.index == fBar->_Selected() && fLevels.size() > 1) {
			Cancel();
			return;
		}
		fSticky = false;
		_SelectInBar(hit.index, true);
		return;
	}
	_SelectItem(hit.level, hit.index, true);
}

// A release on an item chooses it. Elsewhere on the menus it leaves them
// open, as a click on a title does; outside them it ends a drag that
// started on a title.
void MenuTracker::_MouseUp(BPoint where)
{
	Hit hit = _HitTest(where);
	BMenuItem* item = hit.level > 0 ? fLevels[hit.level].menu->ItemAt(hit.index) : NULL;
	if (_Selectable(item) && item->Submenu() == NULL) {
		_Choose(item);
		return;
	}
	if (hit.level < 0 && !fSticky) {
		Cancel();
		return;
	}
	fSticky = true;
}

// Moving along the bar while a menu is open opens the neighbour's menu;
// over a pop-up the item under the pointer is highlighted.
void MenuTracker::_MouseMoved(BPoint where)
{
	Hit hit = _HitTest(where);
	if (hit.level == 0) {
		if (hit.index >= 0 && hit.index != fBar->_Selected() && fLevels.size() > 1)
			_SelectInBar(hit.index, true);
		return;
	}
	if (hit.level > 0) {
		fByKeyboard = false;
		_SelectItem(hit.level, hit.index, true);
		return;
	}
	_PointerOutside();
}

// Disabled items and separators are never highlighted; a submenu stays
// open while its own title is highlighted.
void MenuTracker::_SelectItem(size_t level, int32 index, bool openSubmenu)
{
	BMenu* menu = fLevels[level].menu;
	BMenuItem* item = menu->ItemAt(index);
	if (!_Selectable(item))
		index = -1;
	bool keepsOpen =
	    index >= 0 && level + 1 < fLevels.size() && fLevels[level + 1].menu == item->Submenu();
	if (!keepsOpen)
		_CloseFrom(level + 1);
	menu->_Select(index);
	if (openSubmenu && index >= 0 && item->Submenu() != NULL && !keepsOpen)
		_OpenSubmenu(level);
}

// The deepest menu loses its highlight when the pointer leaves the menus.
void MenuTracker::_PointerOutside()
{
	if (fLevels.size() > 1 && !fByKeyboard)
		fLevels.back().menu->_Select(-1);
}

MenuTracker::Hit MenuTracker::_HitTest(BPoint where) const
{
	for (size_t level = fLevels.size(); level-- > 0;) {
		BRect frame = _ScreenFrameOf(level);
		if (!frame.Contains(where))
			continue;
		BPoint local = level == 0 ? fBar->ConvertFromScreen(where) : where - frame.LeftTop();
		return Hit{(int32)level, fLevels[level].menu->_ItemAt(local)};
	}
	return Hit{};
}

void MenuTracker::_KeyDown(BMessage* message)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes[0] == '\0' || bytes[1] != '\0')
		return;
	int32 key = 0;
	if (message->FindInt32("key", &key) != B_OK)
		key = 0;
	switch (bytes[0]) {
		case B_ESCAPE:
			Cancel();
			break;
		case B_FUNCTION_KEY:
			if (key == B_F10_KEY)
				Cancel();
			break;
		case B_UP_ARROW:
			_StepVertically(-1);
			break;
		case B_DOWN_ARROW:
			_StepVertically(1);
			break;
		case B_LEFT_ARROW:
			_StepHorizontally(-1);
			break;
		case B_RIGHT_ARROW:
			_StepHorizontally(1);
			break;
		case B_ENTER:
		case B_SPACE:
			_ChooseSelected();
			break;
		default:
			break;
	}
}

// In an open menu, to the previous or next enabled item; on the bar alone,
// into the highlighted title's menu.
void MenuTracker::_StepVertically(int32 step)
{
	fByKeyboard = true;
	size_t deepest = fLevels.size() - 1;
	BMenu* menu = fLevels[deepest].menu;
	if (deepest == 0) {
		_OpenSubmenu(0);
		BMenu* opened = fLevels.back().menu;
		if (fLevels.size() > 1 && step < 0)
			opened->_Select(_NextSelectable(opened, -1, -1));
		return;
	}
	if (menu->Layout() == B_ITEMS_IN_ROW)
		return;
	int32 next = _NextSelectable(menu, menu->_Selected(), step);
	if (next >= 0)
		_SelectItem(deepest, next, false);
}

// Right opens a highlighted submenu, Left closes the deepest one; beyond
// that both go to the bar's neighbouring menu.
void MenuTracker::_StepHorizontally(int32 step)
{
	fByKeyboard = true;
	size_t deepest = fLevels.size() - 1;
	BMenu* menu = fLevels[deepest].menu;
	if (deepest > 0 && menu->Layout() == B_ITEMS_IN_COLUMN) {
		BMenuItem* item = menu->ItemAt(menu->_Selected());
		if (step > 0 && _Selectable(item) && item->Submenu() != NULL) {
			_OpenSubmenu(deepest);
			return;
		}
		if (step < 0 && deepest > 1) {
			_CloseFrom(deepest);
			return;
		}
	}
	int32 next = _NextSelectable(fBar, fBar->_Selected(), step);
	if (next >= 0 && next != fBar->_Selected())
		_SelectInBar(next, deepest > 0);
}

// Enter or Space: opens a highlighted submenu, or chooses the item.
void MenuTracker::_ChooseSelected()
{
	size_t deepest = fLevels.size() - 1;
	BMenu* menu = fLevels[deepest].menu;
	BMenuItem* item = menu->ItemAt(menu->_Selected());
	if (!_Selectable(item))
		return;
	if (item->Submenu() == NULL) {
		_Choose(item);
		return;
	}
	fByKeyboard = true;
	_OpenSubmenu(deepest);
}

}  // namespace BPrivate
