#ifndef T_STRING_VIEW_H
#define T_STRING_VIEW_H

// A line of text whose view hooks reach its form; it has no slot of its own
// and its focus slots never fire.

#include <StringView.h>

#include "ViewHooks.h"

template <class T>
class TStringView : public TViewHooks<BStringView, T>
{
public:
	TStringView(T* owner, BRect frame, const char* name, const char* text, uint32 resizingMode,
	            uint32 flags)
	    : TViewHooks<BStringView, T>(owner, frame, name, text, resizingMode, flags)
	{
	}
};

#endif  // T_STRING_VIEW_H
