// The view tree: construction, children, attaching to and detaching from a
// window, and the default hooks.

#include <View.h>

#include <AppDefs.h>
#include <Log.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "ViewState.h"

// Keeps each view's parent, child list and window in step as subtrees join and leave a window. A
// child still linked when its parent dies is deleted with it, while one taken out by RemoveChild
// belongs to the caller. AddChild links first and then, if this view has a window, walks the
// subtree twice, once to set the window and once for AllAttached. RemoveChild mirrors this with
// two walks before unlinking, and the window pointer is cleared only in the second. The remaining
// hooks are empty defaults, except that wheel messages go to the scroll bars.
BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name),
      fFrame(frame),
      fOrigin(0, 0),
      fResizingMode(resizingMode),
      fFlags(flags),
      fParent(NULL),
      fWindow(NULL),
      fShowLevel(0),
      fEventMask(0),
      fEventOptions(0),
      fViewColor(make_color(255, 255, 255)),
      fStateFloor(1),
      fCanvas(NULL),
      fHorizontalScrollBar(NULL),
      fVerticalScrollBar(NULL)
{
	fStates.push_back(std::make_unique<State>());
}

BView::~BView()
{
	// By now the subclass part is gone, so the detach hooks that RemoveChild triggers below reach
	// BView's empty versions, not the subclass's overrides. Calling RemoveSelf before deleting
	// lets those overrides run.
	if (fWindow != NULL && !_IsRoot())
		log_error("view \"%s\" deleted while in a window; call RemoveSelf first", Name());
	if (fParent != NULL)
		fParent->RemoveChild(this);
	// The bars keep no pointer to a view that is gone.
	if (fHorizontalScrollBar != NULL)
		fHorizontalScrollBar->SetTarget(static_cast<BView*>(NULL));
	if (fVerticalScrollBar != NULL)
		fVerticalScrollBar->SetTarget(static_cast<BView*>(NULL));
	// Children go first so none is left pointing at a deleted parent.
	while (!fChildren.empty()) {
		BView* child = fChildren.back();
		fChildren.pop_back();
		// With the child already popped and its parent cleared, its destructor skips RemoveChild
		// and does not touch this list again.
		child->fParent = NULL;
		delete child;
	}
}

void BView::AddChild(BView* child, BView* sibling)
{
	// A window's root view has no parent, so the parent test alone would let it through; the last
	// condition catches it.
	if (child == NULL || child == this || child->fParent != NULL ||
	    (child->fWindow != NULL && child->fWindow->_Root() == child)) {
		log_error("AddChild: view \"%s\" refused (NULL, self or already in a tree)",
		          child != NULL ? child->Name() : "");
		assert(false && "AddChild of a view that cannot be added");
		return;
	}
	// A sibling that is not a child here makes find return the end, so the new child is appended,
	// just as for NULL.
	auto position = std::find(fChildren.begin(), fChildren.end(), sibling);
	if (sibling == NULL)
		position = fChildren.end();
	fChildren.insert(position, child);
	child->fParent = this;
	if (fWindow != NULL) {
		child->_Attach(fWindow);
		child->_CallAllAttached();
		child->Invalidate();
	}
}

bool BView::RemoveChild(BView* child)
{
	if (child == NULL || child->fParent != this)
		return false;
	// The old area is invalidated and the hooks run while the child is still linked, since they
	// need its parent and window.
	if (fWindow != NULL) {
		child->_InvalidateInParent(child->fFrame);
		child->_Detach();
		child->_CallAllDetached();
	}
	fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
	child->fParent = NULL;
	return true;
}

bool BView::RemoveSelf()
{
	return fParent != NULL && fParent->RemoveChild(this);
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return NULL;
	return fChildren[index];
}

BView* BView::NextSibling() const
{
	// Uses fParent rather than Parent(), which hides the root, so views directly under the root
	// find their siblings too.
	if (fParent == NULL)
		return NULL;
	auto& siblings = fParent->fChildren;
	auto me = std::find(siblings.begin(), siblings.end(), this);
	return me + 1 == siblings.end() ? NULL : *(me + 1);
}

BView* BView::PreviousSibling() const
{
	if (fParent == NULL)
		return NULL;
	auto& siblings = fParent->fChildren;
	auto me = std::find(siblings.begin(), siblings.end(), this);
	return me == siblings.begin() ? NULL : *(me - 1);
}

BView* BView::Parent() const
{
	return fParent != NULL && fParent->_IsRoot() ? NULL : fParent;
}

BView* BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	if (strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	// Depth first: a match deep inside the first child wins over the second child itself.
	for (BView* child : fChildren) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return NULL;
}

bool BView::_IsRoot() const
{
	return fWindow != NULL && fWindow->_Root() == this;
}

// Attaching runs AttachedToWindow parent first; AllAttached follows in a
// second walk, children first, once the whole subtree is in the window.
void BView::_Attach(BWindow* window)
{
	_SetWindow(window);
	AttachedToWindow();
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_Attach(window);
}

void BView::_CallAllAttached()
{
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_CallAllAttached();
	AllAttached();
}

void BView::_Detach()
{
	DetachedFromWindow();
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_Detach();
}

void BView::_CallAllDetached()
{
	for (size_t i = 0; i < fChildren.size(); i++)
		fChildren[i]->_CallAllDetached();
	// Children have already lost their window here, but this view still has its own. For a parent
	// P with child C the order is P detached, C detached, C all detached, P all detached.
	AllDetached();
	fWindow->_ViewDetached(this);
	_SetWindow(NULL);
}

void BView::_SetWindow(BWindow* window)
{
	if (window == fWindow)
		return;
	if (fWindow != NULL)
		fWindow->RemoveHandler(this);
	fWindow = window;
	// A failure is only logged; the view keeps its window pointer and stays in the tree.
	if (window != NULL && window->AddHandler(this) != B_OK)
		log_error("view \"%s\" could not join its window's handlers", Name());
}

void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect) {}
void BView::DrawAfterChildren(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::WindowActivated(bool) {}
void BView::KeyUp(const char*, int32) {}
void BView::Pulse() {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::TargetedByScrollView(BScrollView*) {}

void BView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED && _WheelToScrollBars(message))
		return;
	BHandler::MessageReceived(message);
}

BScrollBar* BView::ScrollBar(orientation posture) const
{
	return posture == B_VERTICAL ? fVerticalScrollBar : fHorizontalScrollBar;
}

void BView::_SetScrollBar(BScrollBar* bar, orientation posture)
{
	(posture == B_VERTICAL ? fVerticalScrollBar : fHorizontalScrollBar) = bar;
}

// Each bar takes the wheel's turn along its own direction.
bool BView::_WheelToScrollBars(BMessage* message)
{
	if (fVerticalScrollBar == NULL && fHorizontalScrollBar == NULL)
		return false;
	if (fVerticalScrollBar != NULL)
		fVerticalScrollBar->MessageReceived(message);
	if (fHorizontalScrollBar != NULL)
		fHorizontalScrollBar->MessageReceived(message);
	// With at least one bar the message counts as handled and does not go on to BHandler.
	return true;
}

void BView::SetFlags(uint32 flags)
{
	fFlags = flags;
}

void BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode;
}
