// The control painter's whole controls: buttons and checkboxes with their
// labels and focus marks, and the colours a control takes from its panel.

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

void ControlPainter::AdoptParentColors(BView* view) const
{
	BView* parent = view->Parent();
	if (parent == NULL || parent->ViewColor() == B_TRANSPARENT_COLOR)
		return;
	view->SetViewColor(parent->ViewColor());
	view->SetLowColor(parent->ViewColor());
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
