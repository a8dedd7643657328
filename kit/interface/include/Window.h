#ifndef _WINDOW_H
#define _WINDOW_H

// A window: a looper whose thread draws its views and handles their input.
//
// Lifetime: made with new in any thread; construction runs in that thread and
// the window's own thread starts at the first Show(). A window ends only
// through Quit() (or an agreed B_QUIT_REQUESTED), which hides it, closes its
// display window and deletes it, and with it every view it holds. A window
// told to quit with the rest at the application's end, without Quit(),
// hides and closes its display window the same way before it is deleted.
//
// Thread: the hooks run in the window's thread with the window locked. Other
// threads lock the window (Lock/Unlock) before touching it or its views.
// Invalidate from any thread that holds the lock leads to a redraw soon.
// The one exception is QuitRequestedWhileBusy (BLooper): while the window's
// thread is in a long handler, the close box calls it from the display's
// thread, and the application's end from the application's thread, so the
// program can cut that handler short. Code outside the window's thread that
// may outlive the window keeps a BMessenger to it, not the pointer.
//
// Desktop: look, feel and flags become the display window's kind. A
// floating feel gives a utility window that stays above the application's
// main window (of the normal windows open, the one shown first); a window
// with B_NOT_RESIZABLE tells the desktop that its size is fixed. Every
// window takes the click that activates it, as on other Linux desktops.
//
// Menus: while a menu of the window is open, its menu bar's tracker sees the
// window's mouse and key messages first (MenuTracker.h), and the menu's
// pop-ups are drawn in this window's thread.
//
// Geometry: Frame() is the content area in screen coordinates; Bounds() the
// same area at 0, 0. A frame 13, 40, 741, 646 is a 729 x 607 pixel content
// area whose top-left pixel is at 13, 40 on the screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Point.h>
#include <Rect.h>

class BButton;
class BMenuBar;
class BMessage;
class BScreen;
class BView;

namespace display {
struct PixelRect;
typedef uint32 WindowId;
}  // namespace display

namespace BPrivate {
class DamageList;
class MenuTracker;
class WindowLink;
class WindowRenderer;
}  // namespace BPrivate

class BWindow : public BLooper
{
public:
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
	        uint32 workspaces = B_CURRENT_WORKSPACE);
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
	        uint32 workspaces = B_CURRENT_WORKSPACE);

	// Hides the window, closes its display window and deletes it (BLooper).
	void Quit() override;

	// Hooks, in the platform's order. QuitRequested defaults to true.
	bool QuitRequested() override;
	virtual void FrameMoved(BPoint newPosition);
	virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);
	virtual void WorkspaceActivated(int32 workspace, bool active);
	// Width and height as the platform counts them: pixels - 1.
	virtual void FrameResized(float newWidth, float newHeight);
	// Minimises (true) or restores (false) the window; the desktop's own
	// minimising calls it too.
	virtual void Minimize(bool minimize);
	// Moves and resizes the window to the given frame. When the desktop
	// zoomed the window, it is called with the frame the window has.
	virtual void Zoom(BPoint origin, float width, float height);
	// Computes the zoomed frame (the window's screen, BScreen, within the
	// size limits) or, when zoomed already, the frame before, and calls the
	// virtual Zoom.
	void Zoom();
	// The window's screen changed, or the window moved to another one.
	virtual void ScreenChanged(BRect screenFrame, color_space depth);
	virtual void MenusBeginning();
	virtual void MenusEnded();
	virtual void WindowActivated(bool active);
	// Show and Hide nest as for views; the first Show starts the thread.
	virtual void Show();
	virtual void Hide();

	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	bool IsHidden() const { return fShowLevel > 0; }
	bool IsMinimized() const { return fMinimized; }
	void Activate(bool active = true);
	bool IsActive() const { return fActive; }

	// Geometry.
	BRect Frame() const { return fFrame; }
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
	void ResizeBy(float dw, float dh);
	void ResizeTo(float width, float height);
	void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
	void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight) const;
	BPoint ConvertToScreen(BPoint point) const;
	BPoint ConvertFromScreen(BPoint point) const;

	// Titles are plain text; NULL gives "".
	void SetTitle(const char* title);
	const char* Title() const { return fTitle.c_str(); }
	window_look Look() const { return fLook; }
	window_feel Feel() const { return fFeel; }
	uint32 Flags() const { return fFlags; }
	void SetFlags(uint32 flags);
	uint32 Workspaces() const { return fWorkspaces; }
	void SetWorkspaces(uint32 workspaces);

	// The views directly in the window; the window owns them.
	void AddChild(BView* child, BView* sibling = NULL);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	// The deepest visible view under a point in window coordinates.
	BView* FindView(BPoint point) const;
	BView* CurrentFocus() const { return fFocus; }
	BView* LastMouseMovedView() const { return fMouseView; }

	// The menu bar that F10 opens and whose items' shortcuts (Ctrl with
	// their key) work anywhere in the window: a view of this window, not
	// owned, NULL for none. The first menu bar added becomes it; it is
	// forgotten when it leaves the window.
	void SetKeyMenuBar(BMenuBar* bar) { fKeyMenuBar = bar; }
	BMenuBar* KeyMenuBar() const { return fKeyMenuBar; }
	// The button that Enter presses wherever the focus is (a view of this
	// window, not owned; NULL for none). The old default button loses its
	// heavier frame. Forgotten when the button leaves the window.
	void SetDefaultButton(BButton* button);
	BButton* DefaultButton() const { return fDefaultButton; }

	// Draws what is invalid now, in the window's thread; elsewhere, or from
	// inside a drawing hook, it only makes sure a redraw is on its way. A resize the desktop
	// reported, or a ResizeTo whose FrameResized has not run, is taken up first, so a long handler
	// that calls it draws at the window's present size.
	void UpdateIfNeeded();
	bool NeedsUpdate() const;

protected:
	~BWindow() override;
	void ThreadEnding() override;

private:
	friend class BScreen;
	friend class BView;
	friend class BPrivate::MenuTracker;
	friend class BPrivate::WindowLink;

	void _Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
	           uint32 workspaces);
	static window_look _LookFor(window_type type);
	static window_feel _FeelFor(window_type type);
	void _OpenDisplay();
	void _CloseDisplay();
	display::WindowId _DisplayId() const;

	// Menu tracking.
	void _SetMenuTracker(BPrivate::MenuTracker* tracker) { fMenuTracker = tracker; }
	bool _FilterForMenus(BMessage* message);
	bool _HandleMenuKeys(BMessage* message, const char* bytes);
	void _CancelMenus();

	// View support.
	void _Invalidate(BRect windowRect);
	// Moves the picture's pixels in source (window coordinates) by offset,
	// within visible; see BView::CopyBits.
	void _CopyBits(BRect source, BPoint offset, BRect visible);
	void _SetFocus(BView* view);
	void _ViewDetached(BView* view);
	bool _InWindowThread() const;
	void _LastMouse(BPoint* where, uint32* buttons) const;
	static BView* _DeepestAt(BView* view, BPoint point);
	BView* _Root() const { return fRoot; }

	// Messages from the display, one handler each.
	void _HandleMouseDown(BMessage* message);
	void _HandleMouseUp(BMessage* message);
	void _HandleMouseMoved(BMessage* message);
	void _HandleWheel(BMessage* message);
	void _HandleKeyDown(BMessage* message);
	void _HandleKeyUp(BMessage* message);
	void _HandleResized(BMessage* message);
	void _HandleMoved(BMessage* message);
	void _HandleActivated(BMessage* message);
	void _HandleMinimize(BMessage* message);
	void _HandleZoom(BMessage* message);
	void _HandleScreenChanged(BMessage* message);
	void _HandleExposed(BMessage* message);
	void _HandleWorkspacesChanged(BMessage* message);
	void _HandleWorkspaceActivated(BMessage* message);
	void _HandleUpdate(BMessage* message);
	void _HandlePulse(BMessage* message);

	void _SendMouseMoved(BView* view, BPoint where, uint32 transit);
	void _TrackMouseOver(BView* view, BPoint where);
	void _NavigateFrom(BView* view, bool forward);
	void _CallWindowActivated(bool active);
	void _CollectViews(BView* view, const std::function<bool(const BView*)>& wants,
	                   std::vector<BView*>* views) const;
	void _ForEachView(const std::function<bool(const BView*)>& wants,
	                  const std::function<void(BView*)>& action);
	static bool _HoldsView(const BView* parent, const BView* view);
	void _TellPointerListeners(BMessage* message, BPoint where, BView* served);
	BView* _KeyTarget(BMessage* message, const char* bytes) const;
	void _ResizeContent(int32 width, int32 height);
	display::PixelRect _ScreenPixels() const;
	void _SettleResize();
	void _Render();
	void _PostUpdate();
	void _SetCaptureView(BView* view, uint32 options);

	std::string fTitle;
	BRect fFrame;
	window_look fLook;
	window_feel fFeel;
	uint32 fFlags;
	uint32 fWorkspaces;
	int32 fShowLevel;
	bool fMinimized;
	bool fActive;
	bool fRunCalled;
	float fMinWidth;
	float fMaxWidth;
	float fMinHeight;
	float fMaxHeight;
	BRect fPreviousFrame;
	bool fZoomed;

	BView* fRoot;
	BView* fFocus;
	BView* fMouseView;
	BView* fCaptureView;
	// Where the last mouse message handled put the pointer.
	BPoint fPointer;
	bool fInMouseDown;
	BMenuBar* fKeyMenuBar;
	BButton* fDefaultButton;
	// The tracker of the menu bar whose menus are open, NULL when none is.
	BPrivate::MenuTracker* fMenuTracker;

	std::unique_ptr<BPrivate::DamageList> fInvalid;
	bool fUpdatePending;
	// The content has a new size whose FrameResized has not run yet.
	bool fResizeOwed;
	std::unique_ptr<BPrivate::WindowLink> fLink;
	std::unique_ptr<BPrivate::WindowRenderer> fRenderer;
};

#endif  // _WINDOW_H
