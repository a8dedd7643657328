#ifndef ALERT_DATABASE_H
#define ALERT_DATABASE_H

// The main window's alert data: its one connection and the fetches of a
// refresh, with everything they report. Status texts go to the status
// sink, trace lines to standard output and failure lines to standard error
// through the trace writer, in the order the dashboard has always written
// them. The main window's members are thin calls into this:
//
//   serverConnect(host, db)  Connect(host, db)
//   getData(sql)             Run(sql)
//   AddCLVItems(list, kind)  FetchSummary(kind, "Last" text, rows of list)
//   calculateHourly()        FetchHourly("Last" text, the bars)
//   AddBigCLVItems(list)     FetchAlerts("Last" text, ticked boxes, rows of list)
//   the refresh              BeginRefresh() ... EndRefresh()
//
// Each fetch reads the row count from the "Last" text it is given; one that
// is not a plain whole number runs nothing and says so. While a query's
// answer is awaited past a second, the status line says "Waiting for the
// server (Top Sources)" (the fetch's name), and what it said before once
// the answer comes. A failed fetch adds nothing to its list (which the
// refresh emptied before) and shows the bars as for no rows; the refresh
// goes on, and then ends naming the failure instead of "Ready.".
//
// A refresh begun with the "Last" text and the boxes has its five queries
// in the server at once (QueryLanes), and reports them in the same order
// all the same.
//
// Owner: the main window's refresh looper. Thread: the looper's;
// Interrupt() from any thread (Escape in the window, the window's close, the
// application's end), to cut a running query or connection attempt short.

#include <optional>

#include <SupportDefs.h>

#include "AlertConnection.h"
#include "AlertProtocols.h"
#include "AlertResult.h"
#include "QueryLanes.h"
#include "RefreshOutcome.h"
#include "WaitingStatus.h"

class HourlyDisplay;
class RowSink;
class StatusSink;
class TraceWriter;

class AlertDatabase
{
public:
	static constexpr const char* kNotConnected = "Not connected.";
	static constexpr const char* kConnected = "Successfully connected.";

	AlertDatabase(StatusSink& status, TraceWriter& trace,
	              int32 defaultTimeoutSeconds = ConnectTimeout::kDefaultSeconds);

	// Closes the connection held, then opens dbName on host and reports how
	// it went. A refused connection still counts as held.
	void Connect(const char* host, const char* dbName);
	// From the first Connect until Close.
	bool HasConnection() const { return fLanes.Main().IsSet(); }
	void Close() { fLanes.Close(); }

	// Runs sql: its rows, or an empty result after reporting the failure.
	AlertResult Run(const char* sql);

	// False (and "Not connected.") when there is no connection yet.
	bool BeginRefresh();
	// The same, and the five texts for rowCountText and protocols go to the
	// server at once, each on a connection of its own, as the first fetch
	// runs; the fetches then take their answers in their turn. Connections
	// that broke since the last refresh are opened again first.
	bool BeginRefresh(const char* rowCountText, const AlertProtocols& protocols);
	// "Ready.", or what went wrong since BeginRefresh.
	void EndRefresh();

	// kind: sqlTopSources, sqlTopDetections or sqlTopDates.
	void FetchSummary(int32 kind, const char* rowCountText, RowSink& rows);
	void FetchHourly(const char* rowCountText, HourlyDisplay& display);
	void FetchAlerts(const char* rowCountText, const AlertProtocols& protocols, RowSink& rows);

	void Interrupt() { fLanes.Interrupt(); }
	// After an interrupt that cancelled one refresh (not the window's end):
	// the next Connect or refresh runs again. The database's thread only.
	void ClearInterrupt() { fLanes.ClearInterrupt(); }

private:
	std::optional<uint64> _RowCount(const char* text);
	struct Planned
	{
		uint64 rowCount;
		AlertProtocols protocols;
	};

	void _Dispatch();
	AlertResult _Run(int32 kind, const std::string& sql, const char* what);
	void _ReportFailure(const QueryOutcome& outcome, const char* what);
	void _ReportRefused(status_t why, const char* host, const char* dbName);

	WaitingStatus fStatus;
	TraceWriter& fTrace;
	QueryLanes fLanes;
	// The texts a refresh begun with its "Last" and boxes sends at once.
	std::optional<Planned> fPlanned;
	RefreshOutcome fRefresh;
};

#endif  // ALERT_DATABASE_H
