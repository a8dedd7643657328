// ColumnListView's rows: adding and removing them, the selection, scrolling
// by row index and drawing the rows in view.

#include <ColumnListView.h>

#include <ControlPainter.h>
#include <ScrollBar.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "CLVRowSorter.h"
#include "CLVSortKeys.h"
#include "CLVTruncationCache.h"

bool ColumnListView::AddItem(CLVListItem* item)
{
	if (item == NULL)
		return false;
	fRows.push_back(item);
	fAddOrder.push_back(fNextAddOrder++);
	_RowsChanged();
	if (!fSortKeys->Keys().empty())
		fSorted = false;
	// Rows are at least a line tall, so a row further down than the view
	// has lines is out of sight.
	int32 index = CountItems() - 1;
	if (index - fFirstRow <= (Bounds().Height() + 1) / fLineHeight)
		_InvalidateRow(index);
	_ScheduleBarUpdate();
	return true;
}

CLVListItem* ColumnListView::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	CLVListItem* item = fRows[index];
	fRows.erase(fRows.begin() + index);
	fAddOrder.erase(fAddOrder.begin() + index);
	bool selectionChanged = index == fSelected;
	if (index == fSelected)
		fSelected = -1;
	else if (index < fSelected)
		fSelected--;
	fFirstRow = std::min(fFirstRow, LastFirstRow());
	Invalidate();
	_ScheduleBarUpdate();
	if (selectionChanged)
		SelectionChanged();
	return item;
}

bool ColumnListView::RemoveItem(CLVListItem* item)
{
	return RemoveItem(IndexOf(item)) != NULL;
}

void ColumnListView::MakeEmpty()
{
	bool hadSelection = fSelected >= 0;
	fRows.clear();
	fAddOrder.clear();
	fNextAddOrder = 0;
	fFirstRow = 0;
	fSelected = -1;
	fSorted = true;
	_RowsChanged();
	fCuts->Clear();
	Invalidate();
	_ScheduleBarUpdate();
	if (hadSelection)
		SelectionChanged();
}

void ColumnListView::_RowsChanged()
{
	fSorter->Forget();
}

CLVListItem* ColumnListView::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fRows[index] : NULL;
}

int32 ColumnListView::IndexOf(const CLVListItem* item) const
{
	auto found = std::find(fRows.begin(), fRows.end(), item);
	return found == fRows.end() ? -1 : (int32)(found - fRows.begin());
}

float ColumnListView::ItemHeight(int32 index) const
{
	const CLVListItem* item = ItemAt(index);
	return item != NULL ? std::max(item->MinHeight(), fLineHeight) : fLineHeight;
}

float ColumnListView::_RowsHeight(int32 from, int32 to) const
{
	float height = 0;
	for (int32 i = from; i < to; i++)
		height += ItemHeight(i);
	return height;
}

// Selection.

void ColumnListView::Select(int32 index)
{
	if (index < -1 || index >= CountItems() || index == fSelected)
		return;
	int32 old = fSelected;
	fSelected = index;
	_InvalidateRow(old);
	_InvalidateRow(index);
	SelectionChanged();
}

int32 ColumnListView::CurrentSelection(int32 which) const
{
	return which == 0 ? fSelected : -1;
}

void ColumnListView::SelectionChanged() {}

// Scrolling by rows.

// Past the last row the view's room counts in lines of the font, so a page
// stays a page in a short list.
int32 ColumnListView::CountFullyVisibleRows() const
{
	float room = Bounds().Height() + 1;
	int32 count = 0;
	for (int32 i = fFirstRow; i < CountItems() && ItemHeight(i) <= room; i++) {
		room -= ItemHeight(i);
		count++;
	}
	if (fFirstRow + count >= CountItems())
		count += (int32)(room / fLineHeight);
	return std::max<int32>(count, 1);
}

int32 ColumnListView::LastFirstRow() const
{
	float room = Bounds().Height() + 1;
	int32 first = CountItems();
	while (first > 0 && ItemHeight(first - 1) <= room) {
		room -= ItemHeight(first - 1);
		first--;
	}
	return std::max<int32>(0, std::min(first, CountItems() - 1));
}

void ColumnListView::ScrollToRow(int32 index)
{
	index = std::clamp(index, 0, LastFirstRow());
	if (index == fFirstRow)
		return;
	int32 old = fFirstRow;
	fFirstRow = index;
	_ShowRows(old, index);
	if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
		_FlushBarUpdate();
		bar->SetValue((float)fFirstRow);
	}
}

// A scroll by less than a view of rows moves the pixels already drawn and
// draws only the rows that came into view.
void ColumnListView::_ShowRows(int32 oldFirst, int32 newFirst)
{
	BRect bounds = Bounds();
	float room = bounds.Height() + 1;
	int32 distance = std::abs(newFirst - oldFirst);
	float shift = distance <= (int32)(room / fLineHeight)
	                  ? _RowsHeight(std::min(oldFirst, newFirst), std::max(oldFirst, newFirst))
	                  : room;
	if (shift >= room) {
		Invalidate();
		return;
	}
	BRect kept = bounds;
	if (newFirst > oldFirst) {
		kept.bottom -= shift;
		CopyBits(kept.OffsetByCopy(0, shift), kept);
		Invalidate(BRect(bounds.left, kept.bottom + 1, bounds.right, bounds.bottom));
	} else {
		kept.top += shift;
		CopyBits(kept.OffsetByCopy(0, -shift), kept);
		Invalidate(BRect(bounds.left, bounds.top, bounds.right, kept.top - 1));
	}
}

void ColumnListView::ScrollToSelection()
{
	if (fSelected < 0)
		return;
	if (fSelected < fFirstRow) {
		ScrollToRow(fSelected);
		return;
	}
	float room = Bounds().Height() + 1;
	// Rows are at least a line tall: one further down than the view has
	// lines is out of sight without measuring the rows between.
	bool far = fSelected - fFirstRow > (int32)(room / fLineHeight);
	if (!far && _RowsHeight(fFirstRow, fSelected + 1) <= room)
		return;
	// The first row that shows the selected one whole at the bottom.
	int32 first = fSelected;
	room -= ItemHeight(fSelected);
	while (first > 0 && ItemHeight(first - 1) <= room) {
		room -= ItemHeight(first - 1);
		first--;
	}
	ScrollToRow(first);
}

int32 ColumnListView::IndexOf(BPoint point) const
{
	BRect bounds = Bounds();
	if (point.y < bounds.top || point.y > bounds.bottom)
		return -1;
	float top = bounds.top;
	for (int32 i = fFirstRow; i < CountItems() && top <= bounds.bottom; i++) {
		float height = ItemHeight(i);
		if (point.y < top + height)
			return i;
		top += height;
	}
	return -1;
}

BRect ColumnListView::ItemFrame(int32 index) const
{
	BRect bounds = Bounds();
	if (index < 0 || index >= CountItems())
		return BRect();
	float top = bounds.top;
	if (index >= fFirstRow)
		top += _RowsHeight(fFirstRow, index);
	else
		top -= _RowsHeight(index, fFirstRow);
	return BRect(bounds.left, top, bounds.right, top + ItemHeight(index) - 1);
}

void ColumnListView::_InvalidateRow(int32 index)
{
	if (index < fFirstRow || index >= CountItems() ||
	    index - fFirstRow > (Bounds().Height() + 1) / fLineHeight)
		return;
	Invalidate(ItemFrame(index));
}

// Drawing.

void ColumnListView::Draw(BRect updateRect)
{
	BRect bounds = Bounds();
	float top = bounds.top;
	for (int32 i = fFirstRow; i < CountItems() && top <= updateRect.bottom; i++) {
		BRect row(bounds.left, top, bounds.right, top + ItemHeight(i) - 1);
		top = row.bottom + 1;
		if (row.bottom >= updateRect.top)
			_DrawRow(i, row, updateRect);
	}
	_PruneCuts();
}

void ColumnListView::_DrawRow(int32 index, BRect rowRect, BRect updateRect)
{
	const ControlPainter& painter = ControlPainter::Default();
	bool selected = index == fSelected;
	rgb_color background = selected ? painter.ListSelectionColor() : painter.ListColor();
	if (selected) {
		SetHighColor(background);
		FillRect(rowRect & updateRect);
	}
	SetHighColor(0, 0, 0);
	SetLowColor(background);
	CLVListItem* item = fRows[index];
	float left = 0;
	for (int32 column : fDisplayOrder) {
		BRect cell(left, rowRect.top, left + fColumns[column]->Width() - 1, rowRect.bottom);
		left = cell.right + 1;
		BRect clip = cell & updateRect;
		if (!clip.IsValid())
			continue;
		// A row's drawing changes nothing for the next cell.
		PushState();
		ConstrainClippingRegion(&clip);
		item->DrawItemColumn(this, cell, column, true);
		PopState();
	}
}

std::string_view ColumnListView::FitCellText(const CLVListItem* row, int32 columnIndex,
                                             std::string_view text)
{
	CLVColumn* column = ColumnAt(columnIndex);
	if (column == NULL || text.empty())
		return text;
	BFont font;
	GetFont(&font);
	float width = column->Width() - 2 * ControlPainter::Default().ColumnLabelInset();
	bool recut = (column->Flags() & CLV_TELL_ITEMS_WIDTH) != 0;
	return fCuts->Fit(row, columnIndex, text, font, width, recut);
}

void ColumnListView::_PruneCuts()
{
	int32 rows = std::min<int32>(CountFullyVisibleRows() + 1, CountItems() - fFirstRow);
	size_t cells = (size_t)std::max(rows, 0) * std::max<size_t>(fColumns.size(), 1);
	if (fCuts->CountEntries() <= 3 * cells + 16)
		return;
	std::unordered_set<const CLVListItem*> inView;
	for (int32 i = 0; i < rows; i++)
		inView.insert(fRows[fFirstRow + i]);
	fCuts->Prune(inView, cells);
}
