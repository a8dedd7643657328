// The control painter's lists: the selected row's colour and the cells of a
// column header.

#include <ControlPainter.h>

#include <Font.h>
#include <View.h>

#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

namespace {

// How far below the baseline a sort key's underline runs.
constexpr float kUnderlineDrop = 2;
// The direction triangle: its width, height and the room kept around it.
constexpr float kSortMarkWidth = 7;
constexpr float kSortMarkHeight = 4;
constexpr float kSortMarkMargin = 4;

}  // namespace

rgb_color ControlPainter::ListSelectionColor() const
{
	return tint_color(kField, B_HIGHLIGHT_BACKGROUND_TINT);
}

void ControlPainter::DrawColumnHeader(BView* view, BRect cell, const char* label, ColumnSort sort,
                                      uint32 flags) const
{
	if (!cell.IsValid())
		return;
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	bool pressed = (flags & kPressed) != 0;
	view->SetHighColor(pressed ? tint_color(kPanel, B_DARKEN_1_TINT) : kPanel);
	view->FillRect(cell);
	rgb_color light = tint_color(kPanel, B_LIGHTEN_MAX_TINT);
	rgb_color line = tint_color(kPanel, B_DARKEN_3_TINT);
	_Bevel(view, cell, pressed ? line : light, pressed ? light : line);
	if (label == NULL || label[0] == '\0')
		return;
	BRect room = cell.InsetByCopy(1, 1);
	room.left = cell.left + kColumnLabelInset;
	BPoint origin = _LabelOrigin(view, room, label, B_ALIGN_LEFT);
	view->SetHighColor(0, 0, 0);
	view->SetDrawingMode(B_OP_OVER);
	view->DrawString(label, origin);
	if (sort == kNotSorted)
		return;
	float width = view->StringWidth(label);
	float under = std::min(origin.y + kUnderlineDrop, cell.bottom - 1);
	view->SetDrawingMode(B_OP_COPY);
	view->StrokeLine(BPoint(origin.x, under), BPoint(origin.x + std::ceil(width) - 1, under));
	_DrawSortMark(view, cell, origin.x + width, sort);
}

// Drawn only where it stays clear of the label.
void ControlPainter::_DrawSortMark(BView* view, BRect cell, float labelEnd, ColumnSort sort) const
{
	float right = cell.right - kSortMarkMargin;
	float left = right - kSortMarkWidth + 1;
	if (left < labelEnd + kSortMarkMargin)
		return;
	float middle = std::floor((cell.top + cell.bottom) / 2);
	float top = middle - std::floor(kSortMarkHeight / 2);
	float bottom = top + kSortMarkHeight - 1;
	float centre = left + std::floor(kSortMarkWidth / 2);
	view->SetHighColor(tint_color(kPanel, B_DARKEN_4_TINT));
	if (sort == kSortedAscending)
		view->FillTriangle(BPoint(centre, top), BPoint(left, bottom), BPoint(right, bottom));
	else
		view->FillTriangle(BPoint(left, top), BPoint(right, top), BPoint(centre, bottom));
}
