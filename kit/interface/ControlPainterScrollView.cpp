// The control painter's scroll views: the border around the target and its
// bars.

#include <ControlPainter.h>

#include <View.h>

#include "StateGuard.h"

using BPrivate::StateGuard;

// Must match what DrawScrollViewBorder paints: bevel and line for the fancy border, the line alone
// for the plain one.
float ControlPainter::BorderThickness(border_style style) const
{
	switch (style) {
		case B_FANCY_BORDER:
			return 2;
		case B_PLAIN_BORDER:
			return 1;
		default:
			return 0;
	}
}

void ControlPainter::DrawScrollViewBorder(BView* view, BRect bounds, border_style style,
                                          uint32 flags) const
{
	if (style == B_NO_BORDER)
		return;
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	// Focus recolours only the line, not the bevel around it.
	rgb_color line = (flags & kFocused) != 0 ? kFocus : tint_color(kPanel, B_DARKEN_3_TINT);
	if (style == B_FANCY_BORDER) {
		_Bevel(view, bounds, tint_color(kPanel, B_DARKEN_1_TINT),
		       tint_color(kPanel, B_LIGHTEN_MAX_TINT));
		// The line goes just inside the bevel; bounds is a copy, so the caller's rect stays.
		bounds.InsetBy(1, 1);
	}
	view->SetHighColor(line);
	view->StrokeRect(bounds);
}
