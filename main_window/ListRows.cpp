#include "ListRows.h"

#include <ColumnListView.h>

#include <vector>

namespace {

constexpr size_t kSummaryCells = 2;
constexpr size_t kAlertCells = 8;

}  // namespace

void ListRows::AddRow(std::span<const std::string_view> cells)
{
	if (cells.size() != kSummaryCells && cells.size() != kAlertCells)
		return;
	if (fList->AddRow(cells))
		fAdded++;
}

// The rows this sink added are the list's last: nothing sorts a list while
// a fetch fills it.
void ListRows::Withdraw()
{
	for (; fAdded > 0; fAdded--)
		fList->RemoveRow(fList->CountItems() - 1);
}

void ReleaseRows(ColumnListView* list)
{
	std::vector<CLVListItem*> items;
	for (int32 i = 0; i < list->CountItems(); i++) {
		if (CLVListItem* item = list->ItemAt(i))
			items.push_back(item);
	}
	list->MakeEmpty();
	for (CLVListItem* item : items)
		delete item;
}
