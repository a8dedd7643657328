#ifndef T_MENU_ITEM_H
#define T_MENU_ITEM_H

// A menu item whose invocation calls OnInvoked on its form. It is made with
// no message, so the bound handler is the only thing that reaches the form.

#include <MenuItem.h>

#include "ViewEventSource.h"

template <class T>
class TMenuItem : public BMenuItem, public TViewEventSource<T>
{
public:
	typedef typename TViewEventSource<T>::Handler Handler;

	TMenuItem(T* owner, const char* label, char shortcut = 0, uint32 modifiers = 0)
	    : BMenuItem(label, nullptr, shortcut, modifiers), TViewEventSource<T>(owner)
	{
	}

	// The platform's result is returned unchanged, bound or not.
	status_t Invoke(BMessage* message = nullptr) override
	{
		status_t result = BMenuItem::Invoke(message);
		this->_Call(OnInvoked);
		return result;
	}

	Handler OnInvoked = nullptr;
};

#endif  // T_MENU_ITEM_H
