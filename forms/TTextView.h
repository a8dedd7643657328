#ifndef T_TEXT_VIEW_H
#define T_TEXT_VIEW_H

// A text view whose view hooks reach its form. It has no slot of its own and
// its focus slots never fire, so it is the view hooks on BTextView and
// nothing more: made with its owner followed by BTextView's own arguments.

#include <TextView.h>

#include "ViewHooks.h"

template <class T>
using TTextView = TViewHooks<BTextView, T>;

#endif  // T_TEXT_VIEW_H
