// ColumnListView's sorting and what the header's clicks, drags and resizes
// do to the columns.

#include <ColumnListView.h>

#include <algorithm>

#include "CLVHeaderView.h"
#include "CLVRowSorter.h"
#include "CLVRowStore.h"
#include "CLVSortKeys.h"

using BPrivate::CLVSortKeys;

void ColumnListView::SetSortFunction(CLVCompareFuncPtr compare)
{
	fCompare = compare;
}

void ColumnListView::SetSortKey(int32 columnIndex)
{
	// The key logic gets the column's own fSortMode to write to, so the direction changes without
	// going through the column's SetSortMode.
	if (CLVColumn* column = ColumnAt(columnIndex))
		_ApplySortStep(fSortKeys->MakeOnlyKey(columnIndex, &column->fSortMode));
}

void ColumnListView::AddSortKey(int32 columnIndex)
{
	if (CLVColumn* column = ColumnAt(columnIndex))
		_ApplySortStep(fSortKeys->AddKey(columnIndex, &column->fSortMode));
}

void ColumnListView::SetSortMode(int32 columnIndex, CLVSortMode mode)
{
	if (CLVColumn* column = ColumnAt(columnIndex))
		column->SetSortMode(mode);
}

void ColumnListView::_ColumnSortModeChanged(CLVColumn* column)
{
	int32 index = IndexOfColumn(column);
	_ApplySortStep(fSortKeys->ModeChanged(index, column->SortMode()));
}

int32 ColumnListView::GetSorting(int32* keys, CLVSortMode* modes) const
{
	const std::vector<int32>& sortKeys = fSortKeys->Keys();
	for (size_t i = 0; i < sortKeys.size(); i++) {
		if (keys != NULL)
			keys[i] = sortKeys[i];
		// Keys hold column numbers in the order the columns were added, so they index fColumns
		// directly, whatever the display order.
		if (modes != NULL)
			modes[i] = fColumns[sortKeys[i]]->SortMode();
	}
	return (int32)sortKeys.size();
}

bool ColumnListView::_IsSortKey(int32 columnIndex) const
{
	return fSortKeys->IsKey(columnIndex);
}

void ColumnListView::SortItems()
{
	// -1 names no key to turn round, so this ranks the rows again even when they already stand
	// sorted.
	_Sort(-1);
}

void ColumnListView::_HeaderClicked(int32 columnIndex, bool shift)
{
	CLVColumn* column = ColumnAt(columnIndex);
	// Only header clicks need CLV_SORT_KEYABLE; SetSortKey and AddSortKey accept any existing
	// column.
	if (column == NULL || (column->Flags() & CLV_SORT_KEYABLE) == 0)
		return;
	_ApplySortStep(fSortKeys->Click(columnIndex, shift, &column->fSortMode));
}

void ColumnListView::_ApplySortStep(const BPrivate::CLVSortKeys::Step& step)
{
	if (step.kind == CLVSortKeys::Step::kNothing)
		return;
	// Comes before the sort because _Sort returns early without a compare function, while the keys
	// have changed all the same.
	fHeader->Invalidate();
	_Sort(step.kind == CLVSortKeys::Step::kFlip ? step.flipped : -1);
}

// A key turned round in rows that stand sorted is a reversal, not a new
// sort. Everything else ranks the texts afresh, so rows whose texts changed
// in the list are sorted by what they show now.
void ColumnListView::_Sort(int32 flippedKey)
{
	if (fCompare == NULL)
		return;
	std::vector<BPrivate::CLVSortKey> keys;
	for (int32 column : fSortKeys->Keys())
		keys.push_back({column, fColumns[column]->SortMode() == Descending});
	std::vector<uint32> order;
	// A reversal needs rows still in key order, and _RowAdded clears fSorted when there are keys.
	// If FlipOrder declines, the full sort below fills order instead.
	bool flipped =
	    flippedKey >= 0 && fSorted && fSorter->FlipOrder(fOrder, keys, flippedKey, &order);
	if (!flipped) {
		fSorter->Forget();
		fSorter->Order(*fStore, fOrder, keys, fCompare, &order);
	}
	_ApplyOrder(order);
	fSorted = true;
	Invalidate();
	// Must follow _ApplyOrder, which gives fSelected its new index.
	ScrollToSelection();
}

// The selected row stays selected wherever it goes.
void ColumnListView::_ApplyOrder(const std::vector<uint32>& order)
{
	std::vector<uint32> rows(order.size());
	int32 selected = -1;
	for (size_t i = 0; i < order.size(); i++) {
		// order[i] is the old position of the row that moves to i. With fOrder {7, 3, 5} and order
		// {2, 0, 1}, rows becomes {5, 7, 3}, and a selection at 0 moves to 1.
		rows[i] = fOrder[order[i]];
		if ((int32)order[i] == fSelected)
			selected = (int32)i;
	}
	fOrder.swap(rows);
	fSelected = selected;
}

void ColumnListView::_ResizeColumn(int32 columnIndex, float width)
{
	if (CLVColumn* column = ColumnAt(columnIndex))
		column->SetWidth(width);
}

void ColumnListView::_ColumnWidthChanged(CLVColumn* column)
{
	int32 index = IndexOfColumn(column);
	fHeader->ForgetLabel(index);
	_InvalidateColumns(ColumnLeft(index));
	_UpdateScrollBars();
}

// Everything from a column's left edge to the right moves or changes.
void ColumnListView::_InvalidateColumns(float fromLeft)
{
	BRect header = fHeader->Bounds();
	// Clamping both edges keeps the rectangle from inverting when the column starts beyond the
	// right edge: fromLeft 500 with right 299 gives 500 to 500, out of view.
	fHeader->Invalidate(BRect(std::max(fromLeft, header.left), header.top,
	                          std::max(fromLeft, header.right), header.bottom));
	BRect rows = Bounds();
	Invalidate(BRect(std::max(fromLeft, rows.left), rows.top, std::max(fromLeft, rows.right),
	                 rows.bottom));
}

void ColumnListView::_MoveColumn(int32 columnIndex, int32 displayPosition)
{
	int32 position = _DisplayPosition(columnIndex);
	if (position < 0 || displayPosition < 0 || displayPosition >= CountColumns() ||
	    position == displayPosition)
		return;
	fDisplayOrder.erase(fDisplayOrder.begin() + position);
	// displayPosition counts after the erase: moving column 0 to position 2 in {0, 1, 2, 3} gives
	// {1, 2, 0, 3}.
	fDisplayOrder.insert(fDisplayOrder.begin() + displayPosition, columnIndex);
	// Columns left of the smaller position keep their places, so redrawing starts at the column
	// now standing there.
	_InvalidateColumns(ColumnLeft(fDisplayOrder[std::min(position, displayPosition)]));
}
