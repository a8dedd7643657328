#ifndef _PG_FAILURE_LINE_H
#define _PG_FAILURE_LINE_H

// One line that says why a step failed, fit for a terminal: from a server's
// or libpq's error message (its first line without the severity, and its
// hint; the rest is context and the statement, which the server log keeps),
// or from what a server or initdb wrote to its log during the step. The
// text comes from the server and may hold anything, so control characters
// and bytes that are not UTF-8 come out as \xNN.
//
// Owner: none (static functions). Thread: any.

#include <string>

class PgFailureLine
{
public:
	// The first line of message, without a leading "ERROR:  " and the like,
	// and its hint in brackets.
	static std::string OfError(const std::string& message);
	// The log line that names the cause: the first of the most severe
	// (PANIC, then FATAL, then ERROR, then a tool's "error:"), leaving out
	// those that only follow from another failure. Empty when none does.
	static std::string OfLog(const std::string& log);
	// text with control characters and stray bytes as \xNN.
	static std::string Printable(const std::string& text);
};

#endif  // _PG_FAILURE_LINE_H
