#ifndef T_TEXT_VIEW_H
#define T_TEXT_VIEW_H

// A text view whose view hooks reach its form; it has no slot of its own and
// its focus slots never fire.

#include <TextView.h>

#include "ViewHooks.h"

template <class T>
class TTextView : public TViewHooks<BTextView, T>
{
public:
	TTextView(T* owner, BRect frame, const char* name, BRect textRect, uint32 resizingMode,
	          uint32 flags)
	    : TViewHooks<BTextView, T>(owner, frame, name, textRect, resizingMode, flags)
	{
	}
};

#endif  // T_TEXT_VIEW_H
