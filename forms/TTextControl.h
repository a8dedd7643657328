#ifndef T_TEXT_CONTROL_H
#define T_TEXT_CONTROL_H

// A labelled text field whose invocation (Enter) calls OnInvoked on its
// form with the text as it then stands. Keys typed into the field reach the
// control's KeyDown, so OnKeyDown hears each of them. The focus slots ask
// the inner text view, which holds the keyboard focus, not the control.

#include <TextControl.h>
#include <TextView.h>

#include "ViewHooks.h"

template <class T>
class TTextControl : public TViewHooks<BTextControl, T, FocusReport::kOnFocusChange>
{
public:
	typedef void (T::*TextHandler)(const char*);

	TTextControl(T* owner, BRect frame, const char* name, const char* label, const char* text,
	             uint32 resizingMode, uint32 flags)
	    : TViewHooks<BTextControl, T, FocusReport::kOnFocusChange>(owner, frame, name, label, text,
	                                                               nullptr, resizingMode, flags)
	{
	}

	status_t Invoke(BMessage* message = nullptr) override
	{
		status_t result = BTextControl::Invoke(message);
		this->_Call(OnInvoked, this->Text());
		return result;
	}

	TextHandler OnInvoked = nullptr;

protected:
	const BView* _FocusHolder() const override { return this->TextView(); }
};

#endif  // T_TEXT_CONTROL_H
