/*
 * Runs the window's requests one message at a time and reports through fSinks. A refresh spans
 * several messages: Begin sets fRefreshing if the database agrees, each Fetch depends on it, and
 * End clears it. Connect and End each finish with one kWorkDone, which the window takes off its
 * count of pending work.
 */
#include "RefreshLooper.h"

#include "BatchedRows.h"
#include "QueryKind.h"
#include "RefreshControl.h"
#include "RefreshRequest.h"

namespace {

const char* const kLast = "last";

RefreshReport::List ListOf(int32 kind)
{
	switch (kind) {
		case sqlTopSources:
			return RefreshReport::kSources;
		case sqlTopDetections:
			return RefreshReport::kDetections;
		case sqlTopDates:
			return RefreshReport::kDates;
		default:
			return RefreshReport::kAlerts;
	}
}

}  // namespace

BMessenger RefreshLooper::Start(std::shared_ptr<RefreshReports> reports,
                                std::shared_ptr<RefreshControl> control)
{
	auto* looper = new RefreshLooper(std::move(reports), std::move(control));
	// Made before Run, since a running looper may quit and delete itself; after a successful Run
	// the pointer is not used again.
	BMessenger messenger(nullptr, looper);
	if (looper->Run() < 0) {
		// Quit deletes a looper that never ran; the destructor is protected, so outside code
		// cannot.
		looper->Quit();
		return BMessenger();
	}
	return messenger;
}

RefreshLooper::RefreshLooper(std::shared_ptr<RefreshReports> reports,
                             std::shared_ptr<RefreshControl> control)
    : BLooper("refresh"),
      fSinks(std::move(reports)),
      fControl(std::move(control)),
      fDatabase(fSinks, fSinks)
{
	fControl->Attach(&fDatabase);
}

RefreshLooper::~RefreshLooper()
{
	// Attach takes the control's lock, so a Cancel under way finishes first and later ones find no
	// database. The member fDatabase is destroyed only after this body.
	fControl->Detach();
}

void RefreshLooper::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case RefreshRequest::kMsgConnect:
			_Connect(*message);
			break;
		case RefreshRequest::kMsgBegin:
			_Begin(*message);
			break;
		case RefreshRequest::kMsgFetch:
			_Fetch(*message);
			break;
		case RefreshRequest::kMsgEnd:
			_End();
			break;
		case RefreshRequest::kMsgClose:
			fDatabase.Close();
			break;
		case RefreshRequest::kMsgTrace:
			_Trace(*message);
			break;
		case RefreshRequest::kMsgStatus:
			fSinks.SetStatus(RefreshRequest::Text(*message, "status").c_str());
			break;
		default:
			BLooper::MessageReceived(message);
	}
}

// A Connect closes the connection held first, as the window's Connect
// always has.
void RefreshLooper::_Connect(const BMessage& message)
{
	if (fControl->Begin(RefreshRequest::Generation(message))) {
		if (fDatabase.HasConnection())
			fDatabase.Close();
		std::string host = RefreshRequest::Text(message, "host");
		std::string dbName = RefreshRequest::Text(message, "database");
		fDatabase.Connect(host.c_str(), dbName.c_str());
	}
	// Sent for a Connect that was passed over too, or the window's count would stay too high and
	// hold back a waiting close.
	_Done();
}

void RefreshLooper::_Begin(const BMessage& message)
{
	// Cleared first, so when this Begin is refused its Fetch steps return at once, while its End
	// still reports the work done.
	fRefreshing = false;
	if (!fControl->Begin(RefreshRequest::Generation(message)))
		return;
	std::string last = RefreshRequest::Text(message, kLast);
	fRefreshing = fDatabase.BeginRefresh(last.c_str(), RefreshRequest::Protocols(message));
	// Sent only once the refresh has begun, so one that fails to begin leaves the old rows
	// showing.
	if (fRefreshing)
		fSinks.Report(RefreshReport(RefreshReport::kEmptyLists));
}

void RefreshLooper::_Fetch(const BMessage& message)
{
	if (!fRefreshing)
		return;
	int32 kind = RefreshRequest::Kind(message);
	std::string last = RefreshRequest::Text(message, kLast);
	if (kind == sqlHourly) {
		fDatabase.FetchHourly(last.c_str(), fSinks);
		return;
	}
	BatchedRows rows(fSinks, ListOf(kind));
	if (kind == sqlAlerts)
		fDatabase.FetchAlerts(last.c_str(), RefreshRequest::Protocols(message), rows);
	else
		fDatabase.FetchSummary(kind, last.c_str(), rows);
}

void RefreshLooper::_End()
{
	if (fRefreshing) {
		fSinks.Report(RefreshReport(RefreshReport::kSortKeyed));
		fDatabase.EndRefresh();
	}
	fRefreshing = false;
	_Done();
}

void RefreshLooper::_Trace(const BMessage& message)
{
	fSinks.Out("%s", RefreshRequest::Text(message, "line").c_str());
}

void RefreshLooper::_Done()
{
	fSinks.Report(RefreshReport(RefreshReport::kWorkDone));
}

// Asked by the window as it goes, or by the application as it ends: what
// runs is cut short, and nothing queued runs.
bool RefreshLooper::QuitRequested()
{
	fControl->Cancel();
	return true;
}

void RefreshLooper::QuitRequestedWhileBusy()
{
	fControl->Cancel();
}

void RefreshLooper::ThreadEnding()
{
	// This stands in for work that never ran: a window count of 3 is set to 1, then drops to 0,
	// and a waiting close goes ahead.
	fSinks.Report(RefreshReport(RefreshReport::kStopped));
	BLooper::ThreadEnding();
}
