// A window's views: the tree below its root view, focus, the invalid region
// and the redraw that turns it into a frame for the display.

#include <Window.h>

#include <Autolock.h>
#include <Button.h>
#include <MenuBar.h>
#include <OS.h>
#include <View.h>

#include "DamageList.h"
#include "WindowLink.h"
#include "drawing/WindowRenderer.h"

namespace {

// The parts of rect outside cut: up to four rectangles.
std::vector<BRect> rect_minus(BRect rect, BRect cut)
{
	cut = cut & rect;
	if (!cut.IsValid())
		return {rect};
	std::vector<BRect> parts = {
	    BRect(rect.left, rect.top, rect.right, cut.top - 1),
	    BRect(rect.left, cut.bottom + 1, rect.right, rect.bottom),
	    BRect(rect.left, cut.top, cut.left - 1, cut.bottom),
	    BRect(cut.right + 1, cut.top, rect.right, cut.bottom),
	};
	std::erase_if(parts, [](const BRect& part) { return !part.IsValid(); });
	return parts;
}

// Set while this thread draws a window: a drawing hook that asks for an
// update (a setter that presents at once) must not start a redraw inside
// the one running.
thread_local bool tRendering = false;

}  // namespace

void BWindow::AddChild(BView* child, BView* sibling)
{
	BAutolock hold(this);
	fRoot->AddChild(child, sibling);
}

bool BWindow::RemoveChild(BView* child)
{
	BAutolock hold(this);
	return fRoot->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
	return fRoot->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
	return fRoot->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
	for (BView* child : fRoot->fChildren) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return NULL;
}

BView* BWindow::FindView(BPoint point) const
{
	BView* view = _DeepestAt(fRoot, point);
	return view == fRoot ? NULL : view;
}

// point is in view's parent's coordinates; later children lie on top.
BView* BWindow::_DeepestAt(BView* view, BPoint point)
{
	if (view->fShowLevel > 0 || !view->fFrame.Contains(point))
		return NULL;
	BPoint local = view->ConvertFromParent(point);
	for (auto child = view->fChildren.rbegin(); child != view->fChildren.rend(); ++child) {
		if (BView* found = _DeepestAt(*child, local))
			return found;
	}
	return view;
}

void BWindow::_SetFocus(BView* view)
{
	fFocus = view;
}

void BWindow::_SetCaptureView(BView* view, uint32)
{
	fCaptureView = view;
}

void BWindow::_ViewDetached(BView* view)
{
	if (fFocus == view)
		fFocus = NULL;
	if (fMouseView == view)
		fMouseView = NULL;
	if (fCaptureView == view)
		fCaptureView = NULL;
	if (fDefaultButton == view)
		fDefaultButton = NULL;
	if (fKeyMenuBar != NULL && static_cast<BView*>(fKeyMenuBar) == view)
		fKeyMenuBar = NULL;
}

void BWindow::_NavigateFrom(BView* view, bool forward)
{
	BView* next = (view != NULL ? view : fRoot)->_NextNavigable(forward);
	if (next != NULL)
		next->MakeFocus(true);
}

void BWindow::_CallWindowActivated(bool active)
{
	// A hook may remove or delete views, its own included.
	_ForEachView([](const BView*) { return true; },
	             [active](BView* view) { view->WindowActivated(active); });
}

void BWindow::_CollectViews(BView* view, const std::function<bool(const BView*)>& wants,
                            std::vector<BView*>* views) const
{
	if (view != fRoot && wants(view))
		views->push_back(view);
	for (BView* child : view->fChildren)
		_CollectViews(child, wants, views);
}

// Calls action on each view, in tree order, that wants picks. A hook may
// remove views, so each is looked up again before it is called.
void BWindow::_ForEachView(const std::function<bool(const BView*)>& wants,
                           const std::function<void(BView*)>& action)
{
	std::vector<BView*> views;
	_CollectViews(fRoot, wants, &views);
	for (BView* view : views) {
		if (_HoldsView(fRoot, view))
			action(view);
	}
}

bool BWindow::_HoldsView(const BView* parent, const BView* view)
{
	for (const BView* child : parent->fChildren) {
		if (child == view || _HoldsView(child, view))
			return true;
	}
	return false;
}

bool BWindow::_InWindowThread() const
{
	return Thread() >= 0 && find_thread(NULL) == Thread();
}

void BWindow::_LastMouse(BPoint* where, uint32* buttons) const
{
	fLink->LastMouse(where, buttons);
}

bool BWindow::NeedsUpdate() const
{
	return !fInvalid->IsEmpty();
}

void BWindow::_Invalidate(BRect windowRect)
{
	if (fRenderer == NULL || fShowLevel > 0)
		return;
	if (fInvalid->Include(windowRect & Bounds()))
		_PostUpdate();
}

// The pixels move in the picture at once; what the picture still owes (the
// damage waiting inside source) moves with them, and the part of the
// destination that had no pixels to move from is drawn anew.
void BWindow::_CopyBits(BRect source, BPoint offset, BRect visible)
{
	BRect wanted = source.OffsetByCopy(offset.x, offset.y) & visible & Bounds();
	BRect from = wanted.OffsetByCopy(-offset.x, -offset.y) & visible & Bounds();
	BRect to = from.OffsetByCopy(offset.x, offset.y);
	if (fRenderer == NULL || fShowLevel > 0 || !fLink->IsOpen() || !from.IsValid()) {
		_Invalidate(wanted);
		return;
	}
	std::vector<BRect> owed = fInvalid->PartsIn(from);
	fRenderer->MovePixels(from, offset);
	for (const BRect& rect : owed)
		_Invalidate(rect.OffsetByCopy(offset.x, offset.y));
	for (const BRect& rect : rect_minus(wanted, to))
		_Invalidate(rect);
	_PostUpdate();
}

void BWindow::_Render()
{
	if (fRenderer == NULL || fShowLevel > 0 || !fLink->IsOpen())
		return;
	if (fInvalid->IsEmpty() && !fRenderer->HasMovedPixels())
		return;
	std::vector<BRect> damage = fInvalid->Take();
	tRendering = true;
	const display::Frame& frame = fRenderer->Render(fRoot, damage);
	tRendering = false;
	fLink->Present(frame);
}

void BWindow::_ResizeContent(int32 width, int32 height)
{
	fFrame.right = fFrame.left + width - 1;
	fFrame.bottom = fFrame.top + height - 1;
	if (fRenderer != NULL)
		fRenderer->Resize(width, height);
	fRoot->ResizeTo(width - 1, height - 1);
	// A new size needs a whole new frame, even when nothing inside changed.
	_Invalidate(Bounds());
}

void BWindow::UpdateIfNeeded()
{
	if (!_InWindowThread() || tRendering)
		return;
	_SettleResize();
	_Render();
}
