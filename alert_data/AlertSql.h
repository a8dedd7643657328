#ifndef ALERT_SQL_H
#define ALERT_SQL_H

// The five SQL texts of a refresh. Each is one fixed SELECT over Snort's
// tables with the row count's decimal digits as its limit, the only part
// that varies (besides which protocols the alert query unites). Composing a
// text tells the status line what is being compiled; the alert query also
// writes its whole text as a trace line.
//
// Owner: none (static functions). Thread: any.

#include <optional>
#include <string>

#include <SupportDefs.h>

#include "AlertProtocols.h"

class StatusSink;
class TraceWriter;

class AlertSql
{
public:
	// What the alert query is when no protocol is ticked: there is nothing
	// to ask, and nothing is sent.
	static constexpr const char* kNothing = "None";
	static constexpr const char* kNothingSelected = "Nothing Selected.";

	// The text of kind (a QueryKind) with rowCount as its limit, or nothing
	// for the alert query with no protocol ticked and for an unknown kind.
	// protocols counts only for sqlAlerts.
	static std::optional<std::string> Compose(int32 kind, uint64 rowCount,
	                                          const AlertProtocols& protocols, StatusSink& status,
	                                          TraceWriter& trace);

private:
	static std::string _ComposeAlerts(uint64 rowCount, const AlertProtocols& protocols,
	                                  StatusSink& status);
};

#endif  // ALERT_SQL_H
