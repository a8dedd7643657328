// ColumnListView's drawing: the rows in view, each cell by its row's item
// or from the list's store, and the cut texts of the cells in view.

#include <ColumnListView.h>

#include <ControlPainter.h>

#include <algorithm>
#include <unordered_set>

#include "CLVCellPainter.h"
#include "CLVRowStore.h"
#include "CLVTruncationCache.h"

// Drawing.

void ColumnListView::Draw(BRect updateRect)
{
	BRect bounds = Bounds();
	float top = bounds.top;
	// Vertical scrolling changes fFirstRow, not the view's origin, so the first row is laid out at
	// the top of the bounds. Rows above the update rectangle are still measured, since each one's
	// position depends on the heights before it.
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
		// Only a selected row is filled; the others show the view colour, which the constructor
		// set to the list colour.
		SetHighColor(background);
		FillRect(rowRect & updateRect);
	}
	SetHighColor(0, 0, 0);
	// Text edges are blended with the low colour, so it must match what lies behind the row.
	SetLowColor(background);
	// fOrder turns a position in the list into the row's lasting number. The store and the cuts go
	// by that number, so a cut stays with its row when the order changes.
	uint32 row = fOrder[index];
	CLVListItem* item = fStore->Item(row);
	float left = 0;
	for (int32 column : fDisplayOrder) {
		BRect cell(left, rowRect.top, left + fColumns[column]->Width() - 1, rowRect.bottom);
		left = cell.right + 1;
		BRect clip = cell & updateRect;
		// Also skips a column of zero width, whose rectangle ends before it starts.
		if (!clip.IsValid())
			continue;
		// A row's drawing changes nothing for the next cell.
		PushState();
		ConstrainClippingRegion(&clip);
		if (item != NULL) {
			// Set while the item draws, so that a FitCellText call it makes finds its row without
			// a search through the list.
			fDrawnRow = row;
			item->DrawItemColumn(this, cell, column, true);
			fDrawnRow = -1;
		} else {
			_DrawStoredCell(row, cell, column);
		}
		PopState();
	}
}

void ColumnListView::_DrawStoredCell(uint32 row, BRect cell, int32 column)
{
	std::string_view text = fStore->Text(row, column);
	if (text.empty())
		return;
	uint8 flags = fColumns[column]->CellFlags();
	bool right = (flags & CLV_CELL_RIGHT_JUSTIFY) != 0;
	std::string_view shown;
	if ((flags & CLV_CELL_TRUNCATE) != 0) {
		shown = _Fit(row, column, text);
	} else {
		BFont font;
		GetFont(&font);
		shown = BPrivate::CLVCellPainter::Uncut(font, cell, text, right);
	}
	BPrivate::CLVCellPainter::Draw(this, cell, shown, right);
}

// An item outside the drawing is found among the rows; one in no row of
// the list gets a cut of its own, kept until the next.
std::string_view ColumnListView::FitCellText(const CLVListItem* row, int32 columnIndex,
                                             std::string_view text)
{
	// The item is compared too, because one being drawn may ask about another item.
	if (fDrawnRow >= 0 && fStore->Item((uint32)fDrawnRow) == row)
		return _Fit((uint32)fDrawnRow, columnIndex, text);
	int32 index = IndexOf(row);
	if (index >= 0)
		return _Fit(fOrder[index], columnIndex, text);
	CLVColumn* column = ColumnAt(columnIndex);
	if (column == NULL || text.empty())
		return text;
	BFont font;
	GetFont(&font);
	float width = column->Width() - 2 * ControlPainter::Default().ColumnLabelInset();
	// The returned view points into fLooseCut, so the next loose cut overwrites it.
	fLooseCut = BPrivate::CLVTruncationCache::Cut(font, text, width);
	return fLooseCut;
}

std::string_view ColumnListView::FitCellText(int32 index, int32 columnIndex)
{
	if (index < 0 || index >= CountItems())
		return std::string_view();
	uint32 row = fOrder[index];
	// A row whose item draws itself has an empty text here, and _Fit hands that back uncut.
	return _Fit(row, columnIndex, fStore->Text(row, columnIndex));
}

std::string_view ColumnListView::_Fit(uint32 row, int32 columnIndex, std::string_view text)
{
	CLVColumn* column = ColumnAt(columnIndex);
	// Empty texts return early and take up no cache entry.
	if (column == NULL || text.empty())
		return text;
	BFont font;
	GetFont(&font);
	float width = column->Width() - 2 * ControlPainter::Default().ColumnLabelInset();
	// Columns without this flag keep the cut made for an earlier width until the text changes or
	// the entry is dropped.
	bool recut = (column->Flags() & CLV_TELL_ITEMS_WIDTH) != 0;
	// The view returned points into the cache entry. Adding other entries does not move it, but a
	// new cut, Clear or Prune ends its use.
	return fCuts->Fit(row, columnIndex, text, font, width, recut);
}

void ColumnListView::_PruneCuts()
{
	// One more row than fits wholly may be partly in view, limited to the rows left. With 10 whole
	// rows and 4 columns that makes 44 cells, and pruning starts above 148 entries.
	int32 rows = std::min<int32>(CountFullyVisibleRows() + 1, CountItems() - fFirstRow);
	size_t cells = (size_t)std::max(rows, 0) * std::max<size_t>(fColumns.size(), 1);
	// The same limit as in Prune, tested first so that an ordinary redraw does not build the set
	// of rows.
	if (fCuts->CountEntries() <= 3 * cells + 16)
		return;
	std::unordered_set<uint32> inView;
	for (int32 i = 0; i < rows; i++)
		inView.insert(fOrder[fFirstRow + i]);
	fCuts->Prune(inView, cells);
}
