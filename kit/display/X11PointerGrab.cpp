#include "X11PointerGrab.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <AppDefs.h>
#include <DisplayBackend.h>
#include <InterfaceDefs.h>
#include <Log.h>

#include "EventMessages.h"

namespace display {

namespace {

// How soon a grab that X refused (a button still held for another window)
// is tried again.
constexpr int kRetryMilliseconds = 15;
// Grab and Release wait this long at most for the grab's thread.
constexpr auto kApplyTimeout = std::chrono::seconds(2);
constexpr long kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

uint32 buttons_of(unsigned int state)
{
	uint32 buttons = 0;
	if ((state & Button1Mask) != 0)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if ((state & Button3Mask) != 0)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	if ((state & Button2Mask) != 0)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	return buttons;
}

// X numbers the middle button 2 and the right one 3; the wheel's are not
// clicks.
uint32 button_of(unsigned int button)
{
	switch (button) {
		case Button1:
			return B_PRIMARY_MOUSE_BUTTON;
		case Button2:
			return B_TERTIARY_MOUSE_BUTTON;
		case Button3:
			return B_SECONDARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}

// Ctrl counts as the command key too, as for SDL's keys.
uint32 modifiers_of(unsigned int state)
{
	uint32 modifiers = 0;
	if ((state & ShiftMask) != 0)
		modifiers |= B_SHIFT_KEY;
	if ((state & ControlMask) != 0)
		modifiers |= B_COMMAND_KEY | B_CONTROL_KEY;
	if ((state & Mod1Mask) != 0)
		modifiers |= B_OPTION_KEY;
	return modifiers;
}

}  // namespace

std::unique_ptr<X11PointerGrab> X11PointerGrab::Open(std::string* error)
{
	Display* display = XOpenDisplay(nullptr);
	if (display == nullptr) {
		*error = "cannot open the X display";
		return nullptr;
	}
	int wake[2];
	if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
		*error = std::string("cannot make a pipe: ") + strerror(errno);
		XCloseDisplay(display);
		return nullptr;
	}
	return std::unique_ptr<X11PointerGrab>(new X11PointerGrab(display, wake[0], wake[1]));
}

X11PointerGrab::X11PointerGrab(Display* display, int wakeRead, int wakeWrite)
    : fDisplay(display),
      fWakeRead(wakeRead),
      fWakeWrite(wakeWrite),
      fWanted(0),
      fSink(nullptr),
      fQuitting(false),
      fRequests(0),
      fApplied(0),
      fHeld(0),
      fHolding(false)
{
	fThread = std::thread([this] { _Loop(); });
}

X11PointerGrab::~X11PointerGrab()
{
	{
		std::lock_guard<std::mutex> hold(fLock);
		fQuitting = true;
		fSink = nullptr;
	}
	_Wake();
	fThread.join();
	XCloseDisplay(fDisplay);
	close(fWakeRead);
	close(fWakeWrite);
}

void X11PointerGrab::Grab(unsigned long window, EventSink* sink)
{
	_Request(window, sink);
}

void X11PointerGrab::Release()
{
	_Request(0, nullptr);
}

// Waits until the grab's thread has acted on the request, so the window
// outlives every X call made for it.
void X11PointerGrab::_Request(unsigned long window, EventSink* sink)
{
	std::unique_lock<std::mutex> hold(fLock);
	fWanted = window;
	fSink = sink;
	uint64 request = ++fRequests;
	hold.unlock();
	_Wake();
	hold.lock();
	if (!fApplyDone.wait_for(hold, kApplyTimeout, [&] { return fApplied >= request; }))
		log_error("display: the pointer grab did not answer");
}

void X11PointerGrab::_Wake()
{
	char byte = 0;
	if (write(fWakeWrite, &byte, 1) < 0 && errno != EAGAIN)
		log_error("display: cannot wake the pointer grab: %s", strerror(errno));
}

void X11PointerGrab::_Loop()
{
	pollfd waits[2] = {{ConnectionNumber(fDisplay), POLLIN, 0}, {fWakeRead, POLLIN, 0}};
	for (;;) {
		uint64 requests = 0;
		{
			std::lock_guard<std::mutex> hold(fLock);
			if (fQuitting)
				break;
			requests = fRequests;
		}
		bool pending = _Apply();
		{
			std::lock_guard<std::mutex> hold(fLock);
			fApplied = requests;
		}
		fApplyDone.notify_all();
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			_Deliver(event);
		}
		poll(waits, 2, pending ? kRetryMilliseconds : -1);
		char drained[64];
		while (read(fWakeRead, drained, sizeof(drained)) > 0) {
		}
	}
	if (fHeld != 0) {
		XUngrabPointer(fDisplay, CurrentTime);
		XFlush(fDisplay);
	}
}

// Takes or gives up the grab as wanted; true while a grab is wanted that X
// has refused so far.
bool X11PointerGrab::_Apply()
{
	unsigned long wanted = 0;
	{
		std::lock_guard<std::mutex> hold(fLock);
		wanted = fWanted;
	}
	if (wanted == fHeld)
		return false;
	if (wanted == 0) {
		XUngrabPointer(fDisplay, CurrentTime);
		XSync(fDisplay, False);
		fHeld = 0;
		fHolding = false;
		return false;
	}
	int status = XGrabPointer(fDisplay, wanted, False, kPointerEvents, GrabModeAsync, GrabModeAsync,
	                          None, None, CurrentTime);
	if (status != GrabSuccess)
		return true;
	fHeld = wanted;
	fHolding = true;
	return false;
}

// With owner_events False every pointer event comes relative to the grab
// window, wherever the pointer is.
void X11PointerGrab::_Deliver(const XEvent& event)
{
	std::unique_ptr<BMessage> message;
	if (event.type == ButtonPress || event.type == ButtonRelease) {
		const XButtonEvent& button = event.xbutton;
		uint32 pressed = button_of(button.button);
		if (pressed == 0)
			return;
		bool down = event.type == ButtonPress;
		uint32 buttons =
		    down ? buttons_of(button.state) | pressed : buttons_of(button.state) & ~pressed;
		message = make_mouse_message(down ? B_MOUSE_DOWN : B_MOUSE_UP, BPoint(button.x, button.y),
		                             buttons, modifiers_of(button.state));
	} else if (event.type == MotionNotify) {
		const XMotionEvent& motion = event.xmotion;
		message = make_mouse_message(B_MOUSE_MOVED, BPoint(motion.x, motion.y),
		                             buttons_of(motion.state), modifiers_of(motion.state));
	} else {
		return;
	}
	std::lock_guard<std::mutex> hold(fLock);
	if (fSink == nullptr || event.xany.window != fHeld)
		return;
	if (message == nullptr)
		log_error("display: out of memory, a menu's pointer event is lost");
	else
		fSink->DisplayEvent(message.release());
}

}  // namespace display
