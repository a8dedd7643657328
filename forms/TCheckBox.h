#ifndef T_CHECK_BOX_H
#define T_CHECK_BOX_H

// A check box whose invocation calls OnChecked on its form with the new
// state: true for any value but B_CONTROL_OFF.

#include <CheckBox.h>

#include "ViewHooks.h"

template <class T>
class TCheckBox : public TViewHooks<BCheckBox, T, FocusReport::kOnFocusChange>
{
public:
	typedef typename TViewEventSource<T>::BoolHandler CheckedHandler;

	TCheckBox(T* owner, BRect frame, const char* name, const char* label, uint32 resizingMode,
	          uint32 flags)
	    : TViewHooks<BCheckBox, T, FocusReport::kOnFocusChange>(owner, frame, name, label, nullptr,
	                                                            resizingMode, flags)
	{
	}

	status_t Invoke(BMessage* message = nullptr) override
	{
		status_t result = BCheckBox::Invoke(message);
		this->_Call(OnChecked, this->Value() != B_CONTROL_OFF);
		return result;
	}

	CheckedHandler OnChecked = nullptr;
};

#endif  // T_CHECK_BOX_H
