#ifndef _DISPLAY_BACKEND_H
#define _DISPLAY_BACKEND_H

// The narrow interface between windows and whatever shows them: a real desktop
// through SDL2, or an in-memory display for tests. Window threads hand the
// backend finished frames; the backend hands windows their input and window
// notifications as messages. No SDL, Cairo or Pango type appears here.
//
// Threads: every call may come from any thread (each window calls from its own
// thread). A backend serialises the work itself; the SDL backend runs all SDL
// calls on one display thread of its own.

#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

class BMessage;

namespace display {

// Pixels, not platform coordinates: x, y of the top-left pixel and a size in
// whole pixels (a BRect 0, 0, 728, 606 is PixelRect{0, 0, 729, 607}).
struct PixelRect
{
	int32 x = 0;
	int32 y = 0;
	int32 width = 0;
	int32 height = 0;
};

// A block of the previous frame's pixels that the window moved by dx, dy
// within its picture (a view scrolled by a few rows).
struct PixelMove
{
	PixelRect source;
	int32 dx = 0;
	int32 dy = 0;

	PixelRect Destination() const
	{
		return PixelRect{source.x + dx, source.y + dy, source.width, source.height};
	}
};

// One finished picture of a window's content, lent to Present: 32-bit ARGB,
// premultiplied, in the machine's byte order (Cairo's ARGB32), stride pixels
// from one row to the next. damage lists the parts that changed since the
// window's previous frame; an empty list means the whole frame. moves,
// applied in order before the damage, are the parts of the previous frame
// that moved: the backend moves those pixels in the picture it keeps, so the
// damage holds only what was drawn anew (moves count only with damage
// listed). The backend reads only the damage, and only during Present: it
// copies what it keeps, so the window's own buffer serves every frame.
struct Frame
{
	int32 width = 0;
	int32 height = 0;
	int32 stride = 0;  // at least width
	const uint32* pixels = nullptr;
	std::vector<PixelRect> damage;
	// The window's background (opaque ARGB32): what the backend paints where
	// the desktop shows more of the window than its last frame covers, until
	// the window draws at its new size.
	uint32 background = 0xFFFFFFFF;
	std::vector<PixelMove> moves;
};

typedef uint32 WindowId;

// What the desktop is asked to make of a window.
enum class WindowKind {
	// An application window.
	kNormal,
	// A small window that floats above the window it is transient for (an
	// About box, a palette): X11's utility window type.
	kUtility,
	// An open menu: no border, exactly where it is put, above every other
	// window (X11: override-redirect, the pop-up menu window type). While
	// one is shown the application holds the pointer grab, so a click
	// anywhere on the screen, outside the application's windows too, is
	// reported to one of its windows, possibly at a point outside it.
	kPopupMenu,
};

// How a window looks and behaves on the desktop.
struct WindowSpec
{
	PixelRect frame;  // content area, in screen pixels
	std::string title;
	WindowKind kind = WindowKind::kNormal;
	// The window this one belongs to, 0 for none: the desktop keeps it above
	// that window and treats the two as one application window (X11
	// WM_TRANSIENT_FOR). A pop-up is transient for the window it opened from.
	WindowId transientFor = 0;
	bool bordered = true;  // has a title bar and border
	// False fixes the size: the desktop is told that the window's minimum
	// and maximum size are its size, so it offers no resize handle.
	// ResizeTo moves both with the size; SetSizeLimits changes nothing.
	bool resizable = true;
	bool minimizable = true;
	bool zoomable = true;
	bool closable = true;
	// The click that activates the window reaches it too. Both backends
	// deliver every first click, as Linux desktops do, so this only records
	// what the window asked for.
	bool acceptsFirstClick = false;
};

// Receives a window's events. The backend calls it from its own thread; the
// window posts the message to its own queue and returns at once.
//
// Messages, with the platform's codes (AppDefs.h) and fields:
//   B_MOUSE_DOWN, B_MOUSE_UP, B_MOUSE_MOVED: "when" (int64, microseconds),
//     "where" (BPoint, window content coordinates), "buttons" (int32,
//     B_PRIMARY_MOUSE_BUTTON...), "modifiers" (int32); B_MOUSE_DOWN adds
//     "clicks" (int32, 1 for a single click, 2 for a double click...).
//   B_MOUSE_WHEEL_CHANGED: "when", "be:wheel_delta_x", "be:wheel_delta_y"
//     (float, positive is right and down).
//   B_KEY_DOWN, B_KEY_UP: "when", "modifiers", "key" (int32, the raw key
//     code), "raw_char" (int32, the byte of an unshifted key), "bytes"
//     (string, the UTF-8 of the typed character or the one-byte code of a
//     special key: B_ENTER, B_TAB, B_BACKSPACE, B_ESCAPE, arrows, B_HOME,
//     B_END, B_PAGE_UP, B_PAGE_DOWN, B_DELETE, B_INSERT), "byte" (int8, each
//     byte of "bytes" in turn), "be:repeat" (bool) on auto-repeat.
//   B_QUIT_REQUESTED: the close box.
//   B_WINDOW_MOVED: "when", "where" (BPoint, the content's new screen origin).
//   B_WINDOW_RESIZED: "when", "width", "height" (int32, the new content size
//     in whole pixels; the window turns them into the platform's Width()),
//     "requests" (int32, how many of the window's ResizeTo calls the backend
//     had carried out when the desktop reported this size: a window that has
//     asked for more knows that this size is already out of date). A resize
//     the window asked for may be reported too, as the desktop carried it
//     out (the SDL backend does; the headless one does not).
//   B_WINDOW_ACTIVATED: "when", "active" (bool).
//   B_MINIMIZE: "when", "minimize" (bool, false when restored).
//   B_ZOOM: the window was maximised or restored by the desktop.
//   B_SCREEN_CHANGED: "frame" (BRect of the screen the window is on, in
//     screen coordinates), when the screen changed or the window moved to
//     another one.
//   kMsgExposed ('_EXP'): the desktop lost the window's pixels and the backend
//     holds no copy; the window should present a whole frame again.
class EventSink
{
public:
	virtual void DisplayEvent(BMessage* event) = 0;  // takes ownership of event

protected:
	~EventSink() = default;
};

enum { kMsgExposed = '_EXP' };

class Backend
{
public:
	virtual ~Backend() = default;

	// A short name for messages: "sdl2 (x11)", "headless".
	virtual std::string Name() const = 0;

	// Creates the window hidden. sink must outlive the window; after
	// DestroyWindow returns, sink receives no further event. Returns 0 when
	// the desktop refused the window (the reason is logged); calls with 0
	// do nothing. A transientFor that names no window of this backend is
	// ignored.
	//
	// A pop-up menu never becomes the active window: when the desktop hands
	// it the keyboard (X11 without a window manager does, for every window
	// mapped), the window it is transient for stays active and hears of no
	// change, the pop-up's keys reach the pop-up's own sink, and the
	// keyboard goes back when the pop-up is hidden or destroyed.
	virtual WindowId CreateWindow(const WindowSpec& spec, EventSink* sink) = 0;
	virtual void DestroyWindow(WindowId id) = 0;

	// The SDL backend has the desktop show a window with its first frame:
	// one shown before any Present appears when the first one comes.
	virtual void ShowWindow(WindowId id) = 0;
	virtual void HideWindow(WindowId id) = 0;
	virtual void SetTitle(WindowId id, const std::string& title) = 0;
	virtual void MoveTo(WindowId id, int32 x, int32 y) = 0;
	virtual void ResizeTo(WindowId id, int32 width, int32 height) = 0;
	virtual void SetSizeLimits(WindowId id, int32 minWidth, int32 minHeight, int32 maxWidth,
	                           int32 maxHeight) = 0;
	virtual void Minimize(WindowId id, bool minimize) = 0;
	virtual void Zoom(WindowId id) = 0;
	virtual void Activate(WindowId id) = 0;

	// Copies the frame's damage into the window's picture, which the backend
	// keeps whole, and shows it as soon as it can. The backend repaints from
	// that picture, without the window's thread, whenever the desktop needs
	// it: an expose, or a resize the window has not drawn yet. A frame that
	// cannot be read (no pixels, a stride short of its width, a size no
	// window has) is reported and dropped.
	virtual void Present(WindowId id, const Frame& frame) = 0;

	// The frame of the screen that shows the window, or of the main screen
	// for 0, in screen pixels; 0 x 0 when the display cannot tell.
	virtual PixelRect ScreenFrame(WindowId id) = 0;

	// The desktop's clipboard, as plain UTF-8 text.
	virtual void SetClipboardText(const std::string& text) = 0;
	virtual std::string ClipboardText() = 0;
};

// The process's display, opened on first use: the SDL2 backend, unless a test
// installed another one first or VANTAREL_DISPLAY=headless is set. When no
// display can be opened it prints one line on standard error naming the
// variables it looked at and ends the process with a non-zero status.
// The backend lives until a static destructor at process exit closes it
// (for SDL: its windows, SDL itself and the display thread); every window
// must be destroyed before main returns.
Backend& Current();

// Starts opening the process's display in the background, so that SDL's
// start-up overlaps the program's own; the next Current() waits for it and
// reports a failure as Current() does. Does nothing once a display is open.
void Prepare();

// Installs backend as the process's display (tests do this before the first
// window). Returns the previous one, if any.
std::unique_ptr<Backend> Install(std::unique_ptr<Backend> backend);

}  // namespace display

#endif  // _DISPLAY_BACKEND_H
