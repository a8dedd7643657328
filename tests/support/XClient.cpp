/*
 * Looks at and drives the programs on an X display from outside, as a second client with its own
 * connection. Searches walk the window tree from the root and test each viewable window with a
 * match function, and the waits repeat such a search until it succeeds or times out. Reads of
 * titles, hints, geometry and pixels ask the server afresh at each call. Input goes in through
 * XTEST: text becomes code points, then keysyms, then keycodes, with unused keycodes remapped for
 * characters the keyboard lacks. Apart from the constructor and destructor, the methods need a
 * connection that opened.
 */
#include "XClient.h"

#include <cstdint>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "WaitFor.h"
#include "XWindowProperties.h"

namespace {

// A test must not die in Xlib's default handler because a window it looked
// at has just gone; the call's result tells the test what happened.
int ignore_error(Display*, XErrorEvent*)
{
	return 0;
}

// Has the plain function pointer type the searches take, which can carry no captures, so the
// wanted title comes in through the void pointer.
bool title_matches(XClient& client, XClient::WindowHandle window, const void* title)
{
	return client.Title(window) == *static_cast<const std::string*>(title);
}

// Decodes UTF-8 to code points. The lead byte tells how many continuation bytes follow, and the
// mask keeps its payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so the point goes 0x2,
// 0x82, 0x20AC.
std::vector<uint32> code_points(const std::string& text)
{
	std::vector<uint32> points;
	for (size_t i = 0; i < text.size();) {
		unsigned char lead = static_cast<unsigned char>(text[i]);
		int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
		uint32 point = extra == 0 ? lead : lead & (0x3F >> extra);
		// The bound on the text's size keeps a sequence cut off at the end from reading past it.
		for (int k = 1; k <= extra && i + k < text.size(); k++)
			point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
		points.push_back(point);
		i += extra + 1;
	}
	return points;
}

// Latin-1's printable characters are their own keysyms. Beyond them X sets 0x01000000 over the
// code point, so 0x20AC becomes 0x010020AC. A newline is typed as the Return key.
unsigned long keysym_for(uint32 point)
{
	if (point == '\n')
		return XK_Return;
	if ((point >= 0x20 && point < 0x7F) || (point >= 0xA0 && point <= 0xFF))
		return point;
	return 0x01000000 | point;
}

}  // namespace

XClient::XClient(const std::string& displayName) : fDisplay(nullptr)
{
	// Has to come before the other Xlib calls for Xlib's locking to work. The error handler set
	// next holds for the whole process, not just this connection.
	XInitThreads();
	XSetErrorHandler(ignore_error);
	fDisplay = XOpenDisplay(displayName.c_str());
}

XClient::~XClient()
{
	if (fDisplay != nullptr)
		XCloseDisplay(fDisplay);
}

XClient::WindowHandle XClient::WaitForWindowTitled(const std::string& title, bigtime_t timeout)
{
	return _WaitFor(title_matches, &title, timeout);
}

XClient::WindowHandle XClient::WaitForWindowOfPid(pid_t pid, bigtime_t timeout)
{
	// Captures nothing, so it converts to the function pointer _WaitFor takes. Being written
	// inside a member, it may still call the private _PidOf.
	auto pidMatches = [](XClient& client, WindowHandle window, const void* wanted) {
		return client._PidOf(window) == *static_cast<const pid_t*>(wanted);
	};
	return _WaitFor(pidMatches, &pid, timeout);
}

std::vector<XClient::WindowHandle> XClient::WindowsTitled(const std::string& title)
{
	return _FindAll(title_matches, &title, SIZE_MAX);
}

bool XClient::WaitForNoWindowTitled(const std::string& title, bigtime_t timeout)
{
	return WaitFor([&] { return _Find(title_matches, &title) == 0; }, timeout);
}

std::string XClient::Title(WindowHandle window)
{
	return WindowTitle(fDisplay, window);
}

std::pair<std::string, std::string> XClient::ClassHint(WindowHandle window)
{
	std::pair<std::string, std::string> names;
	XClassHint hint = {nullptr, nullptr};
	if (XGetClassHint(fDisplay, window, &hint) == 0)
		return names;
	// The names are copied before XFree releases the strings Xlib allocated. A window without the
	// hint gives two empty names.
	names.first = hint.res_name != nullptr ? hint.res_name : "";
	names.second = hint.res_class != nullptr ? hint.res_class : "";
	XFree(hint.res_name);
	XFree(hint.res_class);
	return names;
}

XClient::Geometry XClient::GeometryOf(WindowHandle window)
{
	Geometry geometry;
	XWindowAttributes attributes;
	if (XGetWindowAttributes(fDisplay, window, &attributes) == 0)
		return geometry;
	::Window child;
	// The attributes give a position relative to the parent, which may be a window manager's
	// frame. Translating the window's own origin to the root gives screen coordinates.
	XTranslateCoordinates(fDisplay, window, DefaultRootWindow(fDisplay), 0, 0, &geometry.x,
	                      &geometry.y, &child);
	geometry.width = attributes.width;
	geometry.height = attributes.height;
	return geometry;
}

bool XClient::IsResizable(WindowHandle window)
{
	XSizeHints hints;
	long supplied = 0;
	if (XGetWMNormalHints(fDisplay, window, &hints, &supplied) == 0)
		return true;
	// A size is fixed only when both limits are given and equal, such as a minimum and maximum of
	// 200 x 150. A window without hints, or with just one limit, counts as resizable.
	bool bounded = (hints.flags & PMinSize) != 0 && (hints.flags & PMaxSize) != 0;
	return !(bounded && hints.min_width == hints.max_width && hints.min_height == hints.max_height);
}

XClient::WindowHandle XClient::TransientFor(WindowHandle window)
{
	::Window parent = 0;
	if (XGetTransientForHint(fDisplay, window, &parent) == 0)
		return 0;
	// SDL marks every window transient for the root window, which window
	// managers read as belonging to no window in particular.
	return parent == DefaultRootWindow(fDisplay) ? 0 : parent;
}

std::vector<std::string> XClient::WindowTypes(WindowHandle window)
{
	Atom property = XInternAtom(fDisplay, "_NET_WM_WINDOW_TYPE", False);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	std::vector<std::string> names;
	// The length counts 32-bit units, so at most 32 types are read. A window without the property
	// gives an empty list.
	if (XGetWindowProperty(fDisplay, window, property, 0, 32, False, XA_ATOM, &type, &format,
	                       &count, &after, &data) == Success &&
	    data != nullptr) {
		const Atom* atoms = reinterpret_cast<const Atom*>(data);
		for (unsigned long i = 0; i < count; i++) {
			char* name = XGetAtomName(fDisplay, atoms[i]);
			names.push_back(name != nullptr ? name : "");
			XFree(name);
		}
	}
	if (data != nullptr)
		XFree(data);
	return names;
}

XClient::SizeHints XClient::NormalHints(WindowHandle window)
{
	SizeHints limits;
	XSizeHints hints;
	long supplied = 0;
	if (XGetWMNormalHints(fDisplay, window, &hints, &supplied) == 0)
		return limits;
	// Each pair is valid only when its flag is set. Otherwise the limits keep the defaults of
	// SizeHints.
	if ((hints.flags & PMinSize) != 0) {
		limits.minWidth = hints.min_width;
		limits.minHeight = hints.min_height;
	}
	if ((hints.flags & PMaxSize) != 0) {
		limits.maxWidth = hints.max_width;
		limits.maxHeight = hints.max_height;
	}
	return limits;
}

bool XClient::IsOverrideRedirect(WindowHandle window)
{
	XWindowAttributes attributes;
	return XGetWindowAttributes(fDisplay, window, &attributes) != 0 && attributes.override_redirect;
}

bool XClient::WantsDecorations(WindowHandle window)
{
	// Flags, functions, decorations, input mode, status; bit 1 of the flags
	// says the decorations field counts.
	const long kDecorationsGiven = 1L << 1;
	Atom property = XInternAtom(fDisplay, "_MOTIF_WM_HINTS", False);
	Atom type;
	int format;
	unsigned long count, after;
	unsigned char* data = nullptr;
	// Stays true when the property is missing or too short, since a window is decorated unless it
	// asks not to be.
	bool decorated = true;
	if (XGetWindowProperty(fDisplay, window, property, 0, 5, False, AnyPropertyType, &type, &format,
	                       &count, &after, &data) == Success &&
	    data != nullptr && format == 32 && count >= 3) {
		// Xlib hands over format 32 items as longs, even where a long has 64 bits.
		const long* hints = reinterpret_cast<const long*>(data);
		decorated = (hints[0] & kDecorationsGiven) == 0 || hints[2] != 0;
	}
	if (data != nullptr)
		XFree(data);
	return decorated;
}

int32 XClient::ScreenWidth()
{
	return DisplayWidth(fDisplay, DefaultScreen(fDisplay));
}

int32 XClient::ScreenHeight()
{
	return DisplayHeight(fDisplay, DefaultScreen(fDisplay));
}

std::vector<uint32> XClient::ScreenImage(int32 x, int32 y, int32 width, int32 height)
{
	std::vector<uint32> pixels;
	XImage* image =
	    XGetImage(fDisplay, DefaultRootWindow(fDisplay), x, y, static_cast<unsigned>(width),
	              static_cast<unsigned>(height), AllPlanes, ZPixmap);
	if (image == nullptr)
		return pixels;
	// Stored row by row, so the pixel at column, row of the area is at index row * width + column.
	// A failed read gives an empty vector instead.
	pixels.reserve(static_cast<size_t>(width) * height);
	for (int32 row = 0; row < height; row++) {
		for (int32 column = 0; column < width; column++)
			pixels.push_back(static_cast<uint32>(XGetPixel(image, column, row)) & 0xFFFFFF);
	}
	XDestroyImage(image);
	return pixels;
}

uint32 XClient::ScreenPixel(int32 x, int32 y)
{
	XImage* image =
	    XGetImage(fDisplay, DefaultRootWindow(fDisplay), x, y, 1, 1, AllPlanes, ZPixmap);
	// The failure value has its top byte set, which no masked pixel has, so it can't be mistaken
	// for a colour 0xRRGGBB.
	if (image == nullptr)
		return 0xFFFFFFFF;
	uint32 pixel = static_cast<uint32>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
	XDestroyImage(image);
	return pixel;
}

bool XClient::WaitForScreenPixel(int32 x, int32 y, uint32 rgb, bigtime_t timeout)
{
	return WaitFor([&] { return ScreenPixel(x, y) == rgb; }, timeout);
}

void XClient::SendDeleteWindow(WindowHandle window)
{
	// Asks the program to close the window, as a window manager's close button does. The window is
	// not destroyed here, and the program may refuse, so a test has to wait for it to go.
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(fDisplay, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(fDisplay, "WM_DELETE_WINDOW", False));
	event.xclient.data.l[1] = CurrentTime;
	XSendEvent(fDisplay, window, False, NoEventMask, &event);
	XFlush(fDisplay);
}

bool XClient::PointerGrabbed()
{
	// Tries a grab of its own to learn whether another client holds one. A grab that succeeds is
	// given back at once, and the XSync makes sure the server has released it before the test goes
	// on.
	int status = XGrabPointer(fDisplay, DefaultRootWindow(fDisplay), False, ButtonPressMask,
	                          GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
	if (status == GrabSuccess)
		XUngrabPointer(fDisplay, CurrentTime);
	XSync(fDisplay, False);
	return status == AlreadyGrabbed;
}

XClient::WindowHandle XClient::FocusedWindow()
{
	::Window focus = 0;
	int revertTo = 0;
	XGetInputFocus(fDisplay, &focus, &revertTo);
	// Focus that follows the pointer or rests on the root belongs to no window, so both are
	// reported as 0, like no focus at all.
	return focus == PointerRoot || focus == DefaultRootWindow(fDisplay) ? 0 : focus;
}

void XClient::Focus(WindowHandle window)
{
	XSetInputFocus(fDisplay, window, RevertToPointerRoot, CurrentTime);
	XSync(fDisplay, False);
}

void XClient::MoveResize(WindowHandle window, int32 x, int32 y, int32 width, int32 height)
{
	XMoveResizeWindow(fDisplay, window, x, y, static_cast<unsigned>(width),
	                  static_cast<unsigned>(height));
	XSync(fDisplay, False);
}

void XClient::PressKey(const std::string& keysym, const std::vector<std::string>& modifiers)
{
	std::vector<unsigned> held;
	for (const std::string& modifier : modifiers)
		held.push_back(XKeysymToKeycode(fDisplay, XStringToKeysym(modifier.c_str())));
	// Modifiers go down in the order given and come up in reverse, around the key itself. XTEST
	// takes the last argument as a delay, so CurrentTime, which is 0, means at once.
	for (unsigned keycode : held)
		XTestFakeKeyEvent(fDisplay, keycode, True, CurrentTime);
	bool shifted = false;
	unsigned keycode = _KeycodeFor(XStringToKeysym(keysym.c_str()), &shifted);
	_PressKeycode(keycode, shifted);
	for (auto it = held.rbegin(); it != held.rend(); ++it)
		XTestFakeKeyEvent(fDisplay, *it, False, CurrentTime);
	_SyncUnlessInBurst();
}

void XClient::TypeText(const std::string& text)
{
	for (uint32 point : code_points(text)) {
		bool shifted = false;
		unsigned keycode = _KeycodeFor(keysym_for(point), &shifted);
		_PressKeycode(keycode, shifted);
	}
	_SyncUnlessInBurst();
}

void XClient::EndBurst()
{
	// Cleared first, so later keys sync by themselves again. The XSync then sends the keys still
	// buffered and waits until the server has handled them.
	fInBurst = false;
	XSync(fDisplay, False);
}

void XClient::MoveMouse(int32 x, int32 y)
{
	XTestFakeMotionEvent(fDisplay, -1, x, y, CurrentTime);
	XSync(fDisplay, False);
}

void XClient::Click(int button)
{
	XTestFakeButtonEvent(fDisplay, static_cast<unsigned>(button), True, CurrentTime);
	XTestFakeButtonEvent(fDisplay, static_cast<unsigned>(button), False, CurrentTime);
	XSync(fDisplay, False);
}

void XClient::Sync()
{
	XSync(fDisplay, False);
}

XClient::WindowHandle XClient::_Find(bool (*match)(XClient&, WindowHandle, const void*),
                                     const void* what)
{
	std::vector<WindowHandle> found = _FindAll(match, what, 1);
	return found.empty() ? 0 : found.front();
}

std::vector<XClient::WindowHandle> XClient::_FindAll(bool (*match)(XClient&, WindowHandle,
                                                                   const void*),
                                                     const void* what, size_t most)
{
	std::vector<WindowHandle> found;
	std::vector<::Window> pending = {DefaultRootWindow(fDisplay)};
	// Depth first with an explicit stack. XQueryTree lists children from bottom to top and the
	// last is popped first, so the topmost sibling is tried first, and a search for one match
	// stops there.
	while (!pending.empty() && found.size() < most) {
		::Window window = pending.back();
		pending.pop_back();
		// The root is never a match itself. A window that isn't viewable is passed over, but its
		// children are still visited.
		if (window != DefaultRootWindow(fDisplay) && _IsViewable(window) &&
		    match(*this, window, what))
			found.push_back(window);
		::Window root, parent, *children = nullptr;
		unsigned count = 0;
		// The window may have gone since its parent was listed. It is skipped and the walk goes
		// on.
		if (XQueryTree(fDisplay, window, &root, &parent, &children, &count) == 0)
			continue;
		pending.insert(pending.end(), children, children + count);
		if (children != nullptr)
			XFree(children);
	}
	return found;
}

XClient::WindowHandle XClient::_WaitFor(bool (*match)(XClient&, WindowHandle, const void*),
                                        const void* what, bigtime_t timeout)
{
	WindowHandle window = 0;
	// The condition stores each search's result, so window holds the match when the wait ends, or
	// 0 after a timeout.
	WaitFor([&] { return (window = _Find(match, what)) != 0; }, timeout);
	return window;
}

bool XClient::_IsViewable(WindowHandle window)
{
	XWindowAttributes attributes;
	return XGetWindowAttributes(fDisplay, window, &attributes) != 0 &&
	       attributes.map_state == IsViewable;
}

pid_t XClient::_PidOf(WindowHandle window)
{
	return WindowPid(fDisplay, window);
}

void XClient::_SyncUnlessInBurst()
{
	// Within a burst the key events are left in Xlib's buffer, which saves a round trip for each
	// call. EndBurst sends what remains.
	if (!fInBurst)
		XSync(fDisplay, False);
}

void XClient::_PressKeycode(unsigned keycode, bool shifted)
{
	unsigned shift = XKeysymToKeycode(fDisplay, XK_Shift_L);
	if (shifted)
		XTestFakeKeyEvent(fDisplay, shift, True, CurrentTime);
	XTestFakeKeyEvent(fDisplay, keycode, True, CurrentTime);
	XTestFakeKeyEvent(fDisplay, keycode, False, CurrentTime);
	if (shifted)
		XTestFakeKeyEvent(fDisplay, shift, False, CurrentTime);
}

unsigned XClient::_KeycodeFor(unsigned long keysym, bool* shifted)
{
	// Finds a key that carries the keysym at some level. If its unshifted symbol differs, Shift is
	// needed: on a US layout, A is found on the key whose plain symbol is a.
	unsigned keycode = XKeysymToKeycode(fDisplay, keysym);
	if (keycode != 0) {
		*shifted = XkbKeycodeToKeysym(fDisplay, keycode, 0, 0) != keysym;
		return keycode;
	}
	*shifted = false;
	return _MapSpareKeycode(keysym);
}

unsigned XClient::_MapSpareKeycode(unsigned long keysym)
{
	auto mapped = fMappedKeysyms.find(keysym);
	if (mapped != fMappedKeysyms.end())
		return mapped->second;
	// The spare keycodes are collected before the first mapping, from high to low, so taking them
	// from the back uses the lowest first.
	if (fMappedKeysyms.empty()) {
		int low, high;
		XDisplayKeycodes(fDisplay, &low, &high);
		for (int code = high; code >= low; code--) {
			if (XkbKeycodeToKeysym(fDisplay, static_cast<KeyCode>(code), 0, 0) == NoSymbol)
				fSpareKeycodes.push_back(static_cast<unsigned>(code));
		}
	}
	// Returns 0, which is no valid keycode, once the spare ones are used up.
	if (fSpareKeycodes.empty())
		return 0;
	unsigned keycode = fSpareKeycodes.back();
	fSpareKeycodes.pop_back();
	// The same symbol on both levels, so the key gives it with or without Shift. The mapping
	// belongs to the server and so changes the keyboard for its other clients too.
	KeySym symbols[2] = {keysym, keysym};
	XChangeKeyboardMapping(fDisplay, static_cast<int>(keycode), 2, symbols, 1);
	XSync(fDisplay, False);
	// Remembered so that a character typed again reuses its keycode instead of taking another
	// spare one.
	fMappedKeysyms[keysym] = keycode;
	return keycode;
}
