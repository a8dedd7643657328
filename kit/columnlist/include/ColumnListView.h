#ifndef _COLUMN_LIST_VIEW_H
#define _COLUMN_LIST_VIEW_H

// A list of rows under a header of columns. The user sorts by clicking a
// column's header (Shift adds further sort keys), drags a header to move its
// column, drags a column's right border to resize it, selects a row with the
// mouse or the arrow, page and Home/End keys, scrolls with the bars and the
// wheel, and copies the selected row's texts with Ctrl+C.
//
// The constructor makes the list's container too: a CLVContainerView that
// holds the header above the rows, a border and the scroll bars around them,
// and is what the caller adds to a parent view. The frame given is that of
// the header and the rows together.
//
// A row is either kept by the list itself (AddRow: its texts copied into
// the list's store, where a row costs a small record and its texts, and
// each column says how its cells show them) or made by the caller
// (AddItem: a CLVListItem, which draws itself). Rows are added at the end
// and never sorted on the way in; a list of a million rows stays quick: it
// draws only the rows in view, keeps the cut texts only for the cells in
// view, and scrolls by row index (the vertical bar's value is the first
// row in view), so every row of ten million is reached exactly. Sorting
// ranks the distinct texts of a key column once and orders the rows by
// those numbers, moving only the rows' numbers.
//
// Ownership: the container owns the list, the header and the bars (the
// view tree deletes them); the list owns its columns and its stored rows,
// which emptying it frees. Items stay the caller's: the list never deletes
// one. Thread: the window's, once the container is in a window; before
// that, the creating thread's.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <CLVColumn.h>
#include <CLVListItem.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <View.h>

class CLVContainerView;

#include "CLVSortKeys.h"

namespace BPrivate {
class CLVHeaderView;
class CLVRowSorter;
class CLVRowStore;
class CLVTruncationCache;
}  // namespace BPrivate

class ColumnListView : public BView
{
public:
	// The container comes back through containerView. The container takes
	// resizingMode and flags less B_NAVIGABLE; the list keeps flags. Only
	// single selection is offered: a B_MULTIPLE_SELECTION_LIST also selects
	// one row at a time. scrollViewCorner keeps the square between the two
	// bars empty, as a scroll view does.
	ColumnListView(BRect frame, CLVContainerView** containerView, const char* name = NULL,
	               uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	               uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
	               list_view_type type = B_SINGLE_SELECTION_LIST, bool hierarchical = false,
	               bool horizontal = true, bool vertical = true, bool scrollViewCorner = true,
	               border_style border = B_NO_BORDER, const BFont* labelFont = be_plain_font);
	// Deletes the columns, never the rows.
	~ColumnListView() override;

	// BView hooks.
	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameResized(float newWidth, float newHeight) override;
	void MakeFocus(bool focus = true) override;
	void WindowActivated(bool active) override;
	void MessageReceived(BMessage* message) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;
	// y is a row index: the row to show first. x scrolls the columns (and
	// the header, which the horizontal bar targets).
	void ScrollTo(BPoint where) override;
	using BView::ScrollTo;

	CLVContainerView* Container() const { return fContainer; }
	// Label font ascent and descent, each rounded up, plus 4 pixels.
	float HeaderHeight() const { return fHeaderHeight; }
	static float HeaderHeightFor(const BFont* labelFont);
	BView* HeaderView() const;
	list_view_type ListType() const { return fListType; }
	bool IsHierarchical() const { return fHierarchical; }

	// Columns. AddColumn appends (false for NULL or a column already in a
	// list); the list owns the column from then on.
	bool AddColumn(CLVColumn* column);
	int32 CountColumns() const { return (int32)fColumns.size(); }
	CLVColumn* ColumnAt(int32 index) const;
	int32 IndexOfColumn(const CLVColumn* column) const;
	// order lists every column's index once, leftmost first; false (and
	// nothing changed) otherwise.
	bool SetDisplayOrder(const int32* order);
	void GetDisplayOrder(int32* order) const;
	// The left edge of a column in the rows' (and the header's) content
	// coordinates, where x 0 is the left of the first shown column.
	float ColumnLeft(int32 index) const;
	float ColumnsWidth() const;

	// Sorting. Without a sort function header clicks still change the
	// keys, but the rows keep their order. CLVEasyItem::CompareItems sorts
	// stored rows and CLVEasyItems alike; any other function sees NULL for
	// a stored row.
	void SetSortFunction(CLVCompareFuncPtr compare);
	// Makes the column the only sort key (in the direction it kept, else
	// ascending) and sorts.
	void SetSortKey(int32 columnIndex);
	// Adds the column as the last key and sorts.
	void AddSortKey(int32 columnIndex);
	// A key set to NoSort leaves the keys; the rows are sorted again.
	void SetSortMode(int32 columnIndex, CLVSortMode mode);
	// Fills keys and modes (when not NULL; room for CountColumns()) and
	// returns how many keys there are.
	int32 GetSorting(int32* keys, CLVSortMode* modes) const;
	// Sorts by the keys; with none, the rows go back to the order they
	// were added in.
	void SortItems();

	// Stored rows. AddRow appends a row of copies of the texts, cell i in
	// column i (so the caller may reuse its buffers at once); an empty text
	// is an empty cell. False, and nothing added, for more than 1024 cells
	// or when memory runs out. Amortised constant time.
	bool AddRow(std::span<const std::string_view> cells);
	// Takes the row at index out, stored or an item (which the caller
	// keeps); false for an index out of range. A stored row's memory comes
	// back at once when it was the row added last, else when the list is
	// emptied.
	bool RemoveRow(int32 index);
	// The whole text of a row's cell, stored or a CLVEasyItem's; "" for an
	// empty cell and any other row. Valid until the row is removed.
	std::string_view CellText(int32 index, int32 column) const;
	// Stored rows are at least this tall (and a line of the font).
	void SetRowMinHeight(float height);
	// The memory the rows take in the list: stored rows' records and texts.
	size_t RowBytes() const;

	// Items. AddItem appends (false for NULL); amortised constant time.
	bool AddItem(CLVListItem* item);
	// Takes the item's row out; the caller keeps it. NULL (and nothing
	// taken out) when the row at index is a stored one.
	CLVListItem* RemoveItem(int32 index);
	bool RemoveItem(CLVListItem* item);
	// Takes every row out: frees the stored ones, deletes no item.
	void MakeEmpty();
	int32 CountItems() const { return (int32)fOrder.size(); }
	bool IsEmpty() const { return fOrder.empty(); }
	// The item at index, or NULL (a stored row too).
	CLVListItem* ItemAt(int32 index) const;
	// Linear in the number of rows.
	int32 IndexOf(const CLVListItem* item) const;
	// The row's height: its minimum, and at least one line of the font.
	float ItemHeight(int32 index) const;

	// Selection: at most one row. Select(-1) deselects.
	void Select(int32 index);
	void DeselectAll() { Select(-1); }
	// The selected row's index (which must be 0), or -1.
	int32 CurrentSelection(int32 which = 0) const;
	// Called after the selection changed.
	virtual void SelectionChanged();

	// Scrolling by rows.
	int32 FirstVisibleRow() const { return fFirstRow; }
	// The rows wholly in view from the first, at least 1.
	int32 CountFullyVisibleRows() const;
	// The largest first row: the one that shows the last row at the
	// bottom.
	int32 LastFirstRow() const;
	void ScrollToRow(int32 index);
	// Scrolls as little as needed to show the selected row whole.
	void ScrollToSelection();
	// The row under a point of the view, or -1.
	int32 IndexOf(BPoint point) const;
	// A row's frame in the view, for rows in view or near it (it walks the
	// rows between it and the first row).
	BRect ItemFrame(int32 index) const;

	// What a truncating cell shows: text cut to fit the column (its width
	// less 4 pixels) with "...". The cut is kept while the row is in view;
	// a column with CLV_TELL_ITEMS_WIDTH is cut again after a resize. The
	// view given back lives until the list next draws; only the start of
	// text that the column could show is read. Finding an item that is not
	// the row being drawn is linear in the number of rows.
	std::string_view FitCellText(const CLVListItem* row, int32 columnIndex, std::string_view text);
	// The same for the row at index, of its own text in the column.
	std::string_view FitCellText(int32 index, int32 columnIndex);
	// The selected row's whole texts in the columns' display order,
	// separated by tabs, as Ctrl+C puts them on the clipboard; "" without
	// a selection.
	std::string SelectionText() const;

private:
	friend class BPrivate::CLVHeaderView;
	friend class CLVColumn;

	// The header's calls.
	void _HeaderClicked(int32 columnIndex, bool shift);
	void _ResizeColumn(int32 columnIndex, float width);
	void _ScrollColumnsTo(float x);
	void _MoveColumn(int32 columnIndex, int32 displayPosition);
	int32 _DisplayPosition(int32 columnIndex) const;
	int32 _ColumnAtDisplay(int32 position) const { return fDisplayOrder[position]; }
	bool _IsSortKey(int32 columnIndex) const;

	void _ColumnWidthChanged(CLVColumn* column);
	void _ColumnSortModeChanged(CLVColumn* column);
	void _ColumnCellFlagsChanged();
	void _ApplySortStep(const BPrivate::CLVSortKeys::Step& step);
	void _Sort(int32 flippedKey);
	void _ApplyOrder(const std::vector<uint32>& order);
	void _RowAdded();
	void _RowsChanged();
	void _PruneCuts();
	bool _KeysSorted() const;

	void _DrawRow(int32 index, BRect rowRect, BRect updateRect);
	void _DrawStoredCell(uint32 row, BRect cell, int32 column);
	std::string_view _Fit(uint32 row, int32 columnIndex, std::string_view text);
	void _InvalidateRow(int32 index);
	void _InvalidateColumns(float fromLeft);
	void _ScrollRowsTo(int32 first);
	void _ShowRows(int32 oldFirst, int32 newFirst);
	float _RowsHeight(int32 from, int32 to) const;
	float _LineHeight() const { return fLineHeight; }

	void _MoveSelection(int32 index);
	bool _HandleNavigationKey(char key);
	void _CopySelection();
	void _UpdateFocusMark();
	void _UpdateLineHeight();
	void _ScheduleBarUpdate();
	void _UpdateScrollBars();
	void _FlushBarUpdate();

	CLVContainerView* fContainer;
	BPrivate::CLVHeaderView* fHeader;
	BFont fLabelFont;
	float fHeaderHeight;
	float fLineHeight;
	list_view_type fListType;
	bool fHierarchical;

	std::vector<CLVColumn*> fColumns;
	std::vector<int32> fDisplayOrder;

	// Every row, stored or an item, by the number it got when it was
	// added; and those numbers in display order. The number is the order
	// to go back to, and the tie-break of equal rows.
	std::unique_ptr<BPrivate::CLVRowStore> fStore;
	std::vector<uint32> fOrder;
	float fRowMinHeight;
	// The number of the row whose item draws now, or -1.
	int64 fDrawnRow;
	std::string fLooseCut;
	int32 fFirstRow;
	int32 fSelected;
	bool fTrackingMouse;

	CLVCompareFuncPtr fCompare;
	std::unique_ptr<BPrivate::CLVSortKeys> fSortKeys;
	std::unique_ptr<BPrivate::CLVRowSorter> fSorter;
	// The rows stand in the keys' order (no row added since the sort).
	bool fSorted;
	std::unique_ptr<BPrivate::CLVTruncationCache> fCuts;
	bool fBarUpdatePending;
};

#endif  // _COLUMN_LIST_VIEW_H
