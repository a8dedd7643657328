// The SDL backend's pop-up menus: the pointer grab the newest shown one
// holds, the events SDL reports of the pointer meanwhile, and the keyboard,
// which a pop-up may be handed but gives back, without ever becoming the
// active window. All on the display thread.

#include "SdlBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <Log.h>

#include "SdlWindow.h"
#include "X11PointerGrab.h"

namespace display {

// While a pop-up's grab holds the pointer, its events come from the grab;
// what SDL reports of the pointer then is what the grab's start and end
// made of it (crossings, clamped to a window), not the user's doing.
bool SdlBackend::_PointerEventOfTheGrab(const SDL_Event& event) const
{
	if (fPointerGrab == nullptr || !fPointerGrab->IsHolding())
		return false;
	switch (event.type) {
		case SDL_MOUSEMOTION:
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		case SDL_MOUSEWHEEL:
			return true;
		case SDL_WINDOWEVENT:
			return event.window.event == SDL_WINDOWEVENT_ENTER ||
			       event.window.event == SDL_WINDOWEVENT_LEAVE;
		default:
			return false;
	}
}

void SdlBackend::_HandleWindowEvent(SdlWindow& window, const SDL_WindowEvent& event)
{
	if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && _FocusWentToPopupOf(window))
		return;
	window.HandleWindowEvent(event);
}

// X11 without a window manager gives the keyboard to each window SDL maps,
// a pop-up too; its parent stays the active window all the same.
bool SdlBackend::_FocusWentToPopupOf(const SdlWindow& window)
{
	SdlWindow* focus = _WindowForSdlId(SDL_GetWindowID(SDL_GetKeyboardFocus()));
	if (focus == nullptr || focus->Kind() != WindowKind::kPopupMenu)
		return false;
	return _Find(focus->TransientFor()) == &window;
}

void SdlBackend::_ShowWindow(SdlWindow& window)
{
	if (window.Show())
		_Mapped(window);
}

// The grab comes before the pixels: a pop-up that shows its items takes
// the clicks made on them.
void SdlBackend::_Mapped(SdlWindow& window)
{
	if (window.Kind() == WindowKind::kPopupMenu)
		_UpdateGrab();
	window.PaintMapped();
}

void SdlBackend::_HideWindow(SdlWindow& window)
{
	if (window.Kind() == WindowKind::kPopupMenu)
		_ReturnKeyboard(window);
	window.Hide();
	if (window.Kind() == WindowKind::kPopupMenu)
		_UpdateGrab();
}

void SdlBackend::_DestroyWindow(WindowId id)
{
	SdlWindow* window = _Find(id);
	if (window == nullptr)
		return;
	if (window->IsShown())
		_HideWindow(*window);
	fWindows.erase(id);
}

// A pop-up that took the keyboard gives it back to its parent.
void SdlBackend::_ReturnKeyboard(const SdlWindow& popup)
{
	SdlWindow* parent = _Find(popup.TransientFor());
	if (parent == nullptr || SDL_GetKeyboardFocus() != popup.Handle())
		return;
	if (SDL_SetWindowInputFocus(parent->Handle()) != 0)
		log_error("display: cannot give the keyboard back after a menu: %s", SDL_GetError());
}

// While pop-ups are shown the newest holds the pointer grab.
void SdlBackend::_UpdateGrab()
{
	WindowId newest = 0;
	for (const auto& [id, window] : fWindows) {
		if (window->Kind() == WindowKind::kPopupMenu && window->IsShown())
			newest = id;
	}
	if (newest == fGrabWindow)
		return;
	fGrabWindow = newest;
	if (newest == 0) {
		if (fPointerGrab != nullptr)
			fPointerGrab->Release();
		return;
	}
	X11PointerGrab* grab = _PointerGrab();
	SdlWindow* popup = _Find(newest);
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (grab == nullptr || !SDL_GetWindowWMInfo(popup->Handle(), &info) ||
	    info.subsystem != SDL_SYSWM_X11) {
		// Elsewhere a click outside the application closes no menu; losing
		// the activation still does.
		return;
	}
	grab->Grab(info.info.x11.window, popup->Sink());
}

// Opened when the first pop-up is shown on X11.
X11PointerGrab* SdlBackend::_PointerGrab()
{
	if (fPointerGrab == nullptr && fOnX11 && !fPointerGrabFailed) {
		std::string error;
		fPointerGrab = X11PointerGrab::Open(&error);
		fPointerGrabFailed = fPointerGrab == nullptr;
		if (fPointerGrabFailed)
			log_error("display: menus cannot grab the pointer: %s", error.c_str());
	}
	return fPointerGrab.get();
}

}  // namespace display
