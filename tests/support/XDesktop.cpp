#include "XDesktop.h"

#include <cstdlib>

XDesktop::XDesktop() : fStatus(B_NO_INIT)
{
	if (fServer.InitCheck() != B_OK) {
		fStatus = fServer.InitCheck();
		fError = fServer.Error();
		return;
	}
	setenv("DISPLAY", fServer.DisplayName().c_str(), 1);
	unsetenv("WAYLAND_DISPLAY");
	setenv("SDL_VIDEODRIVER", "x11", 1);
	// Before the code under test makes its first X call, so that Xlib's
	// thread support is on for both.
	fClient = std::make_unique<XClient>(fServer.DisplayName());
	fStatus = fClient->InitCheck();
	if (fStatus != B_OK)
		fError = "cannot connect to " + fServer.DisplayName();
}
