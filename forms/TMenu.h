#ifndef T_MENU_H
#define T_MENU_H

// A menu whose Show, run each time the menu bar opens it, calls OnShow on
// its form. It overrides nothing else: its other slots stay silent.

#include <Menu.h>

#include "ViewEventSource.h"

template <class T>
class TMenu : public BMenu, public TViewEventSource<T>
{
public:
	typedef typename TViewEventSource<T>::Handler Handler;

	TMenu(T* owner, const char* name, menu_layout layout = B_ITEMS_IN_COLUMN)
	    : BMenu(name, layout), TViewEventSource<T>(owner)
	{
	}

	void Show() override
	{
		BMenu::Show();
		this->_Call(OnShow);
	}

	Handler OnShow = nullptr;
};

#endif  // T_MENU_H
