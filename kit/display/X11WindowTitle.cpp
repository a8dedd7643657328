#include "X11WindowTitle.h"

#include <algorithm>
#include <climits>

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <Errors.h>

namespace display {

status_t set_x11_window_title(SDL_Window* window, const std::string& title)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
		return B_UNSUPPORTED;
	Display* display = info.info.x11.display;
	Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
	Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
	const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
	// A title longer than any X request can hold fails there, reported
	// by the backend's error handler, and the window keeps its old one.
	int length = static_cast<int>(std::min<size_t>(title.size(), INT_MAX));
	for (Atom name : {netName, static_cast<Atom>(XA_WM_NAME)}) {
		XChangeProperty(display, info.info.x11.window, name, utf8, 8, PropModeReplace, bytes,
		                length);
	}
	XFlush(display);
	return B_OK;
}

}  // namespace display
