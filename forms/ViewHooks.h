#ifndef VIEW_HOOKS_H
#define VIEW_HOOKS_H

// What every view wrapper does: it is its platform class Base and a table of
// handler slots on the form T, and each of the platform's view hooks first
// runs Base's own hook and then the matching slot, with the same arguments.
// Draw is the one exception: the focus slots run before Base draws, chosen
// by the wrapper's _GainedFocus and _LostFocus tests.
//
// The wrappers (TButton and the others) derive from this with their
// platform class; they add only their own slot and focus tests.

#include <utility>

#include <View.h>

#include "ViewEventSource.h"

template <class Base, class T>
class TViewHooks : public Base, public TViewEventSource<T>
{
public:
	// The platform class's own constructor arguments follow the owner.
	template <class... Arguments>
	explicit TViewHooks(T* owner, Arguments&&... arguments)
	    : Base(std::forward<Arguments>(arguments)...), TViewEventSource<T>(owner)
	{
	}

	void AttachedToWindow() override
	{
		Base::AttachedToWindow();
		this->DoAttachedToWindow();
	}
	void AllAttached() override
	{
		Base::AllAttached();
		this->DoAllAttached();
	}
	void DetachedFromWindow() override
	{
		Base::DetachedFromWindow();
		this->DoDetachedFromWindow();
	}
	void AllDetached() override
	{
		Base::AllDetached();
		this->DoAllDetached();
	}
	void Draw(BRect updateRect) override
	{
		this->_FocusStep(_GainedFocus(), _LostFocus());
		Base::Draw(updateRect);
		this->DoDraw(updateRect);
	}
	void MouseDown(BPoint where) override
	{
		Base::MouseDown(where);
		this->DoMouseDown(where);
	}
	void MouseUp(BPoint where) override
	{
		Base::MouseUp(where);
		this->DoMouseUp(where);
	}
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override
	{
		Base::MouseMoved(where, transit, dragged);
		this->DoMouseMoved(where, transit, dragged);
	}
	void WindowActivated(bool active) override
	{
		Base::WindowActivated(active);
		this->DoWindowActivated(active);
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		Base::KeyDown(bytes, numBytes);
		this->DoKeyDown(bytes, numBytes);
	}
	void KeyUp(const char* bytes, int32 numBytes) override
	{
		Base::KeyUp(bytes, numBytes);
		this->DoKeyUp(bytes, numBytes);
	}
	void Pulse() override
	{
		Base::Pulse();
		this->DoPulse();
	}
	void FrameMoved(BPoint newPosition) override
	{
		Base::FrameMoved(newPosition);
		this->DoFrameMoved(newPosition);
	}
	void FrameResized(float width, float height) override
	{
		Base::FrameResized(width, height);
		this->DoFrameResized(width, height);
	}
	void TargetedByScrollView(BScrollView* scrollView) override
	{
		Base::TargetedByScrollView(scrollView);
		this->DoTargetedByScrollView(scrollView);
	}
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override
	{
		Base::SetFont(font, mask);
		this->DoSetFont(font, mask);
	}

protected:
	// The focus slots' conditions, tested at the start of every Draw; by
	// default neither ever fires.
	virtual bool _GainedFocus() const { return false; }
	virtual bool _LostFocus() const { return false; }
};

#endif  // VIEW_HOOKS_H
