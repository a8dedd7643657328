// BWindow: construction, showing and hiding, geometry, quitting and the
// default hooks.

#include <Window.h>

#include <AppDefs.h>
#include <Autolock.h>
#include <Button.h>
#include <Log.h>
#include <Message.h>
#include <OS.h>
#include <Screen.h>
#include <View.h>

#include <algorithm>
#include <climits>

#include "DamageList.h"
#include "WindowLink.h"
#include "drawing/WindowRenderer.h"

namespace {

// The platform's panel grey, behind any part no view covers.
constexpr rgb_color kWindowBackground = {216, 216, 216, 255};
constexpr float kNoLimit = 32768.0f;

// Larger than any screen: a window is never made bigger, whatever it is
// asked for.
constexpr float kMaxPixels = 16384.0f;

// Turns a platform width or height into a pixel count, one more than the platform's figure because
// both edges count: 728 gives 729. The result stays within 1 and 16384, so even an empty frame
// yields a drawable size.
int32 pixels(float platformSize)
{
	// Written as a negated test so that NaN, which fails every comparison, also ends up as 1
	// pixel.
	if (!(platformSize >= 0))
		return 1;
	// The cap comes before the cast, as converting a float too large for int32 is undefined. The
	// default limit of 32768 comes out as 16384.
	return (int32)std::min(platformSize + 1.0f, kMaxPixels);
}

}  // namespace

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
                 uint32 workspaces)
    : BLooper(title)
{
	_Init(frame, title, look, feel, flags, workspaces);
}

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspaces)
    : BLooper(title)
{
	_Init(frame, title, _LookFor(type), _FeelFor(type), flags, workspaces);
}

void BWindow::_Init(BRect frame, const char* title, window_look look, window_feel feel,
                    uint32 flags, uint32 workspaces)
{
	BAutolock hold(this);
	fTitle = title != NULL ? title : "";
	fFrame = frame;
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	fWorkspaces = workspaces;
	fShowLevel = 1;
	fMinimized = false;
	fActive = false;
	fRunCalled = false;
	fMinWidth = 0;
	fMaxWidth = kNoLimit;
	fMinHeight = 0;
	fMaxHeight = kNoLimit;
	fZoomed = false;
	fFocus = fMouseView = fCaptureView = NULL;
	fPointer = BPoint(-1, -1);
	fInMouseDown = false;
	fKeyMenuBar = NULL;
	fDefaultButton = NULL;
	fMenuTracker = NULL;
	fUpdatePending = false;
	fResizeOwed = false;
	fInvalid = std::make_unique<BPrivate::DamageList>();
	fLink = std::make_unique<BPrivate::WindowLink>(this);
	fRenderer = std::make_unique<BPrivate::WindowRenderer>();
	fRenderer->Resize(pixels(frame.Width()), pixels(frame.Height()));
	fRoot = new BView(Bounds(), "", B_FOLLOW_ALL_SIDES, 0);
	fRoot->SetViewColor(kWindowBackground);
	fRoot->_SetWindow(this);
}

BWindow::~BWindow()
{
	BAutolock hold(this);
	// Menus are cancelled while the views they belong to still exist.
	_CancelMenus();
	fLink->Close();
	// No redraw is wanted any more while the views go.
	fRenderer.reset();
	// The count is read afresh each round, so the loop stays right if removing one child takes
	// others away. Each child is detached before it is deleted.
	while (fRoot->CountChildren() > 0) {
		BView* child = fRoot->ChildAt(fRoot->CountChildren() - 1);
		fRoot->RemoveChild(child);
		delete child;
	}
	fRoot->_SetWindow(NULL);
	delete fRoot;
}

window_look BWindow::_LookFor(window_type type)
{
	switch (type) {
		case B_TITLED_WINDOW:
			return B_TITLED_WINDOW_LOOK;
		case B_MODAL_WINDOW:
			return B_MODAL_WINDOW_LOOK;
		case B_DOCUMENT_WINDOW:
			return B_DOCUMENT_WINDOW_LOOK;
		case B_BORDERED_WINDOW:
			return B_BORDERED_WINDOW_LOOK;
		case B_FLOATING_WINDOW:
			return B_FLOATING_WINDOW_LOOK;
		default:
			return B_TITLED_WINDOW_LOOK;
	}
}

window_feel BWindow::_FeelFor(window_type type)
{
	switch (type) {
		case B_MODAL_WINDOW:
			return B_MODAL_APP_WINDOW_FEEL;
		case B_FLOATING_WINDOW:
			return B_FLOATING_APP_WINDOW_FEEL;
		// Titled, document and bordered windows differ only in look; they share the normal feel.
		default:
			return B_NORMAL_WINDOW_FEEL;
	}
}

void BWindow::_OpenDisplay()
{
	display::WindowSpec spec;
	// The position is truncated to whole pixels and the size goes through pixels(): a frame 13,
	// 40, 741, 646 becomes 13, 40 with 729 x 607 pixels.
	spec.frame = display::PixelRect{(int32)fFrame.left, (int32)fFrame.top, pixels(fFrame.Width()),
	                                pixels(fFrame.Height())};
	spec.title = fTitle;
	spec.bordered = fLook != B_NO_BORDER_WINDOW_LOOK && fLook != B_BORDERED_WINDOW_LOOK;
	// One of the two axis flags alone leaves the window resizable; it takes B_NOT_RESIZABLE or
	// both axis flags to fix the size.
	spec.resizable =
	    (fFlags & B_NOT_RESIZABLE) == 0 && (fFlags & (B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE)) !=
	                                           (B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE);
	spec.minimizable = (fFlags & B_NOT_MINIMIZABLE) == 0;
	spec.zoomable = (fFlags & B_NOT_ZOOMABLE) == 0;
	spec.closable = (fFlags & B_NOT_CLOSABLE) == 0;
	spec.acceptsFirstClick = (fFlags & B_WILL_ACCEPT_FIRST_CLICK) != 0;
	// The desktop keeps a window above the one it is transient for, and
	// knows no subsets of windows: every floating feel floats above the
	// application's main window.
	bool floating = fFeel == B_FLOATING_APP_WINDOW_FEEL || fFeel == B_FLOATING_SUBSET_WINDOW_FEEL ||
	                fFeel == B_FLOATING_ALL_WINDOW_FEEL;
	if (floating) {
		spec.kind = display::WindowKind::kUtility;
		spec.transientFor = BPrivate::WindowLink::MainWindowId();
	}
	fLink->Open(spec);
	fLink->SetSizeLimits(pixels(fMinWidth), pixels(fMinHeight), pixels(fMaxWidth),
	                     pixels(fMaxHeight));
}

void BWindow::_CloseDisplay()
{
	fLink->Close();
}

display::WindowId BWindow::_DisplayId() const
{
	return fLink->Id();
}

// Only the step from 1 to 0 opens the display window. A further Show() takes the level to -1, and
// then two Hide() calls are needed to hide the window.
void BWindow::Show()
{
	BAutolock hold(this);
	fShowLevel--;
	if (fShowLevel == 0) {
		_OpenDisplay();
		fLink->Show();
		fRenderer->ForceWholeFrame();
		_Invalidate(Bounds());
	}
	if (fRunCalled)
		return;
	// Set before Run(), so the thread is started at most once; a failed start is logged and not
	// tried again.
	fRunCalled = true;
	thread_id thread = Run();
	if (thread < 0)
		log_error("window \"%s\" could not start its thread: %s", Title(), strerror_status(thread));
}

void BWindow::Hide()
{
	BAutolock hold(this);
	fShowLevel++;
	// Only the step from 0 to 1 hides. A Hide() before the first Show() makes the level 2, and two
	// Show() calls are then needed.
	if (fShowLevel != 1)
		return;
	_CancelMenus();
	fLink->Hide();
}

void BWindow::Quit()
{
	if (!IsLocked())
		Lock();
	// The display window goes first, so no event arrives for a window that
	// is ending.
	fShowLevel = std::max<int32>(fShowLevel, 1);
	_CancelMenus();
	_CloseDisplay();
	// This deletes the window, so nothing after it may touch a member.
	BLooper::Quit();
}

// The application's end quits every looper left without calling Quit().
// What the subclasses' destructors then change in their views would ask a
// retired window for redraws; the display window goes first, as in Quit.
void BWindow::ThreadEnding()
{
	fShowLevel = std::max<int32>(fShowLevel, 1);
	_CancelMenus();
	_CloseDisplay();
	BLooper::ThreadEnding();
}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::Minimize(bool minimize)
{
	// When the desktop did the minimising, _HandleMinimize has already stored the new state, so
	// the call ends here and no request goes back to the desktop.
	if (minimize == fMinimized)
		return;
	fMinimized = minimize;
	fLink->Minimize(minimize);
}

void BWindow::Zoom(BPoint origin, float width, float height)
{
	// Both calls return early when nothing changes, so _HandleZoom can pass the present frame
	// without moving the window, or resizing it while its size is within the limits.
	MoveTo(origin);
	ResizeTo(width, height);
}

void BWindow::Zoom()
{
	BRect target;
	if (fZoomed) {
		target = fPreviousFrame;
	} else {
		fPreviousFrame = fFrame;
		target = BScreen(this).Frame();
		// A display that cannot tell its screen leaves the window as it is.
		if (!target.IsValid())
			target = fFrame;
		// Limits apply to right minus left: a screen 0 to 1919 wide with a maximum width of 799
		// gives a right edge of 799.
		target.right = target.left + std::clamp(target.Width(), fMinWidth, fMaxWidth);
		target.bottom = target.top + std::clamp(target.Height(), fMinHeight, fMaxHeight);
	}
	fZoomed = !fZoomed;
	Zoom(target.LeftTop(), target.Width(), target.Height());
}

void BWindow::Activate(bool active)
{
	if (active)
		fLink->Activate();
}

BRect BWindow::Bounds() const
{
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.LeftTop() + BPoint(dx, dy));
}

// Programmatic moves and resizes take effect at once; the hooks follow
// through the window's queue, as the desktop's own changes do. A resize
// calls FrameResized once, before the redraw at the new size, however the
// desktop reports it back.
void BWindow::MoveTo(BPoint where)
{
	if (where == fFrame.LeftTop())
		return;
	fFrame.OffsetTo(where);
	// The desktop gets whole pixels while fFrame keeps any fraction: an x of 10.7 is sent as 10.
	fLink->MoveTo((int32)where.x, (int32)where.y);
	BMessage moved(B_WINDOW_MOVED);
	if (moved.AddPoint("where", where) != B_OK || PostMessage(&moved, this) != B_OK)
		log_error("window \"%s\" could not report its move", Title());
}

void BWindow::ResizeBy(float dw, float dh)
{
	ResizeTo(fFrame.Width() + dw, fFrame.Height() + dh);
}

void BWindow::ResizeTo(float width, float height)
{
	// The cap is one below kMaxPixels because pixels() adds one: 16383 becomes 16384 pixels.
	width = std::clamp(width, fMinWidth, std::min(fMaxWidth, kMaxPixels - 1));
	height = std::clamp(height, fMinHeight, std::min(fMaxHeight, kMaxPixels - 1));
	if (width == fFrame.Width() && height == fFrame.Height())
		return;
	_ResizeContent(pixels(width), pixels(height));
	fLink->ResizeTo(pixels(width), pixels(height));
	// _SettleResize clears this when it calls FrameResized, so several resizes before the window's
	// thread gets there give one call, with the last size. If the post below fails, the next
	// redraw still settles it.
	fResizeOwed = true;
	if (PostMessage(B_WINDOW_RESIZED, this) != B_OK)
		log_error("window \"%s\" could not report its resize", Title());
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	// A maximum below its minimum is raised to it: 300 and 200 become 300 and 300. That keeps the
	// std::clamp calls in ResizeTo and Zoom valid, as they need low <= high.
	fMinWidth = std::max(0.0f, minWidth);
	fMaxWidth = std::max(fMinWidth, maxWidth);
	fMinHeight = std::max(0.0f, minHeight);
	fMaxHeight = std::max(fMinHeight, maxHeight);
	// The link takes both minimums first and then both maximums, unlike this method's own
	// parameter order.
	fLink->SetSizeLimits(pixels(fMinWidth), pixels(fMinHeight), pixels(fMaxWidth),
	                     pixels(fMaxHeight));
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
                            float* maxHeight) const
{
	if (minWidth != NULL)
		*minWidth = fMinWidth;
	if (maxWidth != NULL)
		*maxWidth = fMaxWidth;
	if (minHeight != NULL)
		*minHeight = fMinHeight;
	if (maxHeight != NULL)
		*maxHeight = fMaxHeight;
}

BPoint BWindow::ConvertToScreen(BPoint point) const
{
	return point + fFrame.LeftTop();
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fFrame.LeftTop();
}

void BWindow::SetTitle(const char* title)
{
	fTitle = title != NULL ? title : "";
	// The looper's name follows the title.
	SetName(fTitle.c_str());
	fLink->SetTitle(fTitle);
}

void BWindow::SetFlags(uint32 flags)
{
	// Only recorded here; _OpenDisplay reads the flags when it describes the window to the
	// desktop.
	fFlags = flags;
}

// The window's record changes first, so the two buttons' MakeDefault calls
// find it agreeing with them and do not call back.
void BWindow::SetDefaultButton(BButton* button)
{
	// This test also ends the recursion when a button's MakeDefault calls back with itself.
	if (button == fDefaultButton)
		return;
	BButton* old = fDefaultButton;
	fDefaultButton = button;
	if (old != NULL)
		old->MakeDefault(false);
	if (button != NULL)
		button->MakeDefault(true);
}

void BWindow::SetWorkspaces(uint32 workspaces)
{
	if (workspaces == fWorkspaces)
		return;
	uint32 old = fWorkspaces;
	// Stored before the hook runs, so Workspaces() called inside it gives the new value.
	fWorkspaces = workspaces;
	WorkspacesChanged(old, workspaces);
}

display::PixelRect BWindow::_ScreenPixels() const
{
	return fLink->ScreenFrame();
}

// The default hooks do nothing, so the event handlers can call them without asking whether a
// subclass overrides them.
void BWindow::FrameMoved(BPoint) {}
void BWindow::WorkspacesChanged(uint32, uint32) {}
void BWindow::WorkspaceActivated(int32, bool) {}
void BWindow::FrameResized(float, float) {}
void BWindow::ScreenChanged(BRect, color_space) {}
void BWindow::MenusBeginning() {}
void BWindow::MenusEnded() {}
void BWindow::WindowActivated(bool) {}

void BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}
