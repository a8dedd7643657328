#include "Form1.h"

#include <AppDefs.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>

#include "Form1View.h"
#include "RefreshControl.h"
#include "RefreshLooper.h"
#include "RefreshReports.h"
#include "RefreshSinks.h"
#include "ResultLists.h"

namespace {

const FormWindow kWindow = {BRect(13, 40, 741, 646), "Vantarel 0.06", B_DOCUMENT_WINDOW_LOOK,
                            B_NORMAL_WINDOW_FEEL, 0};
const FormBackground<TForm1View> kBackground = {"Form1View", {152, 180, 216, 0}, 10};
// The fewest alert rows the window keeps in view when it is made smaller.
const int32 kMinimumAlertRows = 3;
// How long a closing window waits for its refresh looper to take a quit.
const bigtime_t kRefresherEndWait = 2 * 1000 * 1000;

}  // namespace

TForm1::TForm1()
    : TForm(kWindow, kBackground),
      fReports(std::make_shared<RefreshReports>(BMessenger(this, this))),
      fControl(std::make_shared<RefreshControl>())
{
	_formInit();
	FormCreate();
	_LimitSize();
	fRefresher = RefreshLooper::Start(fReports, fControl);
}

TForm1::~TForm1()
{
	// The looper cuts short what it runs and ends before the window does;
	// the lines it wrote for the window and the window did not take yet
	// still go out.
	fControl->Cancel();
	_EndRefresher();
	fReports->Close(
	    [this](const RefreshReport& report) { RefreshSinks::WriteLine(fTrace, report); });
	// Called by name, not through the virtual table: the part of any form
	// derived from this one is already destroyed by now.
	TForm1::FormDestroy();
	// The lists go with the view tree; any row made one by one is ours.
	_ReleaseRows();
}

// Quit from here returns once the looper's thread has gone, with the
// connections and rows it held: cancelled, it ends within its cancel's
// bound, and the window is off the screen by now. A looper busy past the
// wait, or already ending, is left to end on its own.
void TForm1::_EndRefresher()
{
	BLooper* looper = nullptr;
	if (fRefresher.LockTargetWithTimeout(kRefresherEndWait) == B_OK) {
		fRefresher.Target(&looper);
		if (looper != nullptr) {
			looper->Quit();
			return;
		}
	}
	static_cast<void>(fRefresher.SendMessage(B_QUIT_REQUESTED));
}

// The four result lists, and the hourly bars emptied of the texts they were
// made with, before the window first shows.
void TForm1::FormCreate()
{
	CLVContainerView* container = nullptr;
	auto summary = [&](TBox<TForm1>* box, uint32 mode, const char* key, float width) {
		ColumnListView* list = MakeResultList(SummaryListFrame(box->Bounds()), mode, &container);
		AddSummaryColumns(list, key, width);
		list->SetSortFunction(CLVEasyItem::CompareItems);
		box->AddChild(container, nullptr);
		return list;
	};
	clvSources = summary(Box11, B_FOLLOW_NONE, "Source", 90);
	clvDetections = summary(Box111, B_FOLLOW_LEFT_RIGHT, "Type", 190);
	clvDates = summary(Box112, B_FOLLOW_NONE, "Date", 90);

	TStatusBar<TForm1>* bars[] = {sb1, sb2, sb3, sb4, sb5};
	for (TStatusBar<TForm1>* bar : bars)
		bar->Update(0, nullptr, nullptr);
	for (TStatusBar<TForm1>* bar : bars)
		bar->SetText("");
	for (TStatusBar<TForm1>* bar : bars)
		bar->SetTrailingText("");

	clvAlerts = MakeResultList(kAlertListFrame, B_FOLLOW_ALL_SIDES, &container);
	AddAlertColumns(clvAlerts);
	clvAlerts->SetSortFunction(CLVEasyItem::CompareItems);
	FormView->AddChild(container, nullptr);
}

void TForm1::FormDestroy() {}

// The window shrinks only while its commands and results stay whole: the
// strip keeps "Last" with as much room right of it as "Server" has on its
// left, and the alert list keeps its header and three rows. Smaller, the
// strip would cut "Last" off, "Top Detections" would fold away and the
// status line would climb over the boxes. The largest size stays open.
void TForm1::_LimitSize()
{
	float minWidth, maxWidth, minHeight, maxHeight;
	GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	float stripSpare = Box2->Frame().Width() - (tcRows->Frame().right + tcServerName->Frame().left);
	float listSpare = clvAlerts->Bounds().Height() + 1 - kMinimumAlertRows * kResultRowHeight;
	SetSizeLimits(Bounds().Width() - stripSpare, maxWidth, Bounds().Height() - listSpare,
	              maxHeight);
}
