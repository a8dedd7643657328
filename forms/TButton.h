#ifndef T_BUTTON_H
#define T_BUTTON_H

// A push button whose invocation calls OnInvoked on its form. It carries no
// message: the bound handler is the only thing that reaches the form.

#include <Button.h>

#include "ViewHooks.h"

template <class T>
class TButton : public TViewHooks<BButton, T, FocusReport::kOnFocusChange>
{
public:
	typedef typename TViewEventSource<T>::Handler Handler;

	TButton(T* owner, BRect frame, const char* name, const char* label, uint32 resizingMode,
	        uint32 flags)
	    : TViewHooks<BButton, T, FocusReport::kOnFocusChange>(owner, frame, name, label, nullptr,
	                                                          resizingMode, flags)
	{
	}

	// The platform's result is returned unchanged, bound or not.
	status_t Invoke(BMessage* message = nullptr) override
	{
		status_t result = BButton::Invoke(message);
		this->_Call(OnInvoked);
		return result;
	}

	virtual void SetDefault(bool makeDefault) { this->MakeDefault(makeDefault); }
	virtual bool Default() const { return this->IsDefault(); }

	Handler OnInvoked = nullptr;
};

#endif  // T_BUTTON_H
