#ifndef VIEW_HOOKS_H
#define VIEW_HOOKS_H

// What every view wrapper does: it is its platform class Base and a table of
// handler slots on the form T, and each of the platform's view hooks first
// runs Base's own hook and then the matching slot, with the same arguments.
// Draw is the one exception: the focus slots run before Base draws, when
// the wrapper's FocusReport says so.
//
// The wrappers (TButton and the others) derive from this with their
// platform class and the focus report that fits it; they add only their own
// slot.

#include <utility>

#include <View.h>

#include "ViewEventSource.h"

// When Draw fires a focus slot: OnFocusGained if the view holding the focus
// (the wrapper itself, or a text control's inner field) is the focus view,
// OnFocusLost if not.
enum class FocusReport {
	kNever,          // views that take no part in the focus
	kOnFocusChange,  // controls, on the first draw after the focus came or went
	kOnEveryDraw     // status bars, which cannot tell a focus change
};

template <class Base, class T, FocusReport kFocusReport = FocusReport::kNever>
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
		_FocusStep();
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
	// The view whose focus the focus slots report; a text control's is its
	// inner field, which takes the keyboard focus for it.
	virtual const BView* _FocusHolder() const { return this; }

private:
	// Whether this Draw reports the focus at all.
	bool _ReportsFocus() const
	{
		if constexpr (kFocusReport == FocusReport::kOnFocusChange)
			return this->IsFocusChanging();
		else
			return kFocusReport == FocusReport::kOnEveryDraw;
	}

	void _FocusStep()
	{
		if (_ReportsFocus())
			this->_Call(_FocusHolder()->IsFocus() ? this->OnFocusGained : this->OnFocusLost);
	}
};

#endif  // VIEW_HOOKS_H
