// ColumnListView's rows: adding and removing them, the selection and
// scrolling by row index.

#include <ColumnListView.h>

#include <ScrollBar.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CLVRowSorter.h"
#include "CLVRowStore.h"
#include "CLVSortKeys.h"
#include "CLVTruncationCache.h"

bool ColumnListView::AddRow(std::span<const std::string_view> cells)
{
	if (!fStore->AddTexts(cells))
		return false;
	_RowAdded();
	return true;
}

bool ColumnListView::AddItem(CLVListItem* item)
{
	if (!fStore->AddItem(item))
		return false;
	_RowAdded();
	return true;
}

void ColumnListView::_RowAdded()
{
	fOrder.push_back(fStore->Count() - 1);
	_RowsChanged();
	if (!fSortKeys->Keys().empty())
		fSorted = false;
	// Rows are at least a line tall, so a row further down than the view
	// has lines is out of sight.
	int32 index = CountItems() - 1;
	if (index - fFirstRow <= (Bounds().Height() + 1) / fLineHeight)
		_InvalidateRow(index);
	_ScheduleBarUpdate();
}

// The row added last goes from the store too, and so does the memory only
// it used: a fetch that takes back what it added leaves the list as it was.
bool ColumnListView::RemoveRow(int32 index)
{
	if (index < 0 || index >= CountItems())
		return false;
	uint32 row = fOrder[index];
	fOrder.erase(fOrder.begin() + index);
	if (row + 1 == fStore->Count())
		fStore->RemoveLast();
	else
		fStore->ForgetItem(row);
	_RowsChanged();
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
	return true;
}

CLVListItem* ColumnListView::RemoveItem(int32 index)
{
	CLVListItem* item = ItemAt(index);
	if (item != NULL)
		RemoveRow(index);
	return item;
}

bool ColumnListView::RemoveItem(CLVListItem* item)
{
	return RemoveItem(IndexOf(item)) != NULL;
}

void ColumnListView::MakeEmpty()
{
	bool hadSelection = fSelected >= 0;
	std::vector<uint32>().swap(fOrder);
	fStore->Clear();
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
	return index >= 0 && index < CountItems() ? fStore->Item(fOrder[index]) : NULL;
}

int32 ColumnListView::IndexOf(const CLVListItem* item) const
{
	if (item == NULL)
		return -1;
	for (int32 i = 0; i < CountItems(); i++) {
		if (fStore->Item(fOrder[i]) == item)
			return i;
	}
	return -1;
}

std::string_view ColumnListView::CellText(int32 index, int32 column) const
{
	if (index < 0 || index >= CountItems())
		return std::string_view();
	return fStore->Text(fOrder[index], column);
}

void ColumnListView::SetRowMinHeight(float height)
{
	height = std::isnan(height) ? 0 : std::max(0.0f, std::ceil(height));
	if (height == fRowMinHeight)
		return;
	fRowMinHeight = height;
	fFirstRow = std::min(fFirstRow, LastFirstRow());
	Invalidate();
	_ScheduleBarUpdate();
}

size_t ColumnListView::RowBytes() const
{
	return fStore->Bytes() + fOrder.capacity() * sizeof(uint32);
}

float ColumnListView::ItemHeight(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return fLineHeight;
	const CLVListItem* item = fStore->Item(fOrder[index]);
	return std::max(item != NULL ? item->MinHeight() : fRowMinHeight, fLineHeight);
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
	// -1 is accepted and clears the selection; _InvalidateRow ignores it because it lies before
	// fFirstRow.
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
	// With 100 pixels of room, 20-pixel lines and two such rows left, the loop counts 2 and the
	// remaining 60 pixels add 3, giving 5.
	if (fFirstRow + count >= CountItems())
		count += (int32)(room / fLineHeight);
	return std::max<int32>(count, 1);
}

// Packs whole rows upwards from the end: ten rows of 20 pixels in a room of 90 give 6, since rows
// 6 to 9 fit. A last row taller than the view still gives its own index, and an empty list gives
// 0.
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
	// fFirstRow already holds the new index here, so a nested call for the same row returns at the
	// comparison above.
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
	// A jump of more rows than the view has lines covers at least the view's height, so it is not
	// measured.
	float shift = distance <= (int32)(room / fLineHeight)
	                  ? _RowsHeight(std::min(oldFirst, newFirst), std::max(oldFirst, newFirst))
	                  : room;
	if (shift >= room) {
		Invalidate();
		return;
	}
	BRect kept = bounds;
	// In a view from 0 to 99, scrolling down by 40 pixels copies 40-99 to 0-59 and redraws 60-99;
	// scrolling up copies 0-59 to 40-99 and redraws 0-39.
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
	// With 90 pixels, rows of 20 and row 9 selected, 70 are left, rows 8, 7 and 6 fit as well and
	// first becomes 6. A selected row taller than the view leaves room negative and goes to the
	// top itself.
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
