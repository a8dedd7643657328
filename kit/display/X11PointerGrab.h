#ifndef _X11_POINTER_GRAB_H
#define _X11_POINTER_GRAB_H

// The pointer grab that a shown pop-up menu holds on X11: an active grab on
// the pop-up's X window, through an X connection of its own. SDL 2 releases
// its own connection's pointer grab whenever the pointer enters one of its
// windows, so a grab through SDL would not last; this one does. While it is
// held, X reports every pointer event on the screen to this connection,
// relative to the pop-up, and the grab's thread hands them to the pop-up's
// sink as the platform's mouse messages: a click outside every window of
// the application reaches the pop-up's owner as a point outside it.
//
// A button still held down when the grab is asked for (the press that
// opened the menu) keeps the pointer SDL's until it is released; the grab
// is taken as soon as X allows it.
//
// Thread: Grab and Release from any one thread (the SDL display thread);
// the connection is used by the grab's own thread only. After Release (or
// a Grab for another sink) returns, the old sink hears nothing more.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <SupportDefs.h>

typedef struct _XDisplay Display;
union _XEvent;

namespace display {

class EventSink;

class X11PointerGrab
{
public:
	// nullptr, with the reason in *error, when the X display cannot be
	// opened.
	static std::unique_ptr<X11PointerGrab> Open(std::string* error);
	~X11PointerGrab();

	X11PointerGrab(const X11PointerGrab&) = delete;
	X11PointerGrab& operator=(const X11PointerGrab&) = delete;

	// Grabs the pointer for window (an X window id), whose events go to
	// sink; a grab held for another window moves to this one.
	void Grab(unsigned long window, EventSink* sink);
	void Release();
	// Whether X has given the grab: the pointer's events come from it
	// alone then, and what SDL still reports of the pointer is left over.
	bool IsHolding() const { return fHolding.load(); }

private:
	X11PointerGrab(Display* display, int wakeRead, int wakeWrite);

	void _Request(unsigned long window, EventSink* sink);
	void _Loop();
	void _Wake();
	bool _Apply();
	void _Deliver(const _XEvent& event);

	Display* fDisplay;
	int fWakeRead;
	int fWakeWrite;
	std::thread fThread;

	// What is wanted, under fLock; fSink is read under it while delivering.
	std::mutex fLock;
	unsigned long fWanted;
	EventSink* fSink;
	bool fQuitting;
	// Requests made, and those the grab's thread has acted on.
	uint64 fRequests;
	uint64 fApplied;
	std::condition_variable fApplyDone;

	// The grab's thread only.
	unsigned long fHeld;
	std::atomic<bool> fHolding;
};

}  // namespace display

#endif  // _X11_POINTER_GRAB_H
