#ifndef _VIEW_H
#define _VIEW_H

// A rectangle of a window that draws itself and receives input. Views form a
// tree: a view owns its children and deletes them when it is deleted; Parent()
// and Window() are back-pointers that own nothing. A view is deleted only
// when it is in no window (RemoveSelf first); the window deletes the views it
// holds when it goes.
//
// Coordinates: Frame() is in the parent's coordinate system, Bounds() in the
// view's own; ScrollBy/ScrollTo move the bounds' origin. Whole numbers name
// pixel centres and rectangles include their right and bottom edges.
//
// Thread: once attached, a view is used with its window locked; the hooks run
// in the window's thread. Before attaching, the creating thread owns it.
//
// Drawing: the window calls Draw (and DrawAfterChildren) through a wrapper
// that clips to the view's visible part and the update region and restores
// the drawing state afterwards, so overrides only draw. Drawing calls take
// effect only inside those hooks; elsewhere call Invalidate() and draw in
// Draw. Text is always plain text, never markup.

#include <memory>
#include <vector>

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>

class BMessage;
class BScrollBar;
class BScrollView;
class BWindow;

namespace BPrivate {
class Canvas;
class ViewRenderer;
struct Paint;
}  // namespace BPrivate

class BView : public BHandler
{
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	~BView() override;

	// Hooks, in the platform's order.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void WindowActivated(bool active);
	// The default moves the keyboard focus on B_TAB (backwards with Shift)
	// to the next B_NAVIGABLE view of the window.
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void Pulse();
	// Called only for views with B_FRAME_EVENTS.
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void TargetedByScrollView(BScrollView* scrollView);
	// Called after the children have drawn, only with B_DRAW_ON_CHILDREN.
	virtual void DrawAfterChildren(BRect updateRect);
	void MessageReceived(BMessage* message) override;

	// The tree. AddChild inserts before sibling (at the end when NULL) and
	// attaches the child's subtree when this view is in a window: every
	// AttachedToWindow runs parent first, then every AllAttached children
	// first. Adding a view that already has a parent is a bug and is refused.
	void AddChild(BView* child, BView* sibling = NULL);
	// Detaches the child (DetachedFromWindow parent first, AllDetached
	// children first); the caller owns it afterwards. False if it is not a
	// child of this view.
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const { return (int32)fChildren.size(); }
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	// NULL for a view added directly to a window.
	BView* Parent() const;
	BWindow* Window() const { return fWindow; }
	// This view or the first descendant with the name, depth first.
	BView* FindView(const char* name) const;

	// Geometry.
	BRect Frame() const { return fFrame; }
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
	void ResizeBy(float dw, float dh);
	void ResizeTo(float width, float height);
	void ScrollBy(float dx, float dy);
	// Virtual, so a view that scrolls by other units than pixels (a list
	// scrolled by row index) can take its scroll bars' values itself.
	virtual void ScrollTo(BPoint where);
	void ScrollTo(float x, float y) { ScrollTo(BPoint(x, y)); }

	BPoint ConvertToParent(BPoint point) const;
	BRect ConvertToParent(BRect rect) const;
	BPoint ConvertFromParent(BPoint point) const;
	BRect ConvertFromParent(BRect rect) const;
	BPoint ConvertToWindow(BPoint point) const;
	BRect ConvertToWindow(BRect rect) const;
	BPoint ConvertFromWindow(BPoint point) const;
	BRect ConvertFromWindow(BRect rect) const;
	// Without a window the view's window coordinates are taken as screen
	// coordinates.
	BPoint ConvertToScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertFromScreen(BRect rect) const;

	// The scroll bar of that orientation whose target this view is, or
	// NULL. A view with scroll bars hands them the mouse wheel.
	BScrollBar* ScrollBar(orientation posture) const;

	virtual void SetResizingMode(uint32 mode);
	uint32 ResizingMode() const { return fResizingMode; }
	virtual void SetFlags(uint32 flags);
	uint32 Flags() const { return fFlags; }

	// Visibility. Hide and Show nest: a view hidden twice needs two Shows.
	// IsHidden() is true when the view, an ancestor or the window is hidden;
	// IsHidden(lookingFrom) looks only up to (not including) lookingFrom's
	// parent and ignores the window.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;
	bool IsHidden(const BView* lookingFrom) const;

	void Invalidate(BRect rect);
	void Invalidate();

	// Focus: at most one view of a window is its focus, the target of keys.
	// Does nothing while the view is in no window.
	virtual void MakeFocus(bool focus = true);
	bool IsFocus() const;

	// The mouse as the display last reported it (possibly ahead of the
	// messages still queued), in this view's coordinates.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	// Called in MouseDown: with B_POINTER_EVENTS the view gets every mouse
	// event until the buttons are released. B_ERROR outside a mouse press.
	[[nodiscard]] status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
	// A lasting mask: with B_POINTER_EVENTS the view hears of every mouse
	// press, release and move in its window, wherever the pointer is.
	[[nodiscard]] status_t SetEventMask(uint32 mask, uint32 options = 0);
	uint32 EventMask() const { return fEventMask; }

	// Colours. The view colour fills the background before Draw;
	// B_TRANSPARENT_COLOR fills nothing. Alpha counts only in B_OP_ALPHA.
	void SetViewColor(rgb_color color);
	void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
	rgb_color ViewColor() const { return fViewColor; }
	void SetHighColor(rgb_color color);
	void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
	rgb_color LowColor() const;

	// Fonts. mask picks the properties copied from font (B_FONT_*).
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetFontHeight(font_height* height) const;

	// Drawing state, saved and restored by PushState and PopState.
	void SetPenSize(float size);
	float PenSize() const;
	void SetDrawingMode(drawing_mode mode);
	drawing_mode DrawingMode() const;
	void MovePenTo(BPoint point);
	void MovePenTo(float x, float y) { MovePenTo(BPoint(x, y)); }
	void MovePenBy(float dx, float dy);
	BPoint PenLocation() const;
	void PushState();
	void PopState();
	// Limits drawing to rect (view coordinates) on top of the window's own
	// clipping; NULL lifts the limit. Part of the pushed state.
	void ConstrainClippingRegion(const BRect* rect);

	// Drawing calls.
	void StrokeLine(BPoint to, pattern p = B_SOLID_HIGH);
	void StrokeLine(BPoint from, BPoint to, pattern p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, pattern p = B_SOLID_HIGH);
	void FillRect(BRect rect, pattern p = B_SOLID_HIGH);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, pattern p = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
	void FillTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
	// Draws plain text with its baseline at the point (or the pen) and moves
	// the pen to the text's end.
	void DrawString(const char* string, BPoint where);
	void DrawString(const char* string, int32 length, BPoint where);
	void DrawString(const char* string);

	// Moves the pixels already drawn in source (view coordinates) to
	// destination, whole pixels at a time and with source's size, and
	// invalidates the parts of destination that had nothing to move from
	// (outside the view's visible part, or waiting to be drawn there), so
	// a scrolled view redraws only what came into view. Called outside the
	// drawing hooks (inside them it invalidates destination instead). It
	// moves the window's pixels, so it suits views with nothing drawn over
	// the area (no children or siblings there).
	void CopyBits(BRect source, BRect destination);

	// Hand what was drawn to the display: Flush soon, Sync before returning.
	// Both do nothing inside a drawing hook.
	void Flush() const;
	void Sync() const;

private:
	friend class BWindow;
	friend class BScrollBar;
	friend class BPrivate::ViewRenderer;

	struct State;

	void _Attach(BWindow* window);
	void _Detach();
	void _CallAllAttached();
	void _CallAllDetached();
	void _SetWindow(BWindow* window);
	bool _IsRoot() const;
	void _ParentResized(float dw, float dh);
	void _FrameChanged(BRect oldFrame);
	void _InvalidateResized(BRect oldFrame);
	void _InvalidateInParent(BRect parentRect);
	BRect _VisibleInWindow() const;
	BPoint _WindowOrigin() const;
	BView* _NextNavigable(bool forward) const;
	void _SetScrollBar(BScrollBar* bar, orientation posture);
	void _ScrollBarsFollow(bool horizontal, bool vertical);
	bool _WheelToScrollBars(BMessage* message);
	void _ApplyClipping();
	BPrivate::Paint _Paint(pattern p) const;
	bool _CanDraw() const { return fCanvas != NULL; }
	State& _State() { return *fStates.back(); }
	const State& _State() const { return *fStates.back(); }

	BRect fFrame;
	BPoint fOrigin;
	uint32 fResizingMode;
	uint32 fFlags;
	BView* fParent;
	BWindow* fWindow;
	std::vector<BView*> fChildren;
	int32 fShowLevel;
	uint32 fEventMask;
	uint32 fEventOptions;
	rgb_color fViewColor;
	std::vector<std::unique_ptr<State>> fStates;
	// PopState stops here: the states a drawing hook may not pop.
	size_t fStateFloor;
	BPrivate::Canvas* fCanvas;
	// The bars targeting this view; they tell it when they go.
	BScrollBar* fHorizontalScrollBar;
	BScrollBar* fVerticalScrollBar;
};

#endif  // _VIEW_H
