// The control painter's buttons: the frame, with the default button's
// heavier one, the face and the focused label's underline.

#include <ControlPainter.h>

#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

// Leaves rect as the face inside the frame: 0..99 becomes 2..97, or 3..96 with kDefault, whose
// extra ring takes its pixel from the face and not from outside the button.
void ControlPainter::DrawButtonFrame(BView* view, BRect& rect, rgb_color base, uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	if ((flags & kDefault) != 0) {
		view->SetHighColor(tint_color(base, B_DARKEN_3_TINT));
		view->StrokeRect(rect);
		rect.InsetBy(1, 1);
	}
	rgb_color border = (flags & kFocused) != 0 ? kFocus : tint_color(base, B_DARKEN_4_TINT);
	// Tested last so that a disabled button looks disabled even when focused.
	if ((flags & kDisabled) != 0)
		border = tint_color(base, B_DARKEN_2_TINT);
	view->SetHighColor(border);
	view->StrokeRect(rect);
	rect.InsetBy(1, 1);
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	// Swapping light and shadow makes the button look sunk.
	if ((flags & kPressed) != 0)
		_Bevel(view, rect, shadow, light);
	else
		_Bevel(view, rect, light, shadow);
	rect.InsetBy(1, 1);
}

void ControlPainter::DrawButtonBackground(BView* view, BRect rect, rgb_color base,
                                          uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	// Tints below B_NO_TINT lighten, so the resting face is a little brighter than its base.
	// Disabled overrides pressed.
	float tint = (flags & kPressed) != 0 ? B_DARKEN_1_TINT : 0.85f;
	if ((flags & kDisabled) != 0)
		tint = B_NO_TINT;
	view->SetHighColor(tint_color(base, tint));
	view->FillRect(rect);
}

void ControlPainter::DrawButton(BView* view, BRect bounds, const char* label, uint32 flags) const
{
	rgb_color base = _BaseOf(view);
	BRect inside = bounds;
	// Focus is masked out here because a whole button shows it by the underline below, not by a
	// coloured border.
	DrawButtonFrame(view, inside, base, flags & ~kFocused);
	DrawButtonBackground(view, inside, base, flags);
	DrawLabel(view, inside, label, B_ALIGN_CENTER, flags);
	if ((flags & kFocused) == 0 || label == NULL || label[0] == '\0')
		return;
	// Needs the same rect and alignment as the DrawLabel call, or the underline would not start
	// under the text.
	BPoint origin = _LabelOrigin(view, inside, label, B_ALIGN_CENTER);
	float y = std::min(origin.y + kFocusUnderlineDrop, inside.bottom);
	DrawFocusUnderline(view, BPoint(origin.x, y), std::ceil(view->StringWidth(label)));
}
