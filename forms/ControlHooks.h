#ifndef CONTROL_HOOKS_H
#define CONTROL_HOOKS_H

// What every control wrapper adds to the view hooks: the focus is reported
// on the first draw after it came or went, and Invoke runs the platform's
// invocation first and then the wrapper's own slot (_Invoked). The
// platform's result is returned unchanged, bound or not.
//
// The controls carry no message: each wrapper passes a null one to its
// platform class, so the bound slot is the only thing that reaches the form.

#include <Control.h>

#include "ViewHooks.h"

template <class Base, class T>
class TControlHooks : public TViewHooks<Base, T, FocusReport::kOnFocusChange>
{
	typedef TViewHooks<Base, T, FocusReport::kOnFocusChange> Hooks;

public:
	// A control with a label (a button, a check box).
	TControlHooks(T* owner, BRect frame, const char* name, const char* label, uint32 resizingMode,
	              uint32 flags)
	    : Hooks(owner, frame, name, label, nullptr, resizingMode, flags)
	{
	}

	// A control with a label and a text (a text control).
	TControlHooks(T* owner, BRect frame, const char* name, const char* label, const char* text,
	              uint32 resizingMode, uint32 flags)
	    : Hooks(owner, frame, name, label, text, nullptr, resizingMode, flags)
	{
	}

	status_t Invoke(BMessage* message = nullptr) override
	{
		status_t result = Base::Invoke(message);
		_Invoked();
		return result;
	}

protected:
	// Calls the wrapper's own slot with what the control now holds.
	virtual void _Invoked() = 0;
};

#endif  // CONTROL_HOOKS_H
