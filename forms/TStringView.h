#ifndef T_STRING_VIEW_H
#define T_STRING_VIEW_H

// A line of text whose view hooks reach its form. It has no slot of its own
// and its focus slots never fire, so it is the view hooks on BStringView and
// nothing more: made with its owner followed by BStringView's own arguments.

#include <StringView.h>

#include "ViewHooks.h"

template <class T>
using TStringView = TViewHooks<BStringView, T>;

#endif  // T_STRING_VIEW_H
