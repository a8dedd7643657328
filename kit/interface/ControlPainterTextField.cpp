// The control painter's text fields: a text control's label and frame, and
// a text view's selection and caret.

#include <ControlPainter.h>

#include <View.h>

#include "StateGuard.h"

using BPrivate::StateGuard;

void ControlPainter::DrawTextControl(BView* view, BRect bounds, BRect field, const char* label,
                                     alignment labelAlignment, uint32 flags) const
{
	// The label gets what lies left of the field, less the gap; when the field starts at the left
	// edge the rect is invalid and no label is drawn.
	BRect labelRect(bounds.left, bounds.top, field.left - 1 - kTextLabelGap, bounds.bottom);
	if (labelRect.IsValid())
		DrawLabel(view, labelRect, label, labelAlignment, flags);
	DrawTextFieldFrame(view, field, _BaseOf(view), flags);
}

rgb_color ControlPainter::TextSelectionColor(rgb_color base) const
{
	return tint_color(base, B_HIGHLIGHT_BACKGROUND_TINT);
}

void ControlPainter::DrawTextSelection(BView* view, BRect rect) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	// A transparent view has no colour of its own to tint, so the field colour stands in.
	rgb_color base = view->ViewColor() == B_TRANSPARENT_COLOR ? kField : _BaseOf(view);
	view->SetHighColor(TextSelectionColor(base));
	view->FillRect(rect);
}

void ControlPainter::DrawTextCaret(BView* view, BRect caret) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	// No colour is set here, so the caret takes the view's high colour.
	view->FillRect(caret);
}

// rect is changed for the caller: it comes back two pixels smaller on each side, as the area
// inside bevel and line. A rect from 0 to 100 returns as 2 to 98.
void ControlPainter::DrawTextFieldFrame(BView* view, BRect& rect, rgb_color base,
                                        uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	_Bevel(view, rect, tint_color(base, B_DARKEN_1_TINT), tint_color(base, B_LIGHTEN_MAX_TINT));
	rect.InsetBy(1, 1);
	view->SetHighColor((flags & kFocused) != 0 ? kFocus : tint_color(base, B_DARKEN_3_TINT));
	view->StrokeRect(rect);
	rect.InsetBy(1, 1);
	view->SetHighColor((flags & kDisabled) != 0 ? base : kField);
	view->FillRect(rect);
}
