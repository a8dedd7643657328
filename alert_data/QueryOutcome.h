#ifndef QUERY_OUTCOME_H
#define QUERY_OUTCOME_H

// How running one SQL text went: B_OK with its rows, or a failure with the
// name libpq gives its outcome (PQresStatus, such as "PGRES_FATAL_ERROR"),
// the whole message (the server's, or libpq's when the server could not be
// asked) and a one-line summary of it for the status line.
// B_INTERRUPTED: the query was cut short by AlertConnection::Interrupt().
//
// Owner: the caller (a value). Thread: any.

#include <string>
#include <string_view>

#include <SupportDefs.h>

struct QueryOutcome
{
	status_t status = B_OK;
	std::string statusName;
	std::string message;
	std::string summary;

	// message's first line, without its line break.
	static std::string FirstLine(std::string_view message);
};

#endif  // QUERY_OUTCOME_H
