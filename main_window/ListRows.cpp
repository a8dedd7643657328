/*
 * Builds list items from cells, choosing the item class by the number of cells, and counts what it
 * appends. Withdraw uses that count to undo from the list's end, so nothing else may append or
 * reorder rows between the two.
 */
#include "ListRows.h"

#include <ColumnListView.h>

#include <vector>

#include "DemoItem.h"
#include "MainItems.h"

namespace {

constexpr size_t kSummaryCells = 2;
constexpr size_t kAlertCells = 8;

// The rows' constructors take the platform's non-const texts; they only
// copy them.
char* text(const std::string_view& cell)
{
	// The length is lost here, so the row relies on the NUL that follows each cell.
	return const_cast<char*>(cell.data());
}

}  // namespace

void ListRows::AddRow(std::span<const std::string_view> cells)
{
	if (CLVListItem* row = _MakeRow(cells)) {
		fList->AddItem(row);
		fAdded++;
	}
}

CLVListItem* ListRows::_MakeRow(std::span<const std::string_view> cells) const
{
	if (cells.size() == kSummaryCells)
		return new DemoItem(0, false, false, text(cells[0]), text(cells[1]));
	if (cells.size() == kAlertCells) {
		return new MainItems(0, false, false, text(cells[0]), text(cells[1]), text(cells[2]),
		                     text(cells[3]), text(cells[4]), text(cells[5]), text(cells[6]),
		                     text(cells[7]));
	}
	// With any other number of cells, AddRow leaves the list and fAdded unchanged.
	return nullptr;
}

void ListRows::Withdraw()
{
	for (; fAdded > 0; fAdded--)
		delete fList->RemoveItem(fList->CountItems() - 1);
}

void ReleaseRows(ColumnListView* list)
{
	// The pointers are saved first because emptying the list loses them, and rows are deleted only
	// once the list no longer refers to them.
	std::vector<CLVListItem*> rows;
	rows.reserve(list->CountItems());
	for (int32 i = 0; i < list->CountItems(); i++)
		rows.push_back(list->ItemAt(i));
	list->MakeEmpty();
	for (CLVListItem* row : rows)
		delete row;
}
