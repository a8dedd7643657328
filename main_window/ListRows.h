#ifndef LIST_ROWS_H
#define LIST_ROWS_H

// Puts a fetch's rows into one of the main window's lists: a DemoItem for
// each two-cell summary row, a MainItems for each eight-cell alert row, in
// the order they arrive. Withdraw takes back, and deletes, the rows this
// sink added, when the fetch failed part way.
//
// Owner: the caller; the rows belong to the program (the list never deletes
// them), see ReleaseRows. Thread: the list's window's, locked.

#include <SupportDefs.h>

#include "RowSink.h"

class ColumnListView;
class CLVListItem;

class ListRows : public RowSink
{
public:
	explicit ListRows(ColumnListView* list) : fList(list) {}

	void AddRow(std::span<const std::string_view> cells) override;
	void Withdraw() override;

private:
	CLVListItem* _MakeRow(std::span<const std::string_view> cells) const;

	ColumnListView* fList;
	int32 fAdded = 0;
};

// Takes every row out of list and deletes them: the refresh's rows are the
// program's, and the old ones are not used again.
void ReleaseRows(ColumnListView* list);

#endif  // LIST_ROWS_H
