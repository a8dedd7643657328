#ifndef FORM_COLORS_H
#define FORM_COLORS_H

// The colours the program's forms share: the black of their text, and the
// platform's grey, opaque on controls and transparent on fields.

#include <GraphicsDefs.h>

constexpr rgb_color kFormBlack = {0, 0, 0, 0};
constexpr rgb_color kControlGrey = {216, 216, 216, 255};
constexpr rgb_color kFieldGrey = {216, 216, 216, 0};

#endif  // FORM_COLORS_H
