#ifndef _HEADLESS_DISPLAY_H
#define _HEADLESS_DISPLAY_H

// A display that lives in memory: windows are records, presented frames are
// kept, and tests play the desktop by injecting input and window events.
// Needs no X server. A test installs one with display::Install() before its
// first window, or the process gets one with VANTAREL_DISPLAY=headless.
//
// Threads: every call, the test calls included, may come from any thread.
// Injected events are delivered to the window's sink on the injecting thread,
// one at a time; after DestroyWindow returns, no event reaches its sink.
// Waiting calls take a timeout so a test never hangs.

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <DisplayBackend.h>
#include <Point.h>

#include "Picture.h"

namespace display {

class HeadlessDisplay : public Backend
{
public:
	struct WindowInfo
	{
		WindowId id = 0;
		std::string title;
		PixelRect frame;
		WindowKind kind = WindowKind::kNormal;
		WindowId transientFor = 0;
		bool bordered = true;
		bool acceptsFirstClick = false;
		bool shown = false;
		bool minimized = false;
		bool active = false;
		// A window that cannot be resized has its size as both limits.
		bool resizable = true;
		int32 minWidth = 0;
		int32 minHeight = 0;
		int32 maxWidth = 0;  // 0: no limit
		int32 maxHeight = 0;
	};

	HeadlessDisplay();
	~HeadlessDisplay() override;

	// Backend
	std::string Name() const override;
	WindowId CreateWindow(const WindowSpec& spec, EventSink* sink) override;
	void DestroyWindow(WindowId id) override;
	void ShowWindow(WindowId id) override;
	void HideWindow(WindowId id) override;
	void SetTitle(WindowId id, const std::string& title) override;
	void MoveTo(WindowId id, int32 x, int32 y) override;
	void ResizeTo(WindowId id, int32 width, int32 height) override;
	void SetSizeLimits(WindowId id, int32 minWidth, int32 minHeight, int32 maxWidth,
	                   int32 maxHeight) override;
	void Minimize(WindowId id, bool minimize) override;
	void Zoom(WindowId id) override;
	void Activate(WindowId id) override;
	void Present(WindowId id, const Frame& frame) override;
	PixelRect ScreenFrame(WindowId id) override;
	void SetClipboardText(const std::string& text) override;
	std::string ClipboardText() override;

	// What the desktop shows, oldest window first.
	std::vector<WindowInfo> Windows() const;
	std::optional<WindowInfo> Window(WindowId id) const;
	// The first window with this title.
	std::optional<WindowInfo> FindWindow(const std::string& title) const;
	// Waits until a window with this title exists; nullopt on timeout.
	std::optional<WindowInfo> WaitForWindow(const std::string& title, bigtime_t timeout);
	// The shown pop-up menus transient for owner, oldest first. A test
	// clicks them like any window: their events reach their own sink, and
	// a point outside a pop-up is what the pointer grab would report.
	std::vector<WindowInfo> Popups(WindowId owner) const;
	// Waits until owner shows count pop-ups (0: none); false on timeout.
	bool WaitForPopups(WindowId owner, size_t count, bigtime_t timeout);

	// Input, in window content coordinates. Mouse messages carry buttons as
	// the platform's bits held after the event.
	void InjectMouseDown(WindowId id, BPoint where, uint32 buttons, int32 clicks = 1,
	                     uint32 modifiers = 0);
	void InjectMouseUp(WindowId id, BPoint where, uint32 buttons = 0, uint32 modifiers = 0);
	void InjectMouseMoved(WindowId id, BPoint where, uint32 buttons = 0, uint32 modifiers = 0);
	void InjectWheel(WindowId id, float deltaX, float deltaY);
	// Down and then up, as a press of one key: bytes is the UTF-8 of one
	// character or one special-key byte (InterfaceDefs.h).
	void InjectKey(WindowId id, const std::string& bytes, uint32 modifiers = 0, int32 key = 0);
	void InjectKeyDown(WindowId id, const std::string& bytes, uint32 modifiers = 0, int32 key = 0,
	                   bool repeat = false);
	void InjectKeyUp(WindowId id, const std::string& bytes, uint32 modifiers = 0, int32 key = 0);
	// Types text one character at a time, each as a key press.
	void InjectText(WindowId id, const std::string& text);

	// Window events, as a desktop would report them; the record follows.
	void InjectCloseRequest(WindowId id);
	void InjectMoved(WindowId id, int32 x, int32 y);
	void InjectResized(WindowId id, int32 width, int32 height);
	void InjectMinimized(WindowId id, bool minimized);
	void InjectZoomed(WindowId id);
	void InjectActivated(WindowId id, bool active);
	void InjectExposed(WindowId id);
	// The one screen every window is on; 1024 x 768 at 0, 0 until a test
	// sets another, which every window hears of as B_SCREEN_CHANGED.
	void SetScreenFrame(const PixelRect& screen);
	// Delivers any message to the window's sink (tests of odd input).
	void InjectMessage(WindowId id, std::unique_ptr<BMessage> message);

	// Frames. Counts start at 0 for a new window; a dropped frame counts
	// nothing.
	int32 FrameCount(WindowId id) const;
	// Waits until the window has presented at least count frames.
	bool WaitForFrames(WindowId id, int32 count, bigtime_t timeout);
	// Copy of what the window shows: every frame presented so far, each
	// copied in where its damage says. nullopt before the first frame.
	std::optional<Picture> LastFrame(WindowId id) const;
	// A pixel of what the window shows as 0xAARRGGBB (premultiplied, as
	// presented), or 0 outside it or before the first frame.
	uint32 Pixel(WindowId id, int32 x, int32 y) const;
	// Damage rectangles of the last frame as presented, and the sum over all
	// frames (a frame with an empty list counts one rectangle: the whole
	// frame).
	std::vector<PixelRect> LastDamage(WindowId id) const;
	// The moves of the last frame: pixels the window moved instead of
	// drawing them again.
	std::vector<PixelMove> LastMoves(WindowId id) const;
	int32 DamageRectCount(WindowId id) const;
	// Pixels copied from all frames so far: a frame adds the area of its
	// damage inside it, not its size, so a test sees what was presented.
	int64 PresentedPixels(WindowId id) const;
	// Writes what the window shows as a PNG; B_NO_INIT without a frame.
	[[nodiscard]] status_t SaveSnapshot(WindowId id, const std::string& path) const;

private:
	struct Record
	{
		WindowInfo info;
		EventSink* sink = nullptr;
		Picture picture;
		std::vector<PixelRect> lastDamage;
		std::vector<PixelMove> lastMoves;
		int32 frameCount = 0;
		int32 damageRects = 0;
		int64 presentedPixels = 0;
		int32 resizeRequests = 0;
	};

	Record* _Find(WindowId id);
	const Record* _Find(WindowId id) const;
	std::optional<WindowInfo> _InfoTitled(const std::string& title) const;
	std::vector<WindowInfo> _PopupsOf(WindowId owner) const;
	static void _FixSize(WindowInfo& info);
	template <typename Change>
	void _Update(WindowId id, Change change);
	void _Deliver(WindowId id, std::unique_ptr<BMessage> message);
	void _DeliverKey(WindowId id, uint32 what, const std::string& bytes, uint32 modifiers,
	                 int32 key, bool repeat);

	mutable std::mutex fLock;
	std::condition_variable fChanged;
	// Held while a sink runs, so DestroyWindow waits for a delivery in
	// progress; recursive because a sink may call back into the display.
	std::recursive_mutex fDeliveryLock;
	std::map<WindowId, Record> fWindows;
	WindowId fNextId;
	std::string fClipboard;
	PixelRect fScreen;
};

}  // namespace display

#endif  // _HEADLESS_DISPLAY_H
