// The control painter's status bars: the sunken well, filled to the bar's
// share.

#include <ControlPainter.h>

#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

void ControlPainter::DrawStatusBar(BView* view, BRect bar, rgb_color base, rgb_color barColor,
                                   float fraction) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	_Bevel(view, bar, tint_color(base, B_DARKEN_1_TINT), tint_color(base, B_LIGHTEN_MAX_TINT));
	BRect well = bar.InsetByCopy(1, 1);
	view->SetHighColor(tint_color(base, B_DARKEN_3_TINT));
	view->StrokeRect(well);
	well.InsetBy(1, 1);
	fraction = std::clamp(fraction, 0.0f, 1.0f);
	// split is the last filled column. A well from 2 to 101 has 100 columns, so 0.25 gives round(2
	// + 25) - 1 = 26, which fills 25 of them. At 0 it lies left of the well and the first rect is
	// empty; at 1 the second is.
	float split = std::round(well.left + (well.Width() + 1) * fraction) - 1;
	barColor.alpha = 255;
	view->SetHighColor(barColor);
	view->FillRect(BRect(well.left, well.top, split, well.bottom));
	view->SetHighColor(kField);
	view->FillRect(BRect(split + 1, well.top, well.right, well.bottom));
}
