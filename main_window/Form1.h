#ifndef FORM1_H
#define FORM1_H

// The main window: the "Vantarel 0.06" form with its tool strip (server,
// Connect, Refresh, the protocol boxes, "Last"), the five hourly bars, the
// four result lists and the status line, and the commands that fill them
// from the alert database.
//
// Every control is owned by the window's view tree (menus and items by the
// menu bar); the members below only point at them. The lists keep their
// rows themselves: each refresh frees the ones it takes out, and the lists
// free those they still show when the window goes.
//
// Connect and the refresh run on the window's RefreshLooper, which owns the
// alert database: the handlers post their requests to it and return, and
// what it reports comes back through RefreshReports and is applied here in
// order, a slice at a time, so the window answers its user meanwhile.
// Escape cuts the running work short ("Refresh cancelled.") and drops what
// is queued; closing the window while work runs does the same and closes
// once the looper has said how the work ended.
//
// Threads: built in the creating thread; every handler runs in the window's
// thread, locked, and QuitRequestedWhileBusy comes from another thread
// while one runs.

#include <memory>
#include <string>

#include <Messenger.h>

#include "AlertProtocols.h"
#include "BaseControls.h"
#include "Form.h"
#include "HourlyDisplay.h"
#include "RefreshReport.h"
#include "StandardTrace.h"
#include "StatusSink.h"

class RefreshControl;
class RefreshReports;

class BMenuBar;
class ColumnListView;
template <class T>
class FormBuilder;

class TForm1 : public TForm, private StatusSink, private HourlyDisplay
{
public:
	TForm1();
	virtual ~TForm1();

	// A close or quit request while a query runs cuts the query short, so
	// the window can close at once. Called from another thread.
	void QuitRequestedWhileBusy() override;
	// While Connect or a refresh runs, the window closes only once the
	// looper has ended it: the work is cancelled and the close follows.
	bool QuitRequested() override;
	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;
	void MenusBeginning() override;
	void MenusEnded() override;

	virtual void FormCreate();
	virtual void FormDestroy();

	// True from a click on Connect or Refresh (or Enter in "Last") until
	// the looper has reported the work ended. The window's thread.
	bool HasWorkRunning() const { return fPendingWork > 0; }

	// The alert data, and the handlers bound to the controls and menus.
	// serverConnect and the fetches ask the refresh looper and return.
	virtual void serverConnect(const char* host, const char* dbName);
	virtual void statusProperties(BStatusBar* bar, int32 value, int32 total);
	virtual void formatStatusText(BStatusBar* bar, const char* hour);
	virtual void cboxTCPChecked(bool checked);
	virtual void cboxUDPChecked(bool checked);
	virtual void cboxICMPChecked(bool checked);
	virtual void cbRefreshInvoked();
	virtual void cbConnectInvoked();
	virtual void cboxPortScansChecked(bool checked);
	virtual void tcRowsKeyDown(const char* bytes, int32 numBytes);
	virtual void mAboutInvoked();
	virtual void mQuitInvoked();
	virtual void mPrefsInvoked();
	virtual void topDetections();
	virtual void topSources();
	virtual void topDates();
	virtual void calculateHourly();

	// The text of one of the five queries ("None" when there is nothing to
	// ask), composed from the boxes ticked now.
	std::string buildSQL(int32 kind, uint64 rowCount);
	void AddCLVItems(ColumnListView* list, int32 kind);
	void AddBigCLVItems(ColumnListView* list);

	BMenuBar* MainMenu;
	ColumnListView* clvSources;
	ColumnListView* clvDetections;
	ColumnListView* clvDates;
	ColumnListView* clvAlerts;
	TBox<TForm1>* boxAlert;
	TStatusBar<TForm1>* sb1;
	TStatusBar<TForm1>* sb4;
	TStatusBar<TForm1>* sb3;
	TStatusBar<TForm1>* sb5;
	TStatusBar<TForm1>* sb2;
	TBox<TForm1>* Box2;
	TCheckBox<TForm1>* cboxTCP;
	TCheckBox<TForm1>* cboxUDP;
	TCheckBox<TForm1>* cboxICMP;
	TButton<TForm1>* cbRefresh;
	TBox<TForm1>* Box11;
	TButton<TForm1>* cbConnect;
	TCheckBox<TForm1>* cboxPortScans;
	TTextView<TForm1>* tvStatus;
	TTextControl<TForm1>* tcRows;
	TTextControl<TForm1>* tcServerName;
	TBox<TForm1>* Box111;
	TBox<TForm1>* Box112;
	TMenu<TForm1>* mFile;
	TMenuItem<TForm1>* mAbout;
	TMenuItem<TForm1>* mQuit;
	TMenu<TForm1>* mEdit;
	TMenuItem<TForm1>* mPrefs;

private:
	void _formInit();
	void _LimitSize();
	void _InitMenus(FormBuilder<TForm1>& build);
	void _Refresh();
	void _Post(BMessage message);
	void _PostWork(BMessage message);
	void _Say(const char* status);
	void _Trace(const std::string& line);
	void _CancelWork();
	void _EndRefresher();
	bool _IsEscape(BMessage* message) const;
	void _ReleaseRows();
	// What the looper reported, a slice at a time (Form1Reports.cpp).
	void _ApplyReports();
	void _Apply(RefreshReport& report);
	void _ApplyRows(RefreshReport& report);
	void _WorkDone();
	void _LooperStopped();
	ColumnListView* _List(int32 index) const;
	AlertProtocols _Protocols() const;
	BStatusBar* _Bar(int32 index) const;

	// What the alert data reports back.
	void SetStatus(const char* text) override;
	void FormatStatusText(int32 bar, const char* hour) override;
	void StatusProperties(int32 bar, int32 value, int32 total) override;
	void SetBoxLabel(const char* label) override;

	StandardTrace fTrace;
	std::shared_ptr<RefreshReports> fReports;
	std::shared_ptr<RefreshControl> fControl;
	BMessenger fRefresher;
	// Connects and refreshes asked for and not yet reported ended.
	int32 fPendingWork = 0;
	bool fCloseWhenDone = false;
	bool fMenusOpen = false;
	bool fConnectAsked = false;
};

#endif  // FORM1_H
