#ifndef T_BOX_H
#define T_BOX_H

// A box whose view hooks reach its form. It has no slot of its own and its
// focus slots never fire, so it is the view hooks on BBox and nothing more:
// made with its owner followed by BBox's own arguments.

#include <Box.h>

#include "ViewHooks.h"

template <class T>
using TBox = TViewHooks<BBox, T>;

#endif  // T_BOX_H
