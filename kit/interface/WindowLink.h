#ifndef _WINDOW_LINK_H
#define _WINDOW_LINK_H

// A window's connection to the display: its display window, the sink that
// turns display events into messages on the window's queue, the latest
// mouse state for GetMouse, and the latest size the desktop reported, so
// the window can take it up before the message reaches it.
//
// Lifetime: owned by its BWindow; Close() (or the destructor) destroys the
// display window, after which no event arrives. Thread: the window calls it
// with its lock held; DisplayEvent runs on the display's thread and touches
// only the queue and the mouse state, and for the close box calls the
// window's QuitRequestedWhileBusy when its thread is inside a dispatch.

#include <memory>
#include <mutex>

#include <DisplayBackend.h>
#include <Point.h>

class BWindow;

namespace BPrivate {

class WindowLink final : public display::EventSink
{
public:
	explicit WindowLink(BWindow* window);
	~WindowLink();

	WindowLink(const WindowLink&) = delete;
	WindowLink& operator=(const WindowLink&) = delete;

	void Open(const display::WindowSpec& spec);
	void Close();
	bool IsOpen() const { return fBackend != NULL; }
	// The display window, 0 while closed.
	display::WindowId Id() const { return fBackend != NULL ? fId : 0; }

	// The application's main window on the display: of the normal windows
	// open now, the one shown first (0 for none). Floating windows are
	// transient for it. Any thread.
	static display::WindowId MainWindowId();

	// Each does nothing while the link is closed.
	void Show();
	void Hide();
	void SetTitle(const std::string& title);
	void MoveTo(int32 x, int32 y);
	void ResizeTo(int32 width, int32 height);
	void SetSizeLimits(int32 minWidth, int32 minHeight, int32 maxWidth, int32 maxHeight);
	void Minimize(bool minimize);
	void Activate();
	void Present(const display::Frame& frame);
	// The screen showing the display window; the main screen while closed.
	display::PixelRect ScreenFrame() const;

	void DisplayEvent(BMessage* event) override;
	void LastMouse(BPoint* where, uint32* buttons) const;
	// The newest size the desktop reported, once: false when there is none,
	// or when it predates a ResizeTo still on its way to the desktop (whose
	// outcome the desktop reports next).
	bool TakeReportedSize(int32* width, int32* height);

private:
	void _NoteResize(const BMessage& event);

	BWindow* fWindow;
	display::Backend* fBackend;
	display::WindowId fId;
	mutable std::mutex fMouseLock;
	BPoint fMouse;
	uint32 fButtons;
	// ResizeTo calls sent to the display window; the window's thread only.
	int32 fResizeRequests;
	std::mutex fResizeLock;
	bool fSizeReported;
	int32 fReportedWidth;
	int32 fReportedHeight;
	int32 fReportedRequests;
};

}  // namespace BPrivate

#endif  // _WINDOW_LINK_H
