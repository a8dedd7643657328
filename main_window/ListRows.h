#ifndef LIST_ROWS_H
#define LIST_ROWS_H

// Puts a fetch's rows into one of the main window's lists, in the order
// they arrive: each two-cell summary row and each eight-cell alert row is
// kept by the list itself (ColumnListView::AddRow), its texts copied into
// the list's store; a row of any other shape is dropped. Withdraw takes
// back the rows this sink added, when the fetch failed part way.
//
// Owner: the caller; the rows belong to the list, which frees them when it
// is emptied (ReleaseRows) or destroyed. Thread: the list's window's,
// locked.

#include <SupportDefs.h>

#include "RowSink.h"

class ColumnListView;

class ListRows : public RowSink
{
public:
	explicit ListRows(ColumnListView* list) : fList(list) {}

	void AddRow(std::span<const std::string_view> cells) override;
	void Withdraw() override;

private:
	ColumnListView* fList;
	int32 fAdded = 0;
};

// Empties list: its stored rows are freed, and any row the program made one
// by one (a DemoItem or MainItems) is deleted, as the old ones are not used
// again.
void ReleaseRows(ColumnListView* list);

#endif  // LIST_ROWS_H
