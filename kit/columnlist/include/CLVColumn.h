#ifndef _CLV_COLUMN_H
#define _CLV_COLUMN_H

// One column of a ColumnListView: the header's label, the width in pixels,
// the smallest width the user may drag it to, its flags and the direction
// it sorts in. Columns are numbered in the order they were added (the
// cells of a row use that number); the user may show them in another order.
//
// Ownership: the list a column is added to owns it and deletes it with
// itself. Thread: the list's window, once added.

#include <string>

#include <SupportDefs.h>

class ColumnListView;

// Column flags.
enum : uint32 {
	// A click on the header sorts the rows by the column.
	CLV_SORT_KEYABLE = 0x001,
	// The user may not drag the column elsewhere; nor may others pass it.
	CLV_NOT_MOVABLE = 0x002,
	// The user may not resize the column by its right border.
	CLV_NOT_RESIZABLE = 0x004,
	// The header label is cut to fit the column's width.
	CLV_HEADER_TRUNCATE = 0x400,
	// The rows cut their texts again when the column is resized; without it
	// a cell keeps the cut it got when it came into view.
	CLV_TELL_ITEMS_WIDTH = 0x800,
};

// How a column shows the texts of the rows the list keeps itself
// (ColumnListView::AddRow); rows that draw themselves (CLVListItem) keep
// their own.
enum : uint8 {
	// A text wider than the cell less 4 pixels is cut, the spaces before
	// the cut dropped and "..." appended.
	CLV_CELL_TRUNCATE = 0x1,
	// The text stands against the cell's right edge.
	CLV_CELL_RIGHT_JUSTIFY = 0x2,
	// The column's texts repeat from row to row (names, protocols): the
	// list keeps each distinct text once until it is emptied. Set or
	// cleared, it applies from the list's next emptying (MakeEmpty) on, or
	// to a column added to a list that holds no stored rows yet.
	CLV_CELL_SHARED = 0x4,
};

enum CLVSortMode {
	Ascending,
	Descending,
	NoSort,
};

class CLVColumn
{
public:
	// Copies the label (NULL gives ""); the minimum width is raised to 4
	// and the width to the minimum.
	CLVColumn(const char* label, float width = 20.0, uint32 flags = 0, float minWidth = 0.0);
	virtual ~CLVColumn();
	CLVColumn(const CLVColumn&) = delete;
	CLVColumn& operator=(const CLVColumn&) = delete;

	const char* GetLabel() const { return fLabel.c_str(); }
	// The list that owns the column, or NULL before it is added.
	ColumnListView* GetParent() const { return fParent; }
	uint32 Flags() const { return fFlags; }

	// Pixels, whole numbers; the header cell and the cells below it are
	// this wide.
	float Width() const { return fWidth; }
	float MinWidth() const { return fMinWidth; }
	// Never below the minimum; the list redraws (and re-cuts its cells,
	// with CLV_TELL_ITEMS_WIDTH).
	void SetWidth(float width);

	// The direction the column sorts in when it is a sort key; a column
	// that leaves the keys keeps its direction for the next time.
	CLVSortMode SortMode() const { return fSortMode; }
	void SetSortMode(CLVSortMode mode);

	// CLV_CELL_TRUNCATE (the default), CLV_CELL_RIGHT_JUSTIFY and
	// CLV_CELL_SHARED, for every stored row's cell in the column.
	uint8 CellFlags() const { return fCellFlags; }
	void SetCellFlags(uint8 flags);

private:
	friend class ColumnListView;

	std::string fLabel;
	float fWidth;
	float fMinWidth;
	uint32 fFlags;
	CLVSortMode fSortMode;
	uint8 fCellFlags;
	ColumnListView* fParent;
};

#endif  // _CLV_COLUMN_H
