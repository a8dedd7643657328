#ifndef ALERT_CONNECTION_H
#define ALERT_CONNECTION_H

// The program's connection to the alert database. Connect() gives libpq
// only the host and the database name (a name is never read as a
// connection string), so everything else comes from libpq's defaults and
// environment: PG* variables, ~/.pgpass or PGPASSFILE, service files,
// sslmode, connect_timeout.
//
// Every wait (connecting, and each query) polls the connection's socket
// together with a wake-up, so another thread can cut it short with
// Interrupt(): a query still running then gets a cancel request and the
// call returns within half a second whatever the server does; a
// connection attempt is abandoned at once. An interrupt stays in force:
// every later Connect, Run and Stream returns B_INTERRUPTED at once until
// ClearInterrupt().
//
// A query's wait tells a QueryWait, when given one, that the server has
// kept it waiting past QueryWait::kPatience, and when the answer then came.
//
// After the first Connect the connection counts as set, a refused one too
// (it keeps libpq's handle in the bad state), until Close(): queries on it
// fail with libpq's message, as on a connection the server has closed. An
// attempt that timed out or was abandoned is closed but counts as set the
// same way.
//
// Owner: the alert data (QueryLanes). Thread: one thread uses it (the main
// window's refresh looper);
// Interrupt() and IsInterrupted() may come from any thread.

#include <functional>
#include <memory>
#include <string>

#include <SupportDefs.h>

#include "ConnectTimeout.h"
#include "HostResolver.h"
#include "QueryOutcome.h"
#include "WakeSignal.h"

class AlertResult;
class CancelRequest;
class QueryWait;

typedef struct pg_conn PGconn;

class AlertConnection
{
public:
	typedef std::function<void(const AlertResult& row)> RowHandler;

	explicit AlertConnection(int32 defaultTimeoutSeconds = ConnectTimeout::kDefaultSeconds);
	~AlertConnection();
	AlertConnection(const AlertConnection&) = delete;
	AlertConnection& operator=(const AlertConnection&) = delete;

	// B_OK; B_ERROR when refused; B_TIMED_OUT; B_INTERRUPTED. A connection
	// held before is closed first. port: null for libpq's own. Host names
	// are looked up first (HostResolver), under the same time-out and
	// interrupt as the rest of the attempt, unless hostaddr gives the
	// addresses already.
	[[nodiscard]] status_t Connect(const char* host, const char* dbName, const char* port = nullptr,
	                               const char* hostaddr = nullptr);
	bool IsSet() const { return fSet; }
	void Close();
	// Open and idle, as far as anything the server sent says: a backend that
	// was terminated has said so and closed its end, which this reads.
	bool IsOpen();
	// Known to be broken, from what libpq has seen so far; nothing is read.
	bool IsBroken() const;
	// The server an open connection reached (one of a host list).
	std::string Host() const;
	std::string HostAddr() const;
	std::string Port() const;
	// Why the last Connect failed: libpq's message, whole.
	const std::string& ErrorText() const { return fError; }
	// The limit the last Connect used, in seconds; 0 for none.
	int32 TimeoutSeconds() const { return fTimeoutSeconds; }

	// Runs sql and gives its whole result.
	QueryOutcome Run(const char* sql, AlertResult* result, QueryWait* wait = nullptr);
	// Runs sql and hands each row to row as it arrives, in a result of its
	// own that lives during the call.
	QueryOutcome Stream(const char* sql, const RowHandler& row, QueryWait* wait = nullptr);
	// Run and Stream in two steps, so that several connections can have
	// their queries in the server at once: Send puts sql on its way (row by
	// row when singleRow), Collect waits for its answer. whole or row
	// takes the rows; with neither they are dropped.
	QueryOutcome Send(const char* sql, bool singleRow);
	QueryOutcome Collect(AlertResult* whole, const RowHandler& row, QueryWait* wait);
	// Asks the server to cancel what runs now; returns at once.
	void SendCancel();

	void Interrupt() { fWake.Raise(); }
	bool IsInterrupted() const { return fWake.IsRaised(); }
	void ClearInterrupt() { fWake.Lower(); }

private:
	struct Cancelling;
	class Patience;

	status_t _Resolve(HostResolver::Hosts* hosts);
	status_t _Poll(PGconn* attempt, int32 timeoutSeconds);
	status_t _Opened(PGconn* attempt);
	status_t _GiveUp(PGconn* attempt, status_t why, const std::string& message);
	// Until PQgetResult can answer without blocking; false when an
	// interrupted query had to be abandoned.
	bool _AwaitResult(Cancelling& cancelling, QueryWait* wait);
	void _Abandon();

	const int32 fDefaultTimeoutSeconds;
	PGconn* fConnection = nullptr;
	std::unique_ptr<CancelRequest> fCancel;
	bool fSet = false;
	std::string fError;
	HostResolver::Hosts fHosts;
	int32 fTimeoutSeconds = 0;
	WakeSignal fWake;
};

#endif  // ALERT_CONNECTION_H
