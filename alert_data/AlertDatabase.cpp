/*
 * Runs the queries behind a dashboard refresh and reports how they went. BeginRefresh resets the
 * outcome and may store a plan; the first fetch to reach its query has _Dispatch send the planned
 * texts together, and each fetch then takes its own answer through fLanes. A fetch reads the row
 * count, composes its text, checks the connection and only then asks. Failed queries end in
 * _ReportFailure, which notes them in fRefresh for the closing text of EndRefresh.
 */
#include "AlertDatabase.h"

#include <string>

#include <EscapedText.h>

#include "AlertRows.h"
#include "AlertSql.h"
#include "HourlyStatistics.h"
#include "QueryKind.h"
#include "RowCount.h"
#include "RowSink.h"
#include "StatusSink.h"
#include "SummaryRows.h"
#include "TraceWriter.h"

namespace {

// The fetches as a failure names them.
const char* const kFetchNames[] = {"Hourly Detections", "Top Sources", "Top Detections",
                                   "Top Dates", "Alerts"};
const char* const kQuery = "Query";
// libpq's messages are lines of their own (ERROR, DETAIL, HINT).
constexpr EscapedText::LineBreaks kMessage = EscapedText::LineBreaks::kKeep;

// The texts sent ahead of their turn are composed without a word: their
// status texts and trace lines come when the fetch composes them again.
class Quiet : public StatusSink, public TraceWriter
{
public:
	void SetStatus(const char*) override {}

protected:
	void Write(Stream, std::string_view) override {}
};

}  // namespace

AlertDatabase::AlertDatabase(StatusSink& status, TraceWriter& trace, int32 defaultTimeoutSeconds)
    : fStatus(status), fTrace(trace), fLanes(defaultTimeoutSeconds)
{
}

void AlertDatabase::Connect(const char* host, const char* dbName)
{
	if (dbName == nullptr)
		dbName = "";
	status_t status = fLanes.Connect(host, dbName);
	if (status != B_OK) {
		_ReportRefused(status, host, dbName);
		return;
	}
	fStatus.SetStatus(kConnected);
	fTrace.Out("Connected ok \n");
}

void AlertDatabase::_ReportRefused(status_t why, const char* host, const char* dbName)
{
	fTrace.Err("Connection to database '%s' failed.\n", EscapedText(dbName).c_str());
	// The message is passed as an argument of "%s", so a percent sign in it is not read as a
	// format.
	fTrace.Err("%s", EscapedText(fLanes.Main().ErrorText().c_str(), kMessage).c_str());
	std::string text = std::string("Connection to ") + dbName;
	if (host != nullptr && *host != '\0')
		text += std::string(" on ") + host;
	// With name alerts, host db1 and a limit of 10 this gives "Connection to alerts on db1 timed
	// out after 10 seconds."
	if (why == B_TIMED_OUT)
		text += " timed out after " + std::to_string(fLanes.Main().TimeoutSeconds()) + " seconds.";
	else if (why == B_INTERRUPTED)
		text += " abandoned.";
	else
		text += " failed: " + QueryOutcome::FirstLine(fLanes.Main().ErrorText());
	fStatus.SetStatus(text.c_str());
}

AlertResult AlertDatabase::Run(const char* sql)
{
	return _Run(sqlHourly, sql, kQuery);
}

AlertResult AlertDatabase::_Run(int32 kind, const std::string& sql, const char* what)
{
	AlertResult result;
	fStatus.SetQuery(what);
	_Dispatch();
	QueryOutcome outcome = fLanes.Run(kind, sql, &result, &fStatus);
	if (outcome.status != B_OK)
		_ReportFailure(outcome, what);
	return result;
}

void AlertDatabase::_ReportFailure(const QueryOutcome& outcome, const char* what)
{
	fTrace.Err("SELECT command failed\n");
	if (!outcome.message.empty())
		fTrace.Err("%s", EscapedText(outcome.message.c_str(), kMessage).c_str());
	fStatus.SetStatus(outcome.statusName.c_str());
	fTrace.Out("The message was %s ok\n", outcome.statusName.c_str());
	fRefresh.NoteFailure(what, outcome);
}

bool AlertDatabase::BeginRefresh()
{
	if (!HasConnection()) {
		fStatus.SetStatus(kNotConnected);
		return false;
	}
	fRefresh.Begin();
	return true;
}

bool AlertDatabase::BeginRefresh(const char* rowCountText, const AlertProtocols& protocols)
{
	if (!BeginRefresh())
		return false;
	// A count that does not parse still begins the refresh, only without a new plan; the fetches
	// then report it through _RowCount.
	std::optional<uint64> count = RowCount::Parse(rowCountText);
	if (count)
		fPlanned = Planned{*count, protocols};
	return true;
}

// When the first fetch is about to wait, after the window has emptied its
// lists and shown the first status text: what the screen shows while the
// server works is then what it will show until the first answer.
void AlertDatabase::_Dispatch()
{
	if (!fPlanned)
		return;
	Planned planned = *fPlanned;
	// Cleared before the early return below, so a plan is tried once and later fetches turn back
	// above.
	fPlanned.reset();
	fLanes.Reopen();
	if (!fLanes.CanDispatch())
		return;
	Quiet quiet;
	for (int32 kind : {sqlTopSources, sqlTopDetections, sqlTopDates, sqlHourly, sqlAlerts}) {
		std::optional<std::string> sql =
		    AlertSql::Compose(kind, planned.rowCount, planned.protocols, quiet, quiet);
		// Only the alerts pass true, in step with FetchAlerts, which streams its rows while the
		// other fetches take a whole result.
		if (sql)
			fLanes.Dispatch(kind, *sql, kind == sqlAlerts);
	}
}

void AlertDatabase::EndRefresh()
{
	// Drops a plan that no fetch used, as after an early interrupt, so that a later refresh cannot
	// send it.
	fPlanned.reset();
	fLanes.Settle();
	fStatus.SetStatus(fRefresh.Text().c_str());
}

std::optional<uint64> AlertDatabase::_RowCount(const char* text)
{
	// Once cut short, the rest of the refresh runs nothing.
	if (fLanes.IsInterrupted()) {
		// Tested before the text is parsed, so an interrupted refresh does not also complain about
		// a bad count.
		fRefresh.NoteInterrupted();
		return std::nullopt;
	}
	std::optional<uint64> count = RowCount::Parse(text);
	if (!count) {
		fStatus.SetStatus(RowCount::kNotACount);
		fRefresh.NoteBadRowCount();
	}
	return count;
}

void AlertDatabase::FetchSummary(int32 kind, const char* rowCountText, RowSink& rows)
{
	// kind also indexes kFetchNames below, so this check keeps the index in range; it relies on
	// the three summary kinds being consecutive.
	if (kind < sqlTopSources || kind > sqlTopDates)
		return;
	std::optional<uint64> count = _RowCount(rowCountText);
	if (!count)
		return;
	// Composed before the connection is checked, so the status text and trace line come out even
	// without one.
	std::optional<std::string> sql = AlertSql::Compose(kind, *count, {}, fStatus, fTrace);
	if (!HasConnection())
		return;
	AlertResult result = _Run(kind, *sql, kFetchNames[kind]);
	SummaryRows::Add(kind, result, rows, fTrace);
}

void AlertDatabase::FetchHourly(const char* rowCountText, HourlyDisplay& display)
{
	std::optional<uint64> count = _RowCount(rowCountText);
	if (!count)
		return;
	std::optional<std::string> sql = AlertSql::Compose(sqlHourly, *count, {}, fStatus, fTrace);
	if (!HasConnection())
		return;
	AlertResult result = _Run(sqlHourly, *sql, kFetchNames[sqlHourly]);
	// Unset means the query failed; a query that succeeded with no rows still holds a result and
	// goes to Apply.
	if (result.IsSet())
		HourlyStatistics::Apply(std::move(result), display, fTrace);
	else
		HourlyStatistics::Clear(display);
}

void AlertDatabase::FetchAlerts(const char* rowCountText, const AlertProtocols& protocols,
                                RowSink& rows)
{
	std::optional<uint64> count = _RowCount(rowCountText);
	if (!count)
		return;
	std::optional<std::string> sql =
	    AlertSql::Compose(sqlAlerts, *count, protocols, fStatus, fTrace);
	// With no protocol ticked there is nothing to ask the server.
	if (!sql || !HasConnection())
		return;
	// Rows reach the list before the outcome is known. If the query fails after 40 rows, added is
	// true and Withdraw is called; if it fails before the first, the list is left alone.
	bool added = false;
	fStatus.SetQuery(kFetchNames[sqlAlerts]);
	_Dispatch();
	QueryOutcome outcome = fLanes.Stream(
	    sqlAlerts, *sql,
	    [&](const AlertResult& row) {
		    AlertRows::Add(row, 0, rows);
		    added = true;
	    },
	    &fStatus);
	if (outcome.status == B_OK)
		return;
	if (added)
		rows.Withdraw();
	_ReportFailure(outcome, kFetchNames[sqlAlerts]);
}
