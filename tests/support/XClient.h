#ifndef _X_CLIENT_H
#define _X_CLIENT_H

// A test's own connection to an X server: finds the program's windows, reads
// their place and pixels, and plays the user (XTest keys and mouse) and the
// window manager (WM_DELETE_WINDOW, input focus).
//
// Thread: one thread at a time. Open it before the code under test makes its
// first X call, so Xlib's thread support is on for both.

#include <sys/types.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SupportDefs.h>

typedef struct _XDisplay Display;

class XClient
{
public:
	typedef unsigned long WindowHandle;  // an X Window id; 0 is none

	struct Geometry
	{
		int32 x = 0;  // content origin in root coordinates
		int32 y = 0;
		int32 width = 0;
		int32 height = 0;
	};

	explicit XClient(const std::string& displayName);
	~XClient();
	XClient(const XClient&) = delete;
	XClient& operator=(const XClient&) = delete;

	status_t InitCheck() const { return fDisplay != nullptr ? B_OK : B_ERROR; }

	// Waits up to timeout microseconds for a mapped (viewable) window.
	WindowHandle WaitForWindowTitled(const std::string& title, bigtime_t timeout);
	WindowHandle WaitForWindowOfPid(pid_t pid, bigtime_t timeout);
	// Every viewable window with this title.
	std::vector<WindowHandle> WindowsTitled(const std::string& title);
	// Waits until no viewable window has this title.
	bool WaitForNoWindowTitled(const std::string& title, bigtime_t timeout);

	std::string Title(WindowHandle window);
	// The two halves of WM_CLASS: the instance and the class name; both
	// empty when the window has none.
	std::pair<std::string, std::string> ClassHint(WindowHandle window);
	Geometry GeometryOf(WindowHandle window);
	bool IsResizable(WindowHandle window);

	// What a window manager reads of a window: WM_TRANSIENT_FOR (0 for
	// none or the root window), the atom names of _NET_WM_WINDOW_TYPE, and the minimum and
	// maximum size of WM_NORMAL_HINTS (0 x 0 where it gives none).
	WindowHandle TransientFor(WindowHandle window);
	std::vector<std::string> WindowTypes(WindowHandle window);
	struct SizeHints
	{
		int32 minWidth = 0;
		int32 minHeight = 0;
		int32 maxWidth = 0;
		int32 maxHeight = 0;
	};
	SizeHints NormalHints(WindowHandle window);
	// Whether the window manager is told to leave the window alone (a menu).
	bool IsOverrideRedirect(WindowHandle window);
	// Whether the window asks for a title bar and border: false when its
	// _MOTIF_WM_HINTS turn the decorations off.
	bool WantsDecorations(WindowHandle window);
	// The size of the default screen, in pixels.
	int32 ScreenWidth();
	int32 ScreenHeight();
	// The screen's pixels in a rectangle as 0xRRGGBB, rows packed at width.
	std::vector<uint32> ScreenImage(int32 x, int32 y, int32 width, int32 height);
	// 0xRRGGBB of a screen pixel, read with XGetImage.
	uint32 ScreenPixel(int32 x, int32 y);
	// Waits until the screen pixel is rgb.
	bool WaitForScreenPixel(int32 x, int32 y, uint32 rgb, bigtime_t timeout);

	// Whether another client holds an active pointer grab (an open menu):
	// the test tries to take one itself and gives it back at once.
	bool PointerGrabbed();
	// The window that has the keyboard focus (0 for none or the root).
	WindowHandle FocusedWindow();
	// What a window manager's close box sends.
	void SendDeleteWindow(WindowHandle window);
	void Focus(WindowHandle window);
	// As a user dragging the window's edge or title bar would.
	void MoveResize(WindowHandle window, int32 x, int32 y, int32 width, int32 height);

	// XTest input. Keys name X keysyms ("Return", "a", "F5"); modifiers are
	// keysyms held around the key ("Control_L", "Shift_L", "Alt_L").
	void PressKey(const std::string& keysym, const std::vector<std::string>& modifiers = {});
	// Types UTF-8 text, mapping a spare key code to characters the keymap
	// lacks.
	void TypeText(const std::string& text);
	// Between these two, keys and text go to the server in one burst with
	// no wait between them, as an auto-typer or a lagging remote session
	// delivers them; EndBurst sends them and waits until the server has
	// played them.
	void BeginBurst() { fInBurst = true; }
	void EndBurst();
	void MoveMouse(int32 x, int32 y);
	// X button numbers: 1 left, 2 middle, 3 right.
	void Click(int button);
	void Sync();

private:
	WindowHandle _Find(bool (*match)(XClient&, WindowHandle, const void*), const void* what);
	std::vector<WindowHandle> _FindAll(bool (*match)(XClient&, WindowHandle, const void*),
	                                   const void* what, size_t most);
	WindowHandle _WaitFor(bool (*match)(XClient&, WindowHandle, const void*), const void* what,
	                      bigtime_t timeout);
	bool _IsViewable(WindowHandle window);
	pid_t _PidOf(WindowHandle window);
	void _PressKeycode(unsigned keycode, bool shifted);
	void _SyncUnlessInBurst();
	unsigned _KeycodeFor(unsigned long keysym, bool* shifted);
	unsigned _MapSpareKeycode(unsigned long keysym);

	Display* fDisplay;
	// Key codes the keymap left empty, each given one character for good:
	// remapping a code again could change a key press still on its way.
	std::vector<unsigned> fSpareKeycodes;
	std::map<unsigned long, unsigned> fMappedKeysyms;
	bool fInBurst = false;
};

#endif  // _X_CLIENT_H
