#ifndef T_STATUS_BAR_H
#define T_STATUS_BAR_H

// A status bar whose Reset calls OnReset on its form. Having no test for a
// focus change, it fires one of its focus slots on every Draw: OnFocusGained
// while it is the focus view, OnFocusLost otherwise.

#include <StatusBar.h>

#include "ViewHooks.h"

template <class T>
class TStatusBar : public TViewHooks<BStatusBar, T, FocusReport::kOnEveryDraw>
{
public:
	typedef typename TViewEventSource<T>::Handler Handler;

	TStatusBar(T* owner, BRect frame, const char* name, const char* label = nullptr,
	           const char* trailingLabel = nullptr)
	    : TViewHooks<BStatusBar, T, FocusReport::kOnEveryDraw>(owner, frame, name, label,
	                                                           trailingLabel)
	{
	}

	void Reset(const char* label = nullptr, const char* trailingLabel = nullptr) override
	{
		BStatusBar::Reset(label, trailingLabel);
		this->_Call(OnReset);
	}

	Handler OnReset = nullptr;
};

#endif  // T_STATUS_BAR_H
