#ifndef T_TEXT_CONTROL_H
#define T_TEXT_CONTROL_H

// A labelled text field whose invocation (Enter) calls OnInvoked on its
// form with the text as it then stands. Keys typed into the field reach the
// control's KeyDown, so OnKeyDown hears each of them. The focus slots ask
// the inner text view, which holds the keyboard focus, not the control.

#include <TextControl.h>
#include <TextView.h>

#include "ControlHooks.h"

template <class T>
class TTextControl : public TControlHooks<BTextControl, T>
{
public:
	typedef void (T::*TextHandler)(const char*);

	using TControlHooks<BTextControl, T>::TControlHooks;

	TextHandler OnInvoked = nullptr;

protected:
	void _Invoked() override { this->_Call(OnInvoked, this->Text()); }
	const BView* _FocusHolder() const override { return this->TextView(); }
};

#endif  // T_TEXT_CONTROL_H
