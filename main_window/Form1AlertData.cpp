// The main window's alert data: the connection, the five queries and what
// their results become in the lists and the hourly bars. The work is done by
// AlertDatabase; these members hand it the window's controls.

#include <ColumnListView.h>
#include <StatusBar.h>

#include "AlertSql.h"
#include "BarShare.h"
#include "Form1.h"
#include "HourLabel.h"
#include "ListRows.h"
#include "QueryKind.h"

void TForm1::serverConnect(const char* host, const char* dbName)
{
	fAlertData.Connect(host, dbName);
}

AlertResult TForm1::getData(const char* sql)
{
	return fAlertData.Run(sql);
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

void TForm1::AddCLVItems(ColumnListView* list, int32 kind)
{
	ListRows rows(list);
	fAlertData.FetchSummary(kind, tcRows->Text(), rows);
}

void TForm1::AddBigCLVItems(ColumnListView* list)
{
	ListRows rows(list);
	fAlertData.FetchAlerts(tcRows->Text(), _Protocols(), rows);
}

void TForm1::calculateHourly()
{
	fAlertData.FetchHourly(tcRows->Text(), *this);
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
