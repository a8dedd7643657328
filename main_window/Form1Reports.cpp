// What the refresh looper reports, applied to the main window's controls in
// the order it was reported, a slice of time at a time: between slices the
// window draws and takes its user's input, so the lists can be scrolled,
// sorted and the menus opened while a refresh fills them.

#include <AppDefs.h>
#include <ColumnListView.h>
#include <Message.h>
#include <OS.h>

#include <initializer_list>

#include "Form1.h"
#include "ListRows.h"
#include "RefreshReports.h"
#include "RefreshSinks.h"

namespace {

// Long enough to take many batches at once, short enough that input waits
// for one slice at most.
constexpr bigtime_t kSlice = 8000;

// A list the user sorted stays sorted: the rows of a refresh come in the
// order of the result, so they are sorted again by the list's keys.
void SortIfKeyed(ColumnListView* list)
{
	if (list->GetSorting(nullptr, nullptr) > 0)
		list->SortItems();
}

}  // namespace

void TForm1::MessageReceived(BMessage* message)
{
	if (message->what == RefreshReports::kMsgReports)
		_ApplyReports();
	else
		TForm::MessageReceived(message);
}

// The rest waits for the next slice, behind what came in meanwhile.
void TForm1::_ApplyReports()
{
	bigtime_t end = system_time() + kSlice;
	while (std::optional<RefreshReport> report = fReports->Take()) {
		_Apply(*report);
		if (system_time() >= end) {
			static_cast<void>(PostMessage(RefreshReports::kMsgReports));
			return;
		}
	}
}

void TForm1::_Apply(RefreshReport& report)
{
	switch (report.kind) {
		case RefreshReport::kStatus:
			SetStatus(report.text.c_str());
			break;
		case RefreshReport::kOutput:
		case RefreshReport::kError:
			RefreshSinks::WriteLine(fTrace, report);
			break;
		case RefreshReport::kBarText:
			FormatStatusText(report.index, report.text.c_str());
			break;
		case RefreshReport::kBarValue:
			StatusProperties(report.index, report.value, report.total);
			break;
		case RefreshReport::kBoxLabel:
			SetBoxLabel(report.text.c_str());
			break;
		default:
			_ApplyRows(report);
	}
}

void TForm1::_ApplyRows(RefreshReport& report)
{
	ColumnListView* list = _List(report.index);
	switch (report.kind) {
		case RefreshReport::kEmptyLists:
			_ReleaseRows();
			break;
		case RefreshReport::kRows:
			if (list != nullptr)
				report.rows.ForEachRow([&](auto cells) { ListRows(list).AddRow(cells); });
			break;
		case RefreshReport::kWithdraw:
			if (list != nullptr)
				ReleaseRows(list);
			break;
		case RefreshReport::kSortKeyed:
			for (ColumnListView* each : {clvSources, clvAlerts, clvDetections, clvDates})
				SortIfKeyed(each);
			break;
		case RefreshReport::kWorkDone:
			_WorkDone();
			break;
		default:
			_LooperStopped();
	}
}

// A close asked for while the work ran goes ahead now.
void TForm1::_WorkDone()
{
	if (fPendingWork > 0)
		fPendingWork--;
	if (fPendingWork == 0 && fCloseWhenDone)
		static_cast<void>(PostMessage(B_QUIT_REQUESTED));
}

void TForm1::_LooperStopped()
{
	fPendingWork = 1;
	_WorkDone();
}

ColumnListView* TForm1::_List(int32 index) const
{
	ColumnListView* lists[] = {clvSources, clvDetections, clvDates, clvAlerts};
	return index >= 0 && index < 4 ? lists[index] : nullptr;
}
