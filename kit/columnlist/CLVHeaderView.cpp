/*
 * Draws the column cells and turns a press, drag and release into a resize, a move or a sort
 * click. MouseDown picks the mode and the column, MouseMoved acts on them, and MouseUp clears
 * both; Draw reads the same two fields to show the pressed cell. The pressed column is held by
 * index, which a move leaves unchanged, while drawing and dragging go by display position, so the
 * list translates between the two.
 */
#include "CLVHeaderView.h"

#include <AppDefs.h>
#include <CLVColumn.h>
#include <ColumnListView.h>
#include <ControlPainter.h>
#include <Message.h>
#include <Window.h>

#include <cmath>

#include "CLVTruncationCache.h"

namespace BPrivate {

CLVHeaderView::CLVHeaderView(BRect frame, ColumnListView* list, const BFont* font)
    : BView(frame, NULL, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS),
      fList(list),
      fMode(kIdle),
      fColumn(-1),
      fStartX(0),
      fStartWidth(0),
      fShift(false)
{
	SetFont(font);
	SetViewColor(ControlPainter::Default().PanelColor());
}

void CLVHeaderView::Draw(BRect updateRect)
{
	const ControlPainter& painter = ControlPainter::Default();
	int32 count = fList->CountColumns();
	float left = 0;
	for (int32 position = 0; position < count; position++) {
		int32 index = fList->_ColumnAtDisplay(position);
		CLVColumn* column = fList->ColumnAt(index);
		// BRect edges are inclusive: a column 50 wide at 0 covers 0 to 49 and the next starts at
		// 50.
		BRect cell(left, 0, left + column->Width() - 1, Bounds().bottom);
		left = cell.right + 1;
		// left has already moved on, so a skipped cell still pushes the later ones into place.
		if (cell.right < updateRect.left || cell.left > updateRect.right)
			continue;
		ControlPainter::ColumnSort sort = ControlPainter::kNotSorted;
		if (fList->_IsSortKey(index))
			sort = column->SortMode() == Descending ? ControlPainter::kSortedDescending
			                                        : ControlPainter::kSortedAscending;
		// A resize sets fColumn too, but its cell is not drawn pressed.
		bool pressed = index == fColumn && (fMode == kPressing || fMode == kMoving);
		painter.DrawColumnHeader(this, cell, ShownLabel(index), sort,
		                         pressed ? ControlPainter::kPressed : 0);
	}
	// An empty cell fills what is right of the last column; max keeps the rectangle from turning
	// inside out when the columns reach past the view.
	BRect rest(left, 0, std::max(left, Bounds().right), Bounds().bottom);
	if (rest.right >= updateRect.left)
		painter.DrawColumnHeader(this, rest, NULL, ControlPainter::kNotSorted, 0);
}

// A label is cut only for a column that asks for it, and again only when
// the column's width changed.
const char* CLVHeaderView::ShownLabel(int32 column)
{
	CLVColumn* entry = fList->ColumnAt(column);
	if ((entry->Flags() & CLV_HEADER_TRUNCATE) == 0)
		return entry->GetLabel();
	if ((int32)fLabels.size() <= column) {
		fLabels.resize(column + 1);
		// A width of -1 marks a label as uncut, the same mark ForgetLabel sets.
		fLabelWidths.resize(column + 1, -1);
	}
	float width = entry->Width() - 2 * ControlPainter::Default().ColumnLabelInset();
	if (fLabelWidths[column] != width) {
		BFont font;
		GetFont(&font);
		fLabels[column] = CLVTruncationCache::Cut(font, entry->GetLabel(), width);
		fLabelWidths[column] = width;
	}
	return fLabels[column].c_str();
}

void CLVHeaderView::ForgetLabel(int32 column)
{
	if (column >= 0 && column < (int32)fLabelWidths.size())
		fLabelWidths[column] = -1;
}

int32 CLVHeaderView::ResizeGripAt(float x) const
{
	for (int32 position = 0; position < fList->CountColumns(); position++) {
		int32 index = fList->_ColumnAtDisplay(position);
		float border = fList->ColumnLeft(index) + fList->ColumnAt(index)->Width();
		// With a border at 100 and kGrip 2, x from 98 to just under 102 grabs it. The first match
		// in display order decides, so at a fixed column's border the answer is -1 and MouseDown
		// treats the press as one on a cell.
		if (x >= border - kGrip && x < border + kGrip)
			return _Resizable(index) ? index : -1;
	}
	return -1;
}

int32 CLVHeaderView::ColumnAt(float x) const
{
	for (int32 index = 0; index < fList->CountColumns(); index++) {
		float left = fList->ColumnLeft(index);
		if (x >= left && x < left + fList->ColumnAt(index)->Width())
			return index;
	}
	return -1;
}

bool CLVHeaderView::_Movable(int32 column) const
{
	return (fList->ColumnAt(column)->Flags() & CLV_NOT_MOVABLE) == 0;
}

bool CLVHeaderView::_Resizable(int32 column) const
{
	return (fList->ColumnAt(column)->Flags() & CLV_NOT_RESIZABLE) == 0;
}

void CLVHeaderView::MouseDown(BPoint where)
{
	int32 modifiers = 0;
	BMessage* message = Window() != NULL ? Window()->CurrentMessage() : NULL;
	if (message == NULL || message->FindInt32("modifiers", &modifiers) != B_OK)
		modifiers = 0;
	// Shift counts as it was at the press; MouseUp passes this value on.
	fShift = (modifiers & B_SHIFT_KEY) != 0;
	fStartX = where.x;
	fColumn = ResizeGripAt(where.x);
	if (fColumn >= 0) {
		fMode = kResizing;
		fStartWidth = fList->ColumnAt(fColumn)->Width();
	} else {
		fColumn = ColumnAt(where.x);
		// A press beside the columns ends whatever press went before it,
		// even one whose release never came.
		if (fColumn < 0) {
			fMode = kIdle;
			return;
		}
		fMode = kPressing;
		_InvalidateColumn(fColumn);
	}
	// Outside a real press there is no mouse to hold; the release still
	// ends the press.
	(void)SetMouseEventMask(B_POINTER_EVENTS);
}

void CLVHeaderView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	switch (fMode) {
		case kResizing:
			// The width is reckoned from the press, not from the last move, so no error adds up:
			// 80 wide, pressed at 200 and now at 230, asks for 110.
			fList->_ResizeColumn(fColumn, fStartWidth + where.x - fStartX);
			break;
		case kPressing:
			// Once dragged, a press is no click, even on a column that
			// stays where it is.
			if (std::fabs(where.x - fStartX) >= kDragThreshold) {
				fMode = kMoving;
				_DragTo(where.x);
			}
			break;
		case kMoving:
			_DragTo(where.x);
			break;
		case kIdle:
			break;
	}
}

void CLVHeaderView::MouseUp(BPoint where)
{
	// The state is cleared before the redraw and the click, so the cell is drawn released and no
	// press is under way when the list is called.
	Mode mode = fMode;
	int32 column = fColumn;
	fMode = kIdle;
	fColumn = -1;
	if (column < 0)
		return;
	_InvalidateColumn(column);
	// A release outside the header, or after a move or resize, sorts nothing.
	if (mode == kPressing && Bounds().Contains(where))
		fList->_HeaderClicked(column, fShift);
}

// The column swaps with a neighbour once the pointer passes that
// neighbour's middle; columns that may not move stay where they are, and
// nothing passes them.
void CLVHeaderView::_DragTo(float x)
{
	if (!_Movable(fColumn))
		return;
	// One event can carry the pointer past several neighbours, so this swaps until none is passed.
	// A swap to the right shifts the neighbour's middle left by the dragged column's width, so the
	// same x cannot swap it back; a swap to the left mirrors this.
	for (;;) {
		int32 position = fList->_DisplayPosition(fColumn);
		int32 count = fList->CountColumns();
		int32 target = -1;
		if (position + 1 < count) {
			int32 next = fList->_ColumnAtDisplay(position + 1);
			float middle = fList->ColumnLeft(next) + fList->ColumnAt(next)->Width() / 2;
			if (_Movable(next) && x >= middle)
				target = position + 1;
		}
		if (target < 0 && position > 0) {
			int32 previous = fList->_ColumnAtDisplay(position - 1);
			float middle = fList->ColumnLeft(previous) + fList->ColumnAt(previous)->Width() / 2;
			if (_Movable(previous) && x < middle)
				target = position - 1;
		}
		if (target < 0)
			return;
		fList->_MoveColumn(fColumn, target);
	}
}

void CLVHeaderView::_InvalidateColumn(int32 column)
{
	float left = fList->ColumnLeft(column);
	Invalidate(BRect(left, 0, left + fList->ColumnAt(column)->Width() - 1, Bounds().bottom));
}

void CLVHeaderView::ScrollTo(BPoint where)
{
	// y is dropped, so the header scrolls sideways only.
	BView::ScrollTo(BPoint(where.x, 0));
	fList->_ScrollColumnsTo(where.x);
}

// The wheel over the header scrolls the rows below it.
void CLVHeaderView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		fList->MessageReceived(message);
		return;
	}
	BView::MessageReceived(message);
}

}  // namespace BPrivate
