// The main window's alert data: the connection, the five queries and what
// their results become in the lists and the hourly bars. The work is done by
// the AlertDatabase on the refresh looper: these members ask it, reading the
// window's controls as they ask, and what it reports comes back to the
// window's members below (Form1Reports.cpp).

#include <ColumnListView.h>
#include <StatusBar.h>

#include "AlertSql.h"
#include "BarShare.h"
#include "Form1.h"
#include "HourLabel.h"
#include "QueryKind.h"
#include "RefreshControl.h"
#include "RefreshRequest.h"

void TForm1::serverConnect(const char* host, const char* dbName)
{
	_PostWork(RefreshRequest::Connect(fControl->Generation(), host, dbName));
}

std::string TForm1::buildSQL(int32 kind, uint64 rowCount)
{
	return AlertSql::Compose(kind, rowCount, _Protocols(), *this, fTrace)
	    .value_or(AlertSql::kNothing);
}

void TForm1::topSources()
{
	AddCLVItems(clvSources, sqlTopSources);
}

void TForm1::topDetections()
{
	AddCLVItems(clvDetections, sqlTopDetections);
}

void TForm1::topDates()
{
	AddCLVItems(clvDates, sqlTopDates);
}

// The rows come back for the list the kind names (kind 1 to 3: clvSources,
// clvDetections, clvDates; clvAlerts for the alert query), so list only
// says which of them the caller means.
void TForm1::AddCLVItems(ColumnListView* list, int32 kind)
{
	if (list != _List(kind - sqlTopSources))
		return;
	_Post(RefreshRequest::Fetch(kind, tcRows->Text()));
}

void TForm1::AddBigCLVItems(ColumnListView* list)
{
	if (list != clvAlerts)
		return;
	_Post(RefreshRequest::Fetch(sqlAlerts, tcRows->Text(), _Protocols()));
}

void TForm1::calculateHourly()
{
	_Post(RefreshRequest::Fetch(sqlHourly, tcRows->Text()));
}

void TForm1::formatStatusText(BStatusBar* bar, const char* hour)
{
	bar->SetText(HourLabel::MakeTraced(hour, fTrace).c_str());
}

void TForm1::statusProperties(BStatusBar* bar, int32 value, int32 total)
{
	bar->SetMaxValue(total);
	bar->Update(value - bar->CurrentValue(), nullptr, nullptr);
	BarShare share(bar->CurrentValue(), total);
	bar->SetBarColor(share.Color());
	bar->SetTrailingText(share.TrailingText().c_str());
}

// A box counts as ticked only when it is exactly on, as the alert query has
// always read them.
AlertProtocols TForm1::_Protocols() const
{
	return AlertProtocols{cboxTCP->Value() == B_CONTROL_ON, cboxUDP->Value() == B_CONTROL_ON,
	                      cboxICMP->Value() == B_CONTROL_ON,
	                      cboxPortScans->Value() == B_CONTROL_ON};
}

BStatusBar* TForm1::_Bar(int32 index) const
{
	BStatusBar* bars[] = {sb1, sb2, sb3, sb4, sb5};
	return index >= 0 && index < 5 ? bars[index] : nullptr;
}

void TForm1::SetStatus(const char* text)
{
	tvStatus->SetText(text, nullptr);
}

void TForm1::FormatStatusText(int32 bar, const char* hour)
{
	if (BStatusBar* statusBar = _Bar(bar))
		formatStatusText(statusBar, hour);
}

void TForm1::StatusProperties(int32 bar, int32 value, int32 total)
{
	if (BStatusBar* statusBar = _Bar(bar))
		statusProperties(statusBar, value, total);
}

void TForm1::SetBoxLabel(const char* label)
{
	boxAlert->SetLabel(label);
}
