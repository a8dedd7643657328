// The control painter's checkboxes: the square with its tick, where the
// square and the label lie, and the focused label's underline.

#include <ControlPainter.h>

#include <Font.h>
#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

namespace {

// Between a checkbox's square and its label.
constexpr float kCheckLabelGap = 5;

}  // namespace

void ControlPainter::DrawCheckBox(BView* view, BRect box, rgb_color base, bool checked,
                                  uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	_Bevel(view, box, tint_color(base, B_DARKEN_1_TINT), tint_color(base, B_LIGHTEN_MAX_TINT));
	BRect inner = box.InsetByCopy(1, 1);
	rgb_color border = (flags & kFocused) != 0 ? kFocus : tint_color(base, B_DARKEN_4_TINT);
	view->SetHighColor(border);
	view->StrokeRect(inner);
	inner.InsetBy(1, 1);
	rgb_color inside = kField;
	if ((flags & kDisabled) != 0)
		inside = base;
	else if ((flags & kPressed) != 0)
		inside = tint_color(kField, B_DARKEN_1_TINT);
	view->SetHighColor(inside);
	view->FillRect(inner);
	if (!checked)
		return;
	// A tick of two-pixel strokes, laid column by column so it stays crisp
	// at any size: a short arm down from the left to the tick's foot a
	// third of the way across, and a long arm from there up to the top
	// right corner.
	BRect mark = inner.InsetByCopy(1, 1);
	view->SetHighColor((flags & kDisabled) != 0 ? tint_color(base, B_DARKEN_2_TINT) : kMark);
	float footX = mark.left + std::floor(mark.Width() / 3);
	float footY = mark.bottom - 1;
	float startY = mark.top + std::floor(mark.Height() / 2);
	for (float x = mark.left; x <= mark.right; x++) {
		float y =
		    x <= footX
		        ? startY + (footY - startY) * (x - mark.left) / std::max(footX - mark.left, 1.0f)
		        : footY - (footY - mark.top) * (x - footX) / std::max(mark.right - footX, 1.0f);
		y = std::round(y);
		view->FillRect(BRect(x, y, x, std::min(y + 1, mark.bottom)));
	}
}

BRect ControlPainter::CheckBoxSquare(BView* view, BRect bounds) const
{
	font_height height;
	view->GetFontHeight(&height);
	float side = std::max(10.0f, height.ascent + height.descent - 1);
	side = std::min(side, bounds.Height() + 1);
	float top = std::floor(bounds.top + (bounds.Height() + 1 - side) / 2);
	return BRect(bounds.left, top, bounds.left + side - 1, top + side - 1);
}

float ControlPainter::CheckBoxLabelLeft(BView* view, BRect bounds) const
{
	return CheckBoxSquare(view, bounds).right + 1 + kCheckLabelGap;
}

void ControlPainter::DrawCheckBoxControl(BView* view, BRect bounds, const char* label, bool checked,
                                         uint32 flags) const
{
	rgb_color base = _BaseOf(view);
	DrawCheckBox(view, CheckBoxSquare(view, bounds), base, checked, flags & ~kFocused);
	BRect text = bounds;
	text.left = CheckBoxLabelLeft(view, bounds);
	DrawLabel(view, text, label, B_ALIGN_LEFT, flags);
	if ((flags & kFocused) == 0 || label == NULL || label[0] == '\0')
		return;
	BPoint origin = _LabelOrigin(view, text, label, B_ALIGN_LEFT);
	float y = std::min(origin.y + kFocusUnderlineDrop, bounds.bottom);
	float width = std::min(std::ceil(view->StringWidth(label)), bounds.right - origin.x + 1);
	DrawFocusUnderline(view, BPoint(origin.x, y), width);
}
