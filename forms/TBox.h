#ifndef T_BOX_H
#define T_BOX_H

// A box whose view hooks reach its form; it has no slot of its own and its
// focus slots never fire.

#include <Box.h>

#include "ViewHooks.h"

template <class T>
class TBox : public TViewHooks<BBox, T>
{
public:
	TBox(T* owner, BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	     border_style border)
	    : TViewHooks<BBox, T>(owner, frame, name, resizingMode, flags, border)
	{
	}
};

#endif  // T_BOX_H
