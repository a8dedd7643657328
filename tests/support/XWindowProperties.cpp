/*
 * Reads two properties that a window's owner publishes on it, through the caller's own connection.
 * Both functions intern the atoms, ask the server for the property with the type they expect, copy
 * the value out and free Xlib's buffer. A property that is missing or of another type comes back
 * with a count of zero, which gives -1 or an empty title.
 */
#include "XWindowProperties.h"

#include <X11/Xatom.h>

pid_t WindowPid(Display* display, Window window)
{
	Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	pid_t pid = -1;
	if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
	                       &count, &after, &data) == Success &&
	    data != nullptr && count == 1)
		pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
	// Xlib can hand back a buffer even when it holds no items, so it is freed whatever the checks
	// above decided.
	if (data != nullptr)
		XFree(data);
	return pid;
}

std::string WindowTitle(Display* display, Window window)
{
	Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
	Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	std::string title;
	// The length counts 32-bit units: room for titles of megabytes.
	if (XGetWindowProperty(display, window, netName, 0, 1 << 20, False, utf8, &type, &format,
	                       &count, &after, &data) == Success &&
	    data != nullptr)
		title.assign(reinterpret_cast<char*>(data), count);
	if (data != nullptr)
		XFree(data);
	return title;
}
