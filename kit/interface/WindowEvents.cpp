// How a window dispatches the display's events: mouse to the view under the
// pointer (or the one holding the mouse), keys to the focus view, and the
// window notifications to their hooks.

#include <Window.h>

#include <AppDefs.h>
#include <Button.h>
#include <Log.h>
#include <Message.h>
#include <Screen.h>
#include <View.h>

#include <cstring>

#include "TextControlField.h"
#include "WindowLink.h"
#include "drawing/WindowRenderer.h"

namespace {

// Asks the window's thread to redraw what is invalid.
constexpr uint32 kMsgUpdate = '_vUP';
// Larger than any screen; a bigger size is a fault, not a window.
constexpr int32 kMaxWindowPixels = 16384;

// Display events come from our own backends; one without its position is a
// backend fault, reported and dropped rather than delivered at 0, 0.
bool where_of(BMessage* message, BPoint* where)
{
	if (message->FindPoint("where", where) == B_OK)
		return true;
	uint32 what = message->what;
	char code[5] = {(char)(what >> 24), (char)(what >> 16), (char)(what >> 8), (char)what, '\0'};
	log_error("display event '%s' without a position; dropped", code);
	return false;
}

int32 int32_of(BMessage* message, const char* name)
{
	int32 value = 0;
	if (message->FindInt32(name, &value) != B_OK)
		value = 0;
	return value;
}

}  // namespace

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	if (_FilterForMenus(message))
		return;
	switch (message->what) {
		case B_MOUSE_DOWN:
			_HandleMouseDown(message);
			break;
		case B_MOUSE_UP:
			_HandleMouseUp(message);
			break;
		case B_MOUSE_MOVED:
			_HandleMouseMoved(message);
			break;
		case B_MOUSE_WHEEL_CHANGED:
			_HandleWheel(message);
			break;
		case B_KEY_DOWN:
			_HandleKeyDown(message);
			break;
		case B_KEY_UP:
			_HandleKeyUp(message);
			break;
		case B_WINDOW_RESIZED:
			_HandleResized(message);
			break;
		case B_WINDOW_MOVED:
			_HandleMoved(message);
			break;
		case B_WINDOW_ACTIVATED:
			_HandleActivated(message);
			break;
		case B_MINIMIZE:
			_HandleMinimize(message);
			break;
		case B_ZOOM:
			_HandleZoom(message);
			break;
		case B_SCREEN_CHANGED:
			_HandleScreenChanged(message);
			break;
		case B_WORKSPACES_CHANGED:
			_HandleWorkspacesChanged(message);
			break;
		case B_WORKSPACE_ACTIVATED:
			_HandleWorkspaceActivated(message);
			break;
		case display::kMsgExposed:
			_HandleExposed(message);
			break;
		case kMsgUpdate:
			_HandleUpdate(message);
			break;
		case B_PULSE:
			_HandlePulse(message);
			break;
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}

void BWindow::_HandleMouseDown(BMessage* message)
{
	BPoint where;
	if (!where_of(message, &where))
		return;
	fPointer = where;
	BView* target = fCaptureView != NULL ? fCaptureView : FindView(where);
	if (target == NULL)
		return;
	// The keyboard focus follows a click on a view that takes it; the old
	// focus's hook may change the tree, so the target is looked up again.
	if (fCaptureView == NULL && (target->Flags() & B_NAVIGABLE) != 0) {
		target->MakeFocus(true);
		if (!_HoldsView(fRoot, target))
			return;
	}
	fInMouseDown = true;
	target->MouseDown(target->ConvertFromWindow(where));
	fInMouseDown = false;
	_TellPointerListeners(message, where, target);
}

void BWindow::_HandleMouseUp(BMessage* message)
{
	BPoint where;
	if (!where_of(message, &where))
		return;
	fPointer = where;
	BView* target = fCaptureView != NULL ? fCaptureView : FindView(where);
	// Releasing every button ends a capture; the hook may delete the view.
	if (int32_of(message, "buttons") == 0)
		fCaptureView = NULL;
	if (target != NULL)
		target->MouseUp(target->ConvertFromWindow(where));
	_TellPointerListeners(message, where, target);
}

void BWindow::_HandleMouseMoved(BMessage* message)
{
	BPoint where;
	if (!where_of(message, &where))
		return;
	fPointer = where;
	BView* under = FindView(where);
	if (fCaptureView == NULL) {
		_TrackMouseOver(under, where);
		_TellPointerListeners(message, where, under);
		return;
	}
	bool inside = under == fCaptureView;
	bool wasInside = fMouseView == fCaptureView;
	uint32 transit = inside ? (wasInside ? B_INSIDE_VIEW : B_ENTERED_VIEW)
	                        : (wasInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW);
	// Only the holding view hears of the pointer now; the view under it
	// gets its B_ENTERED_VIEW once the mouse is released.
	fMouseView = inside ? fCaptureView : NULL;
	BView* captured = fCaptureView;
	_SendMouseMoved(captured, where, transit);
	_TellPointerListeners(message, where, captured);
}

// Views that asked for every pointer event (SetEventMask) hear of the ones
// the pointer's own target got.
void BWindow::_TellPointerListeners(BMessage* message, BPoint where, BView* served)
{
	auto listens = [served](const BView* view) {
		return view != served && (view->fEventMask & B_POINTER_EVENTS) != 0;
	};
	_ForEachView(listens, [message, where](BView* view) {
		BPoint local = view->ConvertFromWindow(where);
		if (message->what == B_MOUSE_DOWN)
			view->MouseDown(local);
		else if (message->what == B_MOUSE_UP)
			view->MouseUp(local);
		else
			view->MouseMoved(local, view->Bounds().Contains(local) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW,
			                 NULL);
	});
}

// Without a capture, the view the pointer left hears B_EXITED_VIEW and the
// one it entered B_ENTERED_VIEW; staying inside gives B_INSIDE_VIEW.
void BWindow::_TrackMouseOver(BView* under, BPoint where)
{
	if (under == fMouseView) {
		if (under != NULL)
			_SendMouseMoved(under, where, B_INSIDE_VIEW);
		return;
	}
	BView* left = fMouseView;
	fMouseView = under;
	if (left != NULL)
		_SendMouseMoved(left, where, B_EXITED_VIEW);
	// The exit hook may have removed the view just entered.
	if (under != NULL && fMouseView == under)
		_SendMouseMoved(under, where, B_ENTERED_VIEW);
}

void BWindow::_SendMouseMoved(BView* view, BPoint where, uint32 transit)
{
	view->MouseMoved(view->ConvertFromWindow(where), transit, NULL);
}

void BWindow::_HandleWheel(BMessage* message)
{
	BView* target = FindView(fPointer);
	if (target == NULL)
		target = fFocus;
	if (target != NULL)
		target->MessageReceived(message);
}

void BWindow::_HandleKeyDown(BMessage* message)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes[0] == '\0')
		return;
	int32 length = (int32)strlen(bytes);
	if (_HandleMenuKeys(message, bytes))
		return;
	if (BView* target = _KeyTarget(message, bytes)) {
		target->KeyDown(bytes, length);
		return;
	}
	// With no focus yet, Tab starts the navigation.
	if (length == 1 && bytes[0] == B_TAB)
		_NavigateFrom(NULL, (int32_of(message, "modifiers") & B_SHIFT_KEY) == 0);
}

void BWindow::_HandleKeyUp(BMessage* message)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes[0] == '\0')
		return;
	if (BView* target = _KeyTarget(message, bytes))
		target->KeyUp(bytes, (int32)strlen(bytes));
}

// Enter without Shift, Control, Alt or Command goes to an enabled, visible
// default button wherever the focus is, except in a text control, which
// acts on Enter itself; every other key to the focus view.
BView* BWindow::_KeyTarget(BMessage* message, const char* bytes) const
{
	const uint32 kChordKeys = B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY | B_COMMAND_KEY;
	bool plainEnter = bytes[0] == B_ENTER && bytes[1] == '\0' &&
	                  ((uint32)int32_of(message, "modifiers") & kChordKeys) == 0 &&
	                  dynamic_cast<const BPrivate::TextControlField*>(fFocus) == NULL;
	BButton* button = fDefaultButton;
	if (plainEnter && button != NULL && button->IsEnabled() && !button->IsHidden())
		return button;
	return fFocus;
}

// The size comes from the link, which keeps the newest the desktop
// reported: a burst of resizes is taken up once, and a resize taken up by
// UpdateIfNeeded or a redraw already leaves nothing to do here.
void BWindow::_HandleResized(BMessage*)
{
	_SettleResize();
}

void BWindow::_SettleResize()
{
	int32 width = 0, height = 0;
	bool reported = fLink->TakeReportedSize(&width, &height);
	if (reported &&
	    (width <= 0 || height <= 0 || width > kMaxWindowPixels || height > kMaxWindowPixels)) {
		log_error("window \"%s\" got a resize to %d x %d; ignored", Title(), (int)width,
		          (int)height);
	} else if (reported &&
	           (width != Bounds().IntegerWidth() + 1 || height != Bounds().IntegerHeight() + 1)) {
		_ResizeContent(width, height);
		fResizeOwed = true;
	}
	if (!fResizeOwed)
		return;
	fResizeOwed = false;
	FrameResized(fFrame.Width(), fFrame.Height());
}

void BWindow::_HandleMoved(BMessage* message)
{
	BPoint where;
	if (!where_of(message, &where))
		return;
	fFrame.OffsetTo(where);
	FrameMoved(where);
}

void BWindow::_HandleActivated(BMessage* message)
{
	bool active = false;
	if (message->FindBool("active", &active) != B_OK)
		active = false;
	fActive = active;
	WindowActivated(active);
	_CallWindowActivated(active);
}

void BWindow::_HandleMinimize(BMessage* message)
{
	bool minimize = false;
	if (message->FindBool("minimize", &minimize) != B_OK)
		minimize = false;
	// The desktop has done it already; the hook only hears of it.
	fMinimized = minimize;
	Minimize(minimize);
}

// The desktop has zoomed the window already and reports the new frame with
// its own moves and resizes; the hook hears of it with the frame as it is,
// so the window never fights the desktop over its size.
void BWindow::_HandleZoom(BMessage*)
{
	Zoom(fFrame.LeftTop(), fFrame.Width(), fFrame.Height());
}

void BWindow::_HandleScreenChanged(BMessage* message)
{
	BScreen screen(this);
	BRect frame;
	if (message->FindRect("frame", &frame) != B_OK || !frame.IsValid())
		frame = screen.Frame();
	ScreenChanged(frame, screen.ColorSpace());
}

void BWindow::_HandleWorkspacesChanged(BMessage* message)
{
	WorkspacesChanged((uint32)int32_of(message, "be:old"), (uint32)int32_of(message, "be:new"));
}

void BWindow::_HandleWorkspaceActivated(BMessage* message)
{
	bool active = false;
	if (message->FindBool("be:active", &active) != B_OK)
		active = false;
	WorkspaceActivated(int32_of(message, "be:workspace"), active);
}

void BWindow::_HandleExposed(BMessage*)
{
	if (fRenderer == NULL)
		return;
	fRenderer->ForceWholeFrame();
	_Invalidate(Bounds());
}

// A pending resize comes first, so its FrameResized and what that hook
// changes are drawn in the same frame.
void BWindow::_HandleUpdate(BMessage*)
{
	_SettleResize();
	fUpdatePending = false;
	_Render();
}

void BWindow::_HandlePulse(BMessage*)
{
	_ForEachView([](const BView* view) { return (view->fFlags & B_PULSE_NEEDED) != 0; },
	             [](BView* view) { view->Pulse(); });
}

void BWindow::_PostUpdate()
{
	// A window on its way out (told to quit, its views going) draws nothing
	// more: its queue takes no update, and that is no fault.
	if (fUpdatePending || IsQuitting())
		return;
	fUpdatePending = true;
	if (PostMessage(kMsgUpdate, this) != B_OK) {
		fUpdatePending = false;
		log_error("window \"%s\" could not ask for a redraw", Title());
	}
}
