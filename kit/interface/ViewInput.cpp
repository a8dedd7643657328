// Visibility, keyboard focus and navigation, and the mouse for BView.

#include <View.h>

#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <functional>

#include "ViewState.h"

// Decides which views can be seen, which one gets the keys and how a view follows the mouse. Hide
// levels are kept in each view, while the focus, last mouse position and mouse capture belong to
// the window, so those calls do little or nothing without one. A Tab in KeyDown collects the
// navigable views of the window in tree order, picks the neighbour and gives it the focus through
// MakeFocus.
void BView::Show()
{
	fShowLevel--;
	if (fShowLevel == 0 && fWindow != NULL)
		Invalidate();
}

void BView::Hide()
{
	fShowLevel++;
	// Only the first of nested Hides changes the picture. The parent is invalidated because this
	// view's own Invalidate does nothing once its level is above 0.
	if (fShowLevel != 1 || fWindow == NULL)
		return;
	// The parent shows through where the view was.
	if (fParent != NULL)
		fParent->Invalidate(fFrame);
}

bool BView::IsHidden(const BView* lookingFrom) const
{
	// The level is tested before the comparison, so a hidden lookingFrom counts too. With NULL
	// nothing matches and the walk reaches the topmost view.
	for (const BView* view = this; view != NULL; view = view->fParent) {
		if (view->fShowLevel > 0)
			return true;
		if (view == lookingFrom)
			return false;
	}
	return false;
}

bool BView::IsHidden() const
{
	if (IsHidden(NULL))
		return true;
	return fWindow != NULL && fWindow->IsHidden();
}

void BView::MakeFocus(bool focus)
{
	if (fWindow == NULL)
		return;
	BView* current = fWindow->CurrentFocus();
	if (focus) {
		if (current == this)
			return;
		// The old focus hears of it through its own MakeFocus, so controls
		// can redraw their focus marks.
		if (current != NULL)
			current->MakeFocus(false);
		fWindow->_SetFocus(this);
	} else if (current == this) {
		// Reached only by the view that holds the focus, so MakeFocus(false) on another view takes
		// nothing away.
		fWindow->_SetFocus(NULL);
	}
}

bool BView::IsFocus() const
{
	return fWindow != NULL && fWindow->CurrentFocus() == this;
}

void BView::KeyDown(const char* bytes, int32 numBytes)
{
	if (fWindow == NULL || bytes == NULL || numBytes != 1 || bytes[0] != B_TAB)
		return;
	int32 modifiers = 0;
	BMessage* message = fWindow->CurrentMessage();
	if (message != NULL && message->FindInt32("modifiers", &modifiers) != B_OK)
		modifiers = 0;
	if ((modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) != 0)
		return;
	BView* next = _NextNavigable((modifiers & B_SHIFT_KEY) == 0);
	if (next != NULL)
		next->MakeFocus(true);
}

// The B_NAVIGABLE views of the window in tree order, cycling from this one.
BView* BView::_NextNavigable(bool forward) const
{
	std::vector<BView*> order;
	std::function<void(BView*)> collect = [&](BView* view) {
		// A hidden view ends the walk here, which leaves out its whole subtree as well.
		if (view->fShowLevel > 0)
			return;
		if ((view->fFlags & B_NAVIGABLE) != 0 && !view->_IsRoot())
			order.push_back(view);
		for (BView* child : view->fChildren)
			collect(child);
	};
	collect(fWindow->_Root());
	if (order.empty())
		return NULL;
	auto me = std::find(order.begin(), order.end(), this);
	// A view outside the list has no neighbours, so the search starts at the first or last entry.
	if (me == order.end())
		return forward ? order.front() : order.back();
	size_t index = me - order.begin();
	size_t count = order.size();
	// Adding count before subtracting 1 keeps the unsigned index from wrapping below zero: of 3
	// views, going back from 0 gives (0 + 3 - 1) % 3 = 2.
	return order[forward ? (index + 1) % count : (index + count - 1) % count];
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
	BPoint where;
	uint32 pressed = 0;
	if (fWindow != NULL)
		fWindow->_LastMouse(&where, &pressed);
	if (location != NULL)
		*location = ConvertFromWindow(where);
	if (buttons != NULL)
		*buttons = pressed;
}

status_t BView::SetMouseEventMask(uint32 mask, uint32 options)
{
	if (fWindow == NULL || !fWindow->fInMouseDown)
		return B_ERROR;
	if ((mask & B_POINTER_EVENTS) != 0)
		fWindow->_SetCaptureView(this, options);
	return B_OK;
}

// Replaces the earlier mask and options instead of adding to them. Only fields are set, so it also
// works before the view is in a window.
status_t BView::SetEventMask(uint32 mask, uint32 options)
{
	fEventMask = mask;
	fEventOptions = options;
	return B_OK;
}
