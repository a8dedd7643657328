/*
 * Plays a second X client that can own the clipboard or ask its owner for text. Callers change the
 * selection state and send requests under fLock; the serving thread takes the same lock to drain
 * the X events, updates that state and signals fChanged. The waiting calls release fLock while
 * they sleep, which lets the thread make their condition true. Connection, window and stop pipe
 * exist before the thread starts and are released only after it has been joined.
 */
#include "XClipboard.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// How long the serving thread sleeps at most: events that another call
// read into Xlib's queue wake no poll.
const int kPollMs = 20;

Atom atom(Display* display, const char* name)
{
	return XInternAtom(display, name, False);
}

}  // namespace

XClipboard::XClipboard(const std::string& displayName)
    : fDisplay(XOpenDisplay(displayName.c_str())), fWindow(0)
{
	// If the display does not open, no pipe is made; if the pipe fails, the display is closed
	// again. Either way fDisplay stays null, which InitCheck() reports and the destructor takes as
	// nothing to release.
	if (fDisplay == nullptr || pipe(fStopPipe) != 0) {
		if (fDisplay != nullptr)
			XCloseDisplay(fDisplay);
		fDisplay = nullptr;
		return;
	}
	fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, 0);
	XFlush(fDisplay);
	fThread = std::thread(&XClipboard::_Serve, this);
}

XClipboard::~XClipboard()
{
	if (fDisplay == nullptr)
		return;
	// The byte wakes the poll in _Serve(), which returns without touching the display again.
	char stop = 1;
	if (write(fStopPipe[1], &stop, 1) == 1)
		fThread.join();
	else
		fThread.detach();
	XDestroyWindow(fDisplay, fWindow);
	XCloseDisplay(fDisplay);
	close(fStopPipe[0]);
	close(fStopPipe[1]);
}

bool XClipboard::Offer(const std::string& bytes)
{
	std::lock_guard<std::mutex> hold(fLock);
	fOffered = bytes;
	Atom clipboard = atom(fDisplay, "CLIPBOARD");
	XSetSelectionOwner(fDisplay, clipboard, fWindow, CurrentTime);
	// Asking the server back confirms the ownership. The lock is still held, so no request is
	// answered with the new bytes before fOwner is settled.
	fOwner = XGetSelectionOwner(fDisplay, clipboard) == fWindow;
	return fOwner;
}

bool XClipboard::AwaitOtherOwner(bigtime_t timeout)
{
	std::unique_lock<std::mutex> hold(fLock);
	// True at once when the clipboard is not owned at the time of the call.
	return fChanged.wait_for(hold, std::chrono::microseconds(timeout), [&] { return !fOwner; });
}

int32 XClipboard::HandedOver()
{
	std::lock_guard<std::mutex> hold(fLock);
	return fHandedOver;
}

bool XClipboard::AwaitHandedOver(int32 before, bigtime_t timeout)
{
	std::unique_lock<std::mutex> hold(fLock);
	return fChanged.wait_for(hold, std::chrono::microseconds(timeout),
	                         [&] { return fHandedOver > before; });
}

std::optional<std::string> XClipboard::Read(bigtime_t timeout)
{
	std::unique_lock<std::mutex> hold(fLock);
	fReadPending = true;
	fReadResult.reset();
	// The owner is asked to store the text in a property of fWindow; its SelectionNotify then lets
	// _HandleEvents() fetch it.
	XConvertSelection(fDisplay, atom(fDisplay, "CLIPBOARD"), atom(fDisplay, "UTF8_STRING"),
	                  atom(fDisplay, "VANTAREL_TEST_CLIPBOARD"), fWindow, CurrentTime);
	XFlush(fDisplay);
	fChanged.wait_for(hold, std::chrono::microseconds(timeout), [&] { return !fReadPending; });
	// After a timeout this makes _HandleEvents() ignore an answer that comes while no read is
	// pending.
	fReadPending = false;
	return fReadResult;
}

void XClipboard::_Serve()
{
	for (;;) {
		pollfd sources[] = {{ConnectionNumber(fDisplay), POLLIN, 0}, {fStopPipe[0], POLLIN, 0}};
		poll(sources, 2, kPollMs);
		if (sources[1].revents != 0)
			return;
		// Taken only after the poll, so callers are not held up while the thread sleeps.
		std::lock_guard<std::mutex> hold(fLock);
		_HandleEvents();
	}
}

void XClipboard::_HandleEvents()
{
	while (XPending(fDisplay) > 0) {
		XEvent event;
		XNextEvent(fDisplay, &event);
		if (event.type == SelectionRequest) {
			_Answer(&event.xselectionrequest);
		} else if (event.type == SelectionClear) {
			fOwner = false;
			fChanged.notify_all();
		} else if (event.type == SelectionNotify && fReadPending) {
			// A property of None is the owner's refusal: the read ends with fReadResult still
			// empty.
			if (event.xselection.property != None) {
				Atom type;
				int format;
				unsigned long count, after;
				unsigned char* data = nullptr;
				// The length counts 32-bit units, so up to 64 MiB are read in one go; True deletes
				// the property once it has been read to its end.
				if (XGetWindowProperty(fDisplay, fWindow, event.xselection.property, 0, 1 << 24,
				                       True, AnyPropertyType, &type, &format, &count, &after,
				                       &data) == Success &&
				    data != nullptr)
					fReadResult = std::string(reinterpret_cast<char*>(data), count);
				if (data != nullptr)
					XFree(data);
			}
			fReadPending = false;
			fChanged.notify_all();
		}
	}
}

void XClipboard::_Answer(const void* requestEvent)
{
	const XSelectionRequestEvent& request =
	    *static_cast<const XSelectionRequestEvent*>(requestEvent);
	Atom targets = atom(fDisplay, "TARGETS");
	Atom utf8 = atom(fDisplay, "UTF8_STRING");
	Atom text = atom(fDisplay, "TEXT");
	// Clients of old may name no property: the target then is the property.
	Atom property = request.property != None ? request.property : request.target;
	XEvent reply = {};
	reply.xselection.type = SelectionNotify;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	reply.xselection.time = request.time;
	// None tells the requestor that it gets nothing; it stays so for an unknown target or when the
	// clipboard is no longer owned.
	reply.xselection.property = None;
	if (fOwner && request.target == targets) {
		Atom offered[] = {targets, utf8, XA_STRING, text};
		XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
		                reinterpret_cast<unsigned char*>(offered), 4);
		reply.xselection.property = property;
	} else if (fOwner &&
	           (request.target == utf8 || request.target == XA_STRING || request.target == text)) {
		// TEXT leaves the encoding to the owner, so the reply names the real type, UTF8_STRING;
		// the other two targets are their own type.
		Atom type = request.target == text ? utf8 : request.target;
		XChangeProperty(fDisplay, request.requestor, property, type, 8, PropModeReplace,
		                reinterpret_cast<const unsigned char*>(fOffered.data()),
		                static_cast<int>(fOffered.size()));
		reply.xselection.property = property;
		// A TARGETS query does not count, so a client that only looks at the formats does not pass
		// for a paste.
		fHandedOver++;
		fChanged.notify_all();
	}
	// Sent after the property is written, because the requestor reads it as soon as this event
	// arrives.
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
	XFlush(fDisplay);
}
