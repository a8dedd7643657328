/*
 * Puts a window on top of the others over an X connection of its own. Each XSync returns only once
 * the server has handled the requests before it, so a caller need not wait for the window to come
 * or go.
 */
#include "CoveringWindow.h"

#include <X11/Xlib.h>

CoveringWindow::CoveringWindow(const std::string& displayName, int32 x, int32 y, int32 width,
                               int32 height)
    : fDisplay(XOpenDisplay(displayName.c_str()))
{
	if (fDisplay == nullptr)
		return;
	XSetWindowAttributes attributes = {};
	// Without a window manager, the window goes where it is asked to.
	attributes.override_redirect = True;
	attributes.background_pixel = BlackPixel(fDisplay, DefaultScreen(fDisplay));
	fWindow =
	    XCreateWindow(fDisplay, DefaultRootWindow(fDisplay), x, y, static_cast<unsigned>(width),
	                  static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
	                  CWOverrideRedirect | CWBackPixel, &attributes);
	XMapRaised(fDisplay, fWindow);
	XSync(fDisplay, False);
}

CoveringWindow::~CoveringWindow()
{
	// Needs the connection still open; after an earlier Remove, fWindow is 0 and this does
	// nothing.
	Remove();
	if (fDisplay != nullptr)
		XCloseDisplay(fDisplay);
}

void CoveringWindow::Remove()
{
	if (fDisplay == nullptr || fWindow == 0)
		return;
	XDestroyWindow(fDisplay, fWindow);
	XSync(fDisplay, False);
	fWindow = 0;
}
