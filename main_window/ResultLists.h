#ifndef RESULT_LISTS_H
#define RESULT_LISTS_H

// How the main window's four result lists are made, so its FormCreate and
// the tests build them the same way: the list constructor's shared
// arguments, the frame rule of the three summary lists inside their boxes,
// and each list's columns. Sorting (CLVEasyItem::CompareItems) and adding
// the container to its parent stay with the caller.
//
// Thread: the caller's, before the window shows.

#include <ColumnListView.h>
#include <Rect.h>

// Every row of the result lists is at least this tall.
constexpr float kResultRowHeight = 20.0;

// The alert list's frame in the main window's background view.
constexpr BRect kAlertListFrame(10, 290, 705, 540);

// A summary list's frame: its box's bounds with the left edge 5 right, the
// top 15 down, the right 19 left and the bottom 19 up.
BRect SummaryListFrame(BRect boxBounds);

// A list with no name, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, single
// selection, hierarchical, both bars with their corner, a fancy border and
// be_plain_font for the labels, its stored rows kResultRowHeight tall at
// least; its container comes back through container.
ColumnListView* MakeResultList(BRect frame, uint32 resizingMode, CLVContainerView** container);

// A summary list's two columns: the key (50 pixels at least) and "Count"
// (50 wide, 20 at least), both 0xC01: sortable, labels cut to fit, cells
// cut again on a resize. In every result list's columns the stored rows'
// texts are cut to fit and stand at the left (the columns' own default).
void AddSummaryColumns(ColumnListView* list, const char* keyLabel, float keyWidth);

// The alert list's eight columns, all 0x801 and 20 pixels at least; the
// sensors', signatures' and protocols' texts are kept once per refresh
// (CLV_CELL_SHARED).
void AddAlertColumns(ColumnListView* list);

#endif  // RESULT_LISTS_H
