#include "ResultLists.h"

#include <CLVColumn.h>

namespace {

constexpr uint32 kSummaryFlags = CLV_SORT_KEYABLE | CLV_HEADER_TRUNCATE | CLV_TELL_ITEMS_WIDTH;
constexpr uint32 kAlertFlags = CLV_SORT_KEYABLE | CLV_TELL_ITEMS_WIDTH;

constexpr uint8 kOwnTexts = CLV_CELL_TRUNCATE;
// Sensors, signatures and protocols come back row after row, a few hundred
// distinct texts in a million rows: each is kept once per refresh.
// Addresses, ports and times may all differ, so each row keeps its own.
constexpr uint8 kSharedTexts = CLV_CELL_TRUNCATE | CLV_CELL_SHARED;

struct ColumnSpec
{
	const char* label;
	float width;
	float minWidth;
	uint8 cellFlags;
};

constexpr ColumnSpec kAlertColumns[] = {
    {"SID", 25, 20, kSharedTexts},  {"Description", 240, 20, kSharedTexts},
    {"Type", 40, 20, kSharedTexts}, {"Source", 90, 20, kOwnTexts},
    {"Port", 40, 20, kOwnTexts},    {"Destination", 90, 20, kOwnTexts},
    {"Port", 40, 20, kOwnTexts},    {"Date/Time", 120, 20, kOwnTexts},
};

}  // namespace

BRect SummaryListFrame(BRect boxBounds)
{
	return BRect(boxBounds.left + 5, boxBounds.top + 15, boxBounds.right - 19,
	             boxBounds.bottom - 19);
}

ColumnListView* MakeResultList(BRect frame, uint32 resizingMode, CLVContainerView** container)
{
	auto* list = new ColumnListView(
	    frame, container, NULL, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE,
	    B_SINGLE_SELECTION_LIST, true, true, true, true, B_FANCY_BORDER, be_plain_font);
	list->SetRowMinHeight(kResultRowHeight);
	return list;
}

void AddSummaryColumns(ColumnListView* list, const char* keyLabel, float keyWidth)
{
	list->AddColumn(new CLVColumn(keyLabel, keyWidth, kSummaryFlags, 50));
	list->AddColumn(new CLVColumn("Count", 50, kSummaryFlags, 20));
}

void AddAlertColumns(ColumnListView* list)
{
	for (const ColumnSpec& spec : kAlertColumns) {
		auto* column = new CLVColumn(spec.label, spec.width, kAlertFlags, spec.minWidth);
		column->SetCellFlags(spec.cellFlags);
		list->AddColumn(column);
	}
}
