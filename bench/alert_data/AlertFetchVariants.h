#ifndef ALERT_FETCH_VARIANTS_H
#define ALERT_FETCH_VARIANTS_H

// Ways of reading the alert query's rows into list rows, to weigh against
// each other: the whole result at once, single-row mode (what the program
// does), cursor batches one at a time or several in flight (pipelining),
// and single-row mode read on a second thread that hands batches of rows
// to the thread that builds the list rows.
//
// Owner: none (free functions). Thread: the caller's; "thread" starts one
// more for the duration of the call.

#include <string>

#include <SupportDefs.h>

class BenchList;

typedef struct pg_conn PGconn;

// False, with the reason in error, when the query failed.
bool FetchAlertsVariant(const std::string& variant, PGconn* connection, const std::string& sql,
                        BenchList* rows, std::string* error);

#endif  // ALERT_FETCH_VARIANTS_H
