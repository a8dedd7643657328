#ifndef _X_DESKTOP_H
#define _X_DESKTOP_H

// A private desktop for one test: an Xvfb server, the process's environment
// pointed at it (DISPLAY, no WAYLAND_DISPLAY, SDL's x11 driver) so that the
// SDL backend opened next shows its windows there, and a test client on it.
// Close every SDL backend before the desktop goes.
//
// Thread: one owner thread.

#include <memory>
#include <string>

#include "XClient.h"
#include "XvfbServer.h"

class XDesktop
{
public:
	XDesktop();

	// B_OK once the server runs and the client is connected.
	status_t InitCheck() const { return fStatus; }
	const std::string& Error() const { return fError; }

	XvfbServer& Server() { return fServer; }
	XClient& Client() { return *fClient; }

private:
	XvfbServer fServer;
	std::unique_ptr<XClient> fClient;
	status_t fStatus;
	std::string fError;
};

#endif  // _X_DESKTOP_H
