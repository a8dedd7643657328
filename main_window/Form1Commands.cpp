// The main window's commands: what its buttons, boxes, field and menu items
// do.

#include <AppDefs.h>
#include <ColumnListView.h>
#include <InterfaceDefs.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "About.h"
#include "Form1.h"
#include "ListRows.h"
#include "wPrefs.h"

namespace {

const char* const kDatabase = "snort";

// A list the user sorted stays sorted: the rows of a refresh come in the
// order of the result, so they are sorted again by the list's keys.
void SortIfKeyed(ColumnListView* list)
{
	if (list->GetSorting(nullptr, nullptr) > 0)
		list->SortItems();
}

}  // namespace

// The boxes are read when the alert query is composed, not when clicked.
void TForm1::cboxTCPChecked(bool) {}

void TForm1::cboxUDPChecked(bool) {}

void TForm1::cboxICMPChecked(bool) {}

void TForm1::cboxPortScansChecked(bool) {}

// The title names the server of the first Connect only.
void TForm1::cbConnectInvoked()
{
	if (fAlertData.HasConnection())
		fAlertData.Close();
	else
		SetTitle((std::string(Title()) + " - " + tcServerName->Text()).c_str());
	serverConnect(tcServerName->Text(), kDatabase);
}

void TForm1::cbRefreshInvoked()
{
	_Refresh();
}

void TForm1::_Refresh()
{
	if (!fAlertData.BeginRefresh(tcRows->Text(), _Protocols()))
		return;
	_ReleaseRows();
	topSources();
	topDetections();
	topDates();
	calculateHourly();
	AddBigCLVItems(clvAlerts);
	for (ColumnListView* list : {clvSources, clvAlerts, clvDetections, clvDates})
		SortIfKeyed(list);
	fAlertData.EndRefresh();
}

// The lists are emptied in this order; their rows are not used again.
void TForm1::_ReleaseRows()
{
	for (ColumnListView* list : {clvSources, clvAlerts, clvDetections, clvDates})
		ReleaseRows(list);
}

void TForm1::tcRowsKeyDown(const char* bytes, int32 numBytes)
{
	std::string key(bytes, numBytes > 0 ? (size_t)numBytes : 0);
	if (!key.empty() && key[0] == B_ENTER) {
		tvStatus->SetText("Refreshing.", nullptr);
		_Refresh();
	}
	fTrace.Out("Bytes was %s and numb was %ul ok\n", key.c_str(), (unsigned)numBytes);
}

void TForm1::mAboutInvoked()
{
	(new TwAbout)->Show();
}

void TForm1::mPrefsInvoked()
{
	(new TwPrefs)->Show();
}

// libpq's PQfinish takes an empty handle too, so Quit closes whatever is
// held; the window's quit request ends the application (the form base).
void TForm1::mQuitInvoked()
{
	fAlertData.Close();
	(void)PostMessage(B_QUIT_REQUESTED);
}

void TForm1::QuitRequestedWhileBusy()
{
	fAlertData.Interrupt();
}
