#ifndef _MENU_POPUP_H
#define _MENU_POPUP_H

// One open menu on the desktop: a pop-up display window (no border, above
// every window, transient for the window the menu opened from) and the
// menu's picture in it.
//
// A pop-up is not a looper. Its menu is drawn by a renderer of the pop-up's
// own, into a surface of its own, in the owner window's thread; its display
// events are posted to the owner window's queue marked with the pop-up's
// serial number ("be:popup"), where the menu tracker reads them. A change
// to the menu posts one kMsgRenderPopup to the owner, so the pop-up is
// redrawn once, after the event that changed it.
//
// Lifetime: made by the MenuTracker when it opens a menu, deleted when it
// closes it; the display window goes with it, and no event of it arrives
// after that (one still queued names a serial no pop-up has any more).
// Thread: the owner window's, with it locked; DisplayEvent runs on the
// display's thread and only posts.

#include <memory>

#include <DisplayBackend.h>
#include <Rect.h>

#include "DamageList.h"

class BMenu;
class BWindow;

namespace BPrivate {

class WindowRenderer;

// Asks the owner window to draw a pop-up; carries the pop-up's serial.
constexpr uint32 kMsgRenderPopup = '_mRP';

class MenuPopup final : public display::EventSink
{
public:
	// Shows menu at frame (screen coordinates) above owner, whose display
	// window is ownerId; the menu is moved to 0, 0 and sized to the frame.
	MenuPopup(BWindow* owner, display::WindowId ownerId, BMenu* menu, BRect frame);
	~MenuPopup();

	MenuPopup(const MenuPopup&) = delete;
	MenuPopup& operator=(const MenuPopup&) = delete;

	// B_ERROR when the display refused the window.
	status_t InitCheck() const { return fId != 0 ? B_OK : B_ERROR; }
	int32 Serial() const { return fSerial; }
	display::WindowId Id() const { return fId; }
	BMenu* Menu() const { return fMenu; }
	// In screen coordinates.
	BRect Frame() const { return fFrame; }
	void SetFrame(BRect frame);

	// rect in the menu's coordinates.
	void Invalidate(BRect rect);
	void InvalidateAll();
	// Draws what is invalid and presents it.
	void Render();

	void DisplayEvent(BMessage* event) override;

	// The serial of the pop-up whose event message is; false for an event
	// of a window.
	static bool SerialOf(const BMessage* message, int32* serial);

private:
	void _Place(BRect frame);

	BWindow* fOwner;
	BMenu* fMenu;
	const int32 fSerial;
	display::Backend* fBackend;
	display::WindowId fId;
	BRect fFrame;
	std::unique_ptr<WindowRenderer> fRenderer;
	DamageList fInvalid;
	bool fRenderPosted;
};

}  // namespace BPrivate

#endif  // _MENU_POPUP_H
