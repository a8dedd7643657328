#ifndef _X11_WINDOW_TITLE_H
#define _X11_WINDOW_TITLE_H

// A window's title set through Xlib on X11: _NET_WM_NAME, which desktops
// read, and WM_NAME for older ones, both as the title's UTF-8 (UTF8_STRING,
// as other toolkits write WM_NAME too). SDL 2.26 converts the title with
// Xutf8TextListToTextProperty, which counts combining marks and joined
// emoji as characters it cannot convert: SDL then sets no _NET_WM_NAME and
// never frees the text libX11 converted.
//
// Thread: the display thread, like every SDL call.

#include <string>

#include <SDL.h>

#include <SupportDefs.h>

namespace display {

// B_UNSUPPORTED when the window is not on X11, where SDL sets the title.
[[nodiscard]] status_t set_x11_window_title(SDL_Window* window, const std::string& title);

}  // namespace display

#endif  // _X11_WINDOW_TITLE_H
