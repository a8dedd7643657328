#ifndef X_WINDOW_PROPERTIES_H
#define X_WINDOW_PROPERTIES_H

// What a window tells the desktop about itself, read straight from the X
// server, for test clients that hold their own connection.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

// The process that made window (_NET_WM_PID), or -1.
pid_t WindowPid(Display* display, Window window);
// The window's UTF-8 title (_NET_WM_NAME), whole however long, or "".
std::string WindowTitle(Display* display, Window window);

#endif  // X_WINDOW_PROPERTIES_H
