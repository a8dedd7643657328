#ifndef VIEW_EVENT_SOURCE_H
#define VIEW_EVENT_SOURCE_H

// The table of handler slots that lets a control call member functions of
// the form that owns it, instead of sending it messages. Each slot holds a
// pointer to a member function of T, or nothing; a wrapper control (TButton
// and the others, BaseControls.h) first does what its platform class does
// and then calls the matching Do operation, which calls the bound member
// function on Owner. An unset slot means the event goes nowhere.
//
// Ownership: Owner is a back-pointer; the form owns the control through its
// view tree, so the control never outlives it. Thread: the slots are called
// synchronously in the thread that runs the control's hook, which for view
// hooks is the window's own thread with the window locked.

#include <Font.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

class BMessage;
class BScrollView;

template <class T>
class TViewEventSource
{
public:
	typedef void (T::*Handler)();
	typedef void (T::*RectHandler)(BRect);
	typedef void (T::*PointHandler)(BPoint);
	typedef void (T::*SizeHandler)(float, float);
	typedef void (T::*KeyHandler)(const char*, int32);
	typedef void (T::*MouseMovedHandler)(BPoint, uint32, const BMessage*);
	typedef void (T::*ScrollViewHandler)(BScrollView*);
	typedef void (T::*BoolHandler)(bool);
	typedef void (T::*FontHandler)(const BFont*, uint32);

	explicit TViewEventSource(T* owner) : Owner(owner) {}

	virtual void DoAllAttached() { _Call(OnAllAttached); }
	virtual void DoAttachedToWindow() { _Call(OnAttachedToWindow); }
	virtual void DoAllDetached() { _Call(OnAllDetached); }
	virtual void DoDetachedFromWindow() { _Call(OnDetachedFromWindow); }
	virtual void DoDraw(BRect updateRect) { _Call(OnDraw, updateRect); }
	virtual void DoFrameMoved(BPoint newPosition) { _Call(OnFrameMoved, newPosition); }
	virtual void DoFrameResized(float width, float height) { _Call(OnFrameResized, width, height); }
	virtual void DoKeyDown(const char* bytes, int32 numBytes) { _Call(OnKeyDown, bytes, numBytes); }
	virtual void DoKeyUp(const char* bytes, int32 numBytes) { _Call(OnKeyUp, bytes, numBytes); }
	virtual void DoMouseDown(BPoint where) { _Call(OnMouseDown, where); }
	virtual void DoMouseUp(BPoint where) { _Call(OnMouseUp, where); }
	virtual void DoMouseMoved(BPoint where, uint32 transit, const BMessage* dragged)
	{
		_Call(OnMouseMoved, where, transit, dragged);
	}
	virtual void DoPulse() { _Call(OnPulse); }
	virtual void DoTargetedByScrollView(BScrollView* scrollView)
	{
		_Call(OnTargetedByScrollView, scrollView);
	}
	virtual void DoWindowActivated(bool active) { _Call(OnWindowActivated, active); }
	virtual void DoSetFont(const BFont* font, uint32 mask) { _Call(OnSetFont, font, mask); }

	// The slots, assigned directly by the form's _formInit.
	Handler OnAllAttached = nullptr;
	Handler OnAttachedToWindow = nullptr;
	Handler OnAllDetached = nullptr;
	Handler OnDetachedFromWindow = nullptr;
	RectHandler OnDraw = nullptr;
	PointHandler OnFrameMoved = nullptr;
	SizeHandler OnFrameResized = nullptr;
	KeyHandler OnKeyDown = nullptr;
	KeyHandler OnKeyUp = nullptr;
	Handler OnFocusGained = nullptr;
	Handler OnFocusLost = nullptr;
	PointHandler OnMouseDown = nullptr;
	PointHandler OnMouseUp = nullptr;
	MouseMovedHandler OnMouseMoved = nullptr;
	Handler OnPulse = nullptr;
	ScrollViewHandler OnTargetedByScrollView = nullptr;
	BoolHandler OnWindowActivated = nullptr;
	FontHandler OnSetFont = nullptr;
	T* Owner;

protected:
	// A wrapper is deleted as its platform control, never through this base.
	~TViewEventSource() = default;

	// Calls a bound slot on Owner; an unset one does nothing.
	template <class Slot, class... Arguments>
	void _Call(Slot slot, Arguments... arguments)
	{
		if (slot != nullptr)
			(Owner->*slot)(arguments...);
	}
};

#endif  // VIEW_EVENT_SOURCE_H
