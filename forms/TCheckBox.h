#ifndef T_CHECK_BOX_H
#define T_CHECK_BOX_H

// A check box whose invocation calls OnChecked on its form with the new
// state: true for any value but B_CONTROL_OFF.

#include <CheckBox.h>

#include "ControlHooks.h"

template <class T>
class TCheckBox : public TControlHooks<BCheckBox, T>
{
public:
	typedef typename TViewEventSource<T>::BoolHandler CheckedHandler;

	using TControlHooks<BCheckBox, T>::TControlHooks;

	CheckedHandler OnChecked = nullptr;

protected:
	void _Invoked() override { this->_Call(OnChecked, this->Value() != B_CONTROL_OFF); }
};

#endif  // T_CHECK_BOX_H
