// Frames, bounds, coordinate conversions, resizing modes and the parts of the
// window that geometry changes invalidate.

#include <View.h>

#include <ScrollBar.h>
#include <Window.h>

#include <cmath>

namespace {

// The nibble codes of a resizing mode.
enum {
	kFollowTop = 1,
	kFollowLeft = 2,
	kFollowBottom = 3,
	kFollowRight = 4,
	kFollowCenter = 5,
};

// How far an edge moves when the parent grows by delta, given the rule and
// the parent's old and new sizes in pixels. Centred edges keep their
// distance to the parent's middle pixel, so repeated resizes do not drift.
float edge_shift(uint32 rule, uint32 farSide, float delta, float oldPixels, float newPixels)
{
	// The far side is right for horizontal edges and bottom for vertical ones. An edge tied to it
	// moves by the parent's full growth.
	if (rule == farSide)
		return delta;
	// Growing from 100 to 103 pixels shifts by 51 - 50 = 1, and from 103 to 104 by 52 - 51 = 1.
	// The sum equals the single step from 100 to 104, which is 2.
	if (rule == kFollowCenter)
		return std::floor(newPixels / 2) - std::floor(oldPixels / 2);
	// Top, left and a zero code end here: the edge keeps its distance to the parent's near side.
	return 0;
}

}  // namespace

// The size comes from the frame and the position from the scroll origin. A frame of (10, 10, 109,
// 59) scrolled to (0, 20) has the bounds (0, 20, 99, 69).
BRect BView::Bounds() const
{
	return BRect(fOrigin.x, fOrigin.y, fOrigin.x + fFrame.Width(), fOrigin.y + fFrame.Height());
}

BPoint BView::ConvertToParent(BPoint point) const
{
	// With the origin at (0, 20) and the frame at (10, 10), the point (5, 25) lies at (15, 15) in
	// the parent.
	return point - fOrigin + fFrame.LeftTop();
}

BRect BView::ConvertToParent(BRect rect) const
{
	BPoint offset = fFrame.LeftTop() - fOrigin;
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop() + fOrigin;
}

BRect BView::ConvertFromParent(BRect rect) const
{
	BPoint offset = fOrigin - fFrame.LeftTop();
	return rect.OffsetByCopy(offset.x, offset.y);
}

// Climbs one parent at a time. The topmost view's frame is in window coordinates, so the recursion
// ends there.
BPoint BView::ConvertToWindow(BPoint point) const
{
	BPoint inParent = ConvertToParent(point);
	return fParent != NULL ? fParent->ConvertToWindow(inParent) : inParent;
}

BRect BView::ConvertToWindow(BRect rect) const
{
	BPoint offset = ConvertToWindow(BPoint(0, 0));
	// No step scales or rotates, so the shift of a single point holds for the whole rectangle.
	return rect.OffsetByCopy(offset.x, offset.y);
}

// Undoes ConvertToWindow in reverse order: the ancestors convert first, from the top down, and
// this view's own step comes last.
BPoint BView::ConvertFromWindow(BPoint point) const
{
	BPoint inParent = fParent != NULL ? fParent->ConvertFromWindow(point) : point;
	return ConvertFromParent(inParent);
}

BRect BView::ConvertFromWindow(BRect rect) const
{
	BPoint offset = ConvertFromWindow(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint BView::ConvertToScreen(BPoint point) const
{
	BPoint inWindow = ConvertToWindow(point);
	return fWindow != NULL ? fWindow->ConvertToScreen(inWindow) : inWindow;
}

BRect BView::ConvertToScreen(BRect rect) const
{
	BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	BPoint inWindow = fWindow != NULL ? fWindow->ConvertFromScreen(point) : point;
	return ConvertFromWindow(inWindow);
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	BPoint offset = ConvertFromScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint BView::_WindowOrigin() const
{
	return ConvertToWindow(BPoint(0, 0));
}

// Cuts the view by each ancestor in turn, in window coordinates. A view scrolled fully out of
// sight gives an invalid rectangle, which Invalidate tests for.
BRect BView::_VisibleInWindow() const
{
	BRect mine = ConvertToWindow(Bounds());
	return fParent != NULL ? mine & fParent->_VisibleInWindow() : mine;
}

void BView::MoveBy(float dx, float dy)
{
	if (dx == 0 && dy == 0)
		return;
	BRect old = fFrame;
	fFrame.OffsetBy(dx, dy);
	_FrameChanged(old);
}

void BView::MoveTo(BPoint where)
{
	MoveBy(where.x - fFrame.left, where.y - fFrame.top);
}

void BView::ResizeBy(float dw, float dh)
{
	if (dw == 0 && dh == 0)
		return;
	BRect old = fFrame;
	fFrame.right += dw;
	fFrame.bottom += dh;
	_FrameChanged(old);
}

void BView::ResizeTo(float width, float height)
{
	ResizeBy(width - fFrame.Width(), height - fFrame.Height());
}

void BView::ScrollBy(float dx, float dy)
{
	if (dx == 0 && dy == 0)
		return;
	// Child frames are in this coordinate system, so children shift in the window without any
	// change to their frames. The origin must change before Invalidate and the scroll bars, which
	// both use the new value.
	fOrigin += BPoint(dx, dy);
	Invalidate();
	_ScrollBarsFollow(dx != 0, dy != 0);
}

// Only the bars of the directions that moved follow: a view that keeps its
// vertical bar's value in other units is not reset by a sideways scroll.
void BView::_ScrollBarsFollow(bool horizontal, bool vertical)
{
	if (horizontal && fHorizontalScrollBar != NULL)
		fHorizontalScrollBar->_TargetScrolled(fOrigin);
	if (vertical && fVerticalScrollBar != NULL)
		fVerticalScrollBar->_TargetScrolled(fOrigin);
}

void BView::ScrollTo(BPoint where)
{
	ScrollBy(where.x - fOrigin.x, where.y - fOrigin.y);
}

// Runs after fFrame has changed, with the old frame for comparison. Invalidates first, then lets
// the children follow, and calls the hooks last, so FrameResized finds the children already laid
// out. Children follow even without a window; the hooks need one.
void BView::_FrameChanged(BRect old)
{
	bool moved = old.LeftTop() != fFrame.LeftTop();
	float dw = fFrame.Width() - old.Width();
	float dh = fFrame.Height() - old.Height();
	if (moved) {
		_InvalidateInParent(old);
		_InvalidateInParent(fFrame);
	} else {
		_InvalidateResized(old);
	}
	if (dw != 0 || dh != 0) {
		// A child's own frame hooks can run inside this loop and change the list, so the size is
		// read again on each turn and no iterator is held.
		for (size_t i = 0; i < fChildren.size(); i++)
			fChildren[i]->_ParentResized(dw, dh);
	}
	if ((fFlags & B_FRAME_EVENTS) == 0 || fWindow == NULL)
		return;
	if (moved)
		FrameMoved(fFrame.LeftTop());
	if (dw != 0 || dh != 0)
		FrameResized(fFrame.Width(), fFrame.Height());
}

// A view that draws everything anew on a resize is invalidated whole;
// others only where the new and old frames differ.
void BView::_InvalidateResized(BRect old)
{
	if ((fFlags & B_FULL_UPDATE_ON_RESIZE) != 0) {
		_InvalidateInParent(old | fFrame);
		return;
	}
	// Growing from (0, 0, 99, 49) to (0, 0, 119, 59) invalidates the strips (100, 0, 119, 59) and
	// (0, 50, 99, 59), which do not overlap. If only the height changes, the first strip has its
	// left edge past its right one and is dropped as invalid.
	BRect all = old | fFrame;
	BRect kept = old & fFrame;
	_InvalidateInParent(BRect(kept.right + 1, all.top, all.right, all.bottom));
	_InvalidateInParent(BRect(all.left, kept.bottom + 1, kept.right, all.bottom));
}

// Works through the parent because the area a view gives up lies outside its new frame, where its
// own Invalidate would clip it away.
void BView::_InvalidateInParent(BRect parentRect)
{
	if (fWindow == NULL || fShowLevel > 0 || !parentRect.IsValid())
		return;
	if (fParent != NULL)
		fParent->Invalidate(parentRect);
	else
		fWindow->_Invalidate(parentRect);
}

void BView::_ParentResized(float dw, float dh)
{
	uint32 mode = fResizingMode;
	BRect parent = fParent->Bounds();
	// The parent already has its new size here, so the old one is found by subtracting the growth.
	// The added 1 turns a width between inclusive edges into a count of pixels.
	float newW = parent.Width() + 1, newH = parent.Height() + 1;
	float oldW = newW - dw, oldH = newH - dh;
	BRect frame = fFrame;
	// Each edge has four bits of the mode: top, left, bottom and right from high to low. With
	// 0x1234 and a parent 10 wider, the left code 2 shifts by 0 and the right code 4 by 10, so the
	// view widens with its parent.
	frame.left += edge_shift((mode >> 8) & 0xf, kFollowRight, dw, oldW, newW);
	frame.right += edge_shift(mode & 0xf, kFollowRight, dw, oldW, newW);
	frame.top += edge_shift((mode >> 12) & 0xf, kFollowBottom, dh, oldH, newH);
	frame.bottom += edge_shift((mode >> 4) & 0xf, kFollowBottom, dh, oldH, newH);
	// An unmoved frame ends the descent: the views below depend only on this view's size.
	if (frame == fFrame)
		return;
	BRect old = fFrame;
	fFrame = frame;
	_FrameChanged(old);
}

void BView::Invalidate(BRect rect)
{
	if (fWindow == NULL || fShowLevel > 0 || !rect.IsValid())
		return;
	// Parts outside the view or any ancestor are cut off, so invalidating something scrolled out
	// of sight asks for no redraw.
	BRect visible = ConvertToWindow(rect) & _VisibleInWindow();
	if (visible.IsValid())
		fWindow->_Invalidate(visible);
}

void BView::Invalidate()
{
	Invalidate(Bounds());
}
