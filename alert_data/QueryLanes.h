#ifndef QUERY_LANES_H
#define QUERY_LANES_H

// The alert data's connections: one for each of the five queries of a
// refresh, so that the server works on all five at once and the refresh
// waits for the slowest of them, not for their sum. The first is the main
// connection (what Connect reports on, and what a single query runs on);
// the other four go to the server the main one reached, host and port, so
// a host list picks one server for all five.
//
// A refresh Dispatch()es its texts, each on its own lane, and then takes
// their answers in the order it reports them (Run, Stream): a text taken
// as it was dispatched is collected on its lane, any other runs on the main
// connection. Whatever was dispatched and not taken is cancelled and read
// to its end by Settle(), so that no statement outlives its refresh.
//
// The connections are kept from refresh to refresh; Reopen() opens again
// only those that broke (a backend terminated, a server restarted), the
// main one only when it had been open. A lane that cannot be opened leaves
// the refresh to the main connection alone, one query after another.
//
// Owner: the alert data. Thread: one thread uses it; Interrupt() and
// IsInterrupted() may come from any thread.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <SupportDefs.h>

#include "AlertConnection.h"

class QueryLanes
{
public:
	static constexpr int32 kCount = 5;

	explicit QueryLanes(int32 defaultTimeoutSeconds);
	// A statement still in the server (a refresh cut short by its thread's
	// end) is cancelled and its end awaited, as a cut-short refresh settles,
	// before the connections close: a cancel only sent could be lost with
	// the process, and the server would go on with the statement.
	~QueryLanes();
	QueryLanes(const QueryLanes&) = delete;
	QueryLanes& operator=(const QueryLanes&) = delete;

	AlertConnection& Main() { return *fLanes[0]; }
	const AlertConnection& Main() const { return *fLanes[0]; }

	// The main connection as AlertConnection::Connect reports it; the
	// others follow it when it is open.
	[[nodiscard]] status_t Connect(const char* host, const char* dbName);
	void Close();
	// Before a refresh: every connection that broke since it was open.
	void Reopen();

	// True when every lane is open, so the texts may go out at once.
	bool CanDispatch() const;
	// Sends sql on lane's connection without waiting for its answer.
	void Dispatch(int32 lane, const std::string& sql, bool singleRow);
	QueryOutcome Run(int32 lane, const std::string& sql, AlertResult* result, QueryWait* wait);
	QueryOutcome Stream(int32 lane, const std::string& sql, const AlertConnection::RowHandler& row,
	                    QueryWait* wait);
	void Settle();

	void Interrupt();
	bool IsInterrupted() const { return Main().IsInterrupted(); }
	// Lets the connections work again after an interrupt that cut a refresh
	// short; what it left in the server was settled by then.
	void ClearInterrupt();

private:
	bool _Take(int32 lane, const std::string& sql);
	void _Drain(int32 lane);
	void _OpenLane(int32 lane);

	std::array<std::unique_ptr<AlertConnection>, kCount> fLanes;
	std::array<std::optional<std::string>, kCount> fSent;
	std::string fHost;
	std::string fDbName;
	bool fMainWasOpen = false;
};

#endif  // QUERY_LANES_H
