// The main window's commands: what its buttons, boxes, field and menu items
// do.

#include <AppDefs.h>
#include <ColumnListView.h>
#include <InterfaceDefs.h>

#include <initializer_list>
#include <string>

#include <Message.h>

#include "About.h"
#include "Form1.h"
#include "ListRows.h"
#include "RefreshControl.h"
#include "RefreshRequest.h"
#include "wPrefs.h"

namespace {

const char* const kDatabase = "snort";

}  // namespace

// The boxes are read when the alert query is composed, not when clicked.
void TForm1::cboxTCPChecked(bool) {}

void TForm1::cboxUDPChecked(bool) {}

void TForm1::cboxICMPChecked(bool) {}

void TForm1::cboxPortScansChecked(bool) {}

// The title names the server of the first Connect only. The looper closes
// the connection held before it opens the new one.
void TForm1::cbConnectInvoked()
{
	if (!fConnectAsked)
		SetTitle((std::string(Title()) + " - " + tcServerName->Text()).c_str());
	fConnectAsked = true;
	serverConnect(tcServerName->Text(), kDatabase);
}

void TForm1::cbRefreshInvoked()
{
	_Refresh();
}

// The steps go to the looper in a row: it empties the lists once the
// refresh has begun (with no connection it says "Not connected." and the
// steps run nothing), and the lists fill as the answers come.
void TForm1::_Refresh()
{
	_PostWork(RefreshRequest::Begin(fControl->Generation(), tcRows->Text(), _Protocols()));
	topSources();
	topDetections();
	topDates();
	calculateHourly();
	AddBigCLVItems(clvAlerts);
	_Post(BMessage(RefreshRequest::kMsgEnd));
}

void TForm1::_Post(BMessage message)
{
	static_cast<void>(fRefresher.SendMessage(&message));
}

// Work the window waits to hear the end of: a Connect, or a refresh (its
// End reports it).
void TForm1::_PostWork(BMessage message)
{
	if (fRefresher.SendMessage(&message) == B_OK)
		fPendingWork++;
}

// A status text or trace line of the window's own follows what the looper
// reports for the work asked before it.
void TForm1::_Say(const char* status)
{
	if (fPendingWork == 0)
		tvStatus->SetText(status, nullptr);
	else
		_Post(RefreshRequest::Status(status));
}

void TForm1::_Trace(const std::string& line)
{
	if (fPendingWork == 0)
		fTrace.Out("%s", line.c_str());
	else
		_Post(RefreshRequest::Trace(line));
}

void TForm1::_CancelWork()
{
	fControl->Cancel();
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
		_Say("Refreshing.");
		_Refresh();
	}
	// As printf's "%s" would: the bytes up to the first NUL.
	_Trace("Bytes was " + std::string(key.c_str()) + " and numb was " +
	       std::to_string((unsigned)numBytes) + "l ok\n");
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
	_Post(BMessage(RefreshRequest::kMsgClose));
	(void)PostMessage(B_QUIT_REQUESTED);
}

void TForm1::QuitRequestedWhileBusy()
{
	_CancelWork();
}

bool TForm1::QuitRequested()
{
	if (fPendingWork == 0)
		return TForm::QuitRequested();
	_CancelWork();
	fCloseWhenDone = true;
	return false;
}

// Escape while Connect or a refresh runs cancels it, unless a menu is open
// (Escape closes the menu then).
void TForm1::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler == this && fPendingWork > 0 && !fMenusOpen && _IsEscape(message)) {
		_CancelWork();
		return;
	}
	TForm::DispatchMessage(message, handler);
}

bool TForm1::_IsEscape(BMessage* message) const
{
	const char* bytes = nullptr;
	return message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK &&
	       bytes[0] == B_ESCAPE && bytes[1] == '\0';
}

void TForm1::MenusBeginning()
{
	fMenusOpen = true;
	TForm::MenusBeginning();
}

void TForm1::MenusEnded()
{
	fMenusOpen = false;
	TForm::MenusEnded();
}
