#ifndef T_BUTTON_H
#define T_BUTTON_H

// A push button whose invocation calls OnInvoked on its form. It carries no
// message: the bound handler is the only thing that reaches the form.

#include <Button.h>

#include "ControlHooks.h"

template <class T>
class TButton : public TControlHooks<BButton, T>
{
public:
	typedef typename TViewEventSource<T>::Handler Handler;

	using TControlHooks<BButton, T>::TControlHooks;

	virtual void SetDefault(bool makeDefault) { this->MakeDefault(makeDefault); }
	virtual bool Default() const { return this->IsDefault(); }

	Handler OnInvoked = nullptr;

protected:
	void _Invoked() override { this->_Call(OnInvoked); }
};

#endif  // T_BUTTON_H
