// The SDL backend's keyboard focus where SDL 2 loses track of it on X11,
// on the display thread.
//
// SDL takes a window for focused only on a FocusIn it trusts, and ignores
// those of detail NotifyPointer. Without a window manager the X focus
// reverts to PointerRoot when a window focused with RevertToPointerRoot
// closes (as a desktop tool or a test may focus it); X then sends the keys
// to the window under the pointer and says so only with NotifyPointer.
// SDL, holding no focus, posts those keys and their text for window 0, and
// every one of them would be dropped.

#include "SdlBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <Log.h>

#include "SdlWindow.h"

namespace display {

namespace {

// The X window a key event of X was sent to, 0 for any other event.
unsigned long x_key_window(const SDL_SysWMmsg& message, bool* press)
{
#if defined(SDL_VIDEO_DRIVER_X11)
	const XEvent& event = message.msg.x11.event;
	*press = event.type == KeyPress;
	if (message.subsystem == SDL_SYSWM_X11 && (event.type == KeyPress || event.type == KeyRelease))
		return event.xkey.window;
#else
	(void)message;
	(void)press;
#endif
	return 0;
}

bool x_info_of(SDL_Window* window, SDL_SysWMinfo* info)
{
	SDL_VERSION(&info->version);
	return SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

// Whether X sends keys to the window under the pointer: no client has
// chosen a window for them, so taking them hides no one's choice.
bool x_focus_follows_pointer(Display* display)
{
#if defined(SDL_VIDEO_DRIVER_X11)
	::Window focus = None;
	int revertTo = 0;
	XGetInputFocus(display, &focus, &revertTo);
	return focus == PointerRoot;
#else
	(void)display;
	return false;
#endif
}

}  // namespace

// SDL hands over each X event before the events it makes of it, and a key
// event of SDL for window 0 is one SDL made while it held no focus: it
// belongs to the window this X event went to. SDL reads ahead, so its focus
// now may already be another's. While X still sends keys where the pointer
// is, that window takes the focus too, so that SDL follows and the keys
// after it and an input method's text find it as well; a focus that a
// client chose since (SDL has not read of it yet) is left alone.
void SdlBackend::_FollowKeys(const SDL_SysWMmsg& message)
{
	bool press = false;
	unsigned long xWindow = x_key_window(message, &press);
	if (xWindow == 0)
		return;
	fKeyWindow = 0;
	for (auto& [id, window] : fWindows) {
		SDL_SysWMinfo info;
		if (!x_info_of(window->Handle(), &info) || info.info.x11.window != xWindow)
			continue;
		fKeyWindow = window->SdlId();
		if (press && SDL_GetKeyboardFocus() == nullptr &&
		    x_focus_follows_pointer(info.info.x11.display) &&
		    SDL_SetWindowInputFocus(window->Handle()) != 0)
			log_error("display: cannot give the keyboard to a window it types into: %s",
			          SDL_GetError());
		return;
	}
}

// The window a key or text event of SDL is for: for window 0, the one X
// sent the last key to.
SdlWindow* SdlBackend::_KeyWindowForSdlId(uint32 sdlId)
{
	return _WindowForSdlId(sdlId != 0 ? sdlId : fKeyWindow);
}

}  // namespace display
