// A window's menus: the tracker of an open menu sees the window's input
// first, F10 opens the key menu bar, and the key menu bar's shortcuts work
// anywhere in the window.

#include <Window.h>

#include <MenuBar.h>
#include <Message.h>

#include "MenuTracker.h"

namespace {

constexpr uint32 kChordKeys = B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_COMMAND_KEY;

bool is_menu_key(BMessage* message, const char* bytes, uint32 modifiers)
{
	int32 key = 0;
	return bytes[0] == B_FUNCTION_KEY && bytes[1] == '\0' && (modifiers & kChordKeys) == 0 &&
	       message->FindInt32("key", &key) == B_OK && key == B_F10_KEY;
}

}  // namespace

// Events of a pop-up whose menu has closed are dropped: their points are
// not this window's.
bool BWindow::_FilterForMenus(BMessage* message)
{
	if (fMenuTracker != NULL)
		return fMenuTracker->FilterEvent(message);
	return BPrivate::MenuTracker::IsPopupEvent(message);
}

bool BWindow::_HandleMenuKeys(BMessage* message, const char* bytes)
{
	int32 modifiers = 0;
	if (message->FindInt32("modifiers", &modifiers) != B_OK)
		modifiers = 0;
	if (fKeyMenuBar == NULL || fKeyMenuBar->IsHidden())
		return false;
	if (is_menu_key(message, bytes, (uint32)modifiers)) {
		fKeyMenuBar->StartMenuBar(0, true, true);
		return true;
	}
	return BPrivate::MenuTracker::InvokeShortcut(fKeyMenuBar, bytes, (uint32)modifiers);
}

void BWindow::_CancelMenus()
{
	if (fMenuTracker != NULL)
		fMenuTracker->Cancel();
}
