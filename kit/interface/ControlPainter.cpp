// The control painter's shared parts, which every control's file draws
// with: bevels, labels, the focus marks, and the colours a control takes
// from its panel. Each control's own look is in ControlPainter<Control>.cpp.

#include <ControlPainter.h>

#include <Font.h>
#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

const ControlPainter& ControlPainter::Default()
{
	// Built on the first call, which C++ guarantees happens once even when several windows'
	// threads arrive together.
	static const ControlPainter painter;
	return painter;
}

// Leaves the high colour changed and uses the caller's pen and mode, so callers hold a StateGuard
// around it.
void ControlPainter::_Bevel(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight) const
{
	view->SetHighColor(topLeft);
	view->StrokeLine(rect.LeftBottom(), rect.LeftTop());
	view->StrokeLine(rect.LeftTop(), rect.RightTop());
	view->SetHighColor(bottomRight);
	// Starting one pixel down, and ending one pixel in below, leaves the top right and bottom left
	// corners in the topLeft colour.
	view->StrokeLine(rect.RightTop() + BPoint(0, 1), rect.RightBottom());
	view->StrokeLine(rect.RightBottom(), rect.LeftBottom() + BPoint(1, 0));
}

// Gives the left end of the baseline, not a corner of the text. Rects include their last pixel,
// hence the + 1: a 40 wide label centred in 0..99 starts at (99 + 1 - 40) / 2 = 30, right-aligned
// at 60. A label wider than rect starts left of it when centred or right-aligned.
BPoint ControlPainter::_LabelOrigin(BView* view, BRect rect, const char* label,
                                    alignment align) const
{
	font_height height;
	view->GetFontHeight(&height);
	float width = view->StringWidth(label);
	float x = rect.left;
	if (align == B_ALIGN_CENTER)
		x = std::floor(rect.left + (rect.Width() + 1 - width) / 2);
	else if (align == B_ALIGN_RIGHT)
		x = rect.right + 1 - width;
	float y = std::floor(rect.top + (rect.Height() + 1 - height.ascent - height.descent) / 2 +
	                     height.ascent);
	return BPoint(x, y);
}

void ControlPainter::DrawLabel(BView* view, BRect rect, const char* label, alignment align,
                               uint32 flags) const
{
	if (label == NULL || label[0] == '\0')
		return;
	StateGuard guard(view);
	if ((flags & kDisabled) != 0)
		view->SetHighColor(DisabledTextColor());
	view->SetDrawingMode(B_OP_OVER);
	view->DrawString(label, _LabelOrigin(view, rect, label, align));
}

void ControlPainter::DrawFocusMark(BView* view, BRect rect) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	view->SetHighColor(kFocus);
	view->StrokeRect(rect);
}

void ControlPainter::DrawFocusUnderline(BView* view, BPoint start, float width) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	view->SetHighColor(kFocus);
	// Both ends of a line are drawn, so a width of 40 from x = 30 ends at 69. The clamp keeps a
	// zero width from running leftwards.
	view->StrokeLine(start, start + BPoint(std::max(0.0f, width - 1), 0));
}

void ControlPainter::AdoptParentColors(BView* view) const
{
	BView* parent = view->Parent();
	if (parent == NULL || parent->ViewColor() == B_TRANSPARENT_COLOR)
		return;
	view->SetViewColor(parent->ViewColor());
	view->SetLowColor(parent->ViewColor());
}

rgb_color ControlPainter::_BaseOf(BView* view)
{
	// B_TRANSPARENT_COLOR is a marker and not a colour to tint, so the panel's grey stands in for
	// it.
	rgb_color base = view->ViewColor() == B_TRANSPARENT_COLOR ? kPanel : view->ViewColor();
	base.alpha = 255;
	return base;
}

rgb_color ControlPainter::DisabledTextColor() const
{
	return tint_color(kPanel, B_DISABLED_LABEL_TINT);
}
