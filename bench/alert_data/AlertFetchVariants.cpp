/*
 * Runs one query on an open libpq connection in one of five ways and adds the rows it returns to
 * the caller's list. FetchAlertsVariant picks the way by name, and each one hands its results to
 * AddAll, so the runs differ in how rows arrive and not in how they are built. A failed result
 * goes through Failed, which fills the error text and gives the false that travels back to the
 * caller. A failure part way can leave rows already added in the list.
 */
#include "AlertFetchVariants.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "AlertResult.h"
#include "AlertRows.h"
#include "BenchRows.h"

namespace {

const int kCursorBatch = 10000;
const int kPipelineDepth = 4;
const size_t kHandOverBatch = 1024;
// With full batches of 1,024 rows, 8 places let at most 8,192 rows wait in the queue before the
// reading thread is held back.
const size_t kHandOverQueue = 8;

// Adds every row of result (which it then releases) to rows.
void AddAll(PGresult* result, BenchList* rows)
{
	AlertResult all(result);
	for (int32 row = 0; row < all.RowCount(); row++)
		AlertRows::Add(all, row, *rows);
}

// The message is copied before the result is released, as PQclear frees the text it points to.
// Without a result the connection's message is used, and PQclear ignores the null.
bool Failed(PGconn* connection, PGresult* result, std::string* error)
{
	*error = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection);
	PQclear(result);
	return false;
}

bool Execute(PGconn* connection, const char* sql, std::string* error)
{
	PGresult* result = PQexec(connection, sql);
	if (PQresultStatus(result) != PGRES_COMMAND_OK)
		return Failed(connection, result, error);
	PQclear(result);
	return true;
}

bool Whole(PGconn* connection, const std::string& sql, BenchList* rows, std::string* error)
{
	PGresult* result = PQexec(connection, sql.c_str());
	if (PQresultStatus(result) != PGRES_TUPLES_OK)
		return Failed(connection, result, error);
	AddAll(result, rows);
	return true;
}

bool SingleRow(PGconn* connection, const std::string& sql, BenchList* rows, std::string* error)
{
	// Single-row mode can be set only right after the query is sent, before its first result is
	// fetched.
	if (PQsendQuery(connection, sql.c_str()) == 0 || PQsetSingleRowMode(connection) == 0)
		return Failed(connection, nullptr, error);
	bool ok = true;
	// Reads on to the null even after an error: libpq accepts no new command on the connection
	// until then. Once false, ok stays false.
	while (PGresult* result = PQgetResult(connection)) {
		ExecStatusType status = PQresultStatus(result);
		if (status == PGRES_SINGLE_TUPLE)
			AddAll(result, rows);
		else if (status == PGRES_TUPLES_OK)
			PQclear(result);
		else
			ok = Failed(connection, result, error);
	}
	return ok;
}

bool Cursor(PGconn* connection, const std::string& sql, BenchList* rows, std::string* error)
{
	// A cursor declared without WITH HOLD exists only inside a transaction, so BEGIN comes first.
	if (!Execute(connection, "BEGIN", error) ||
	    !Execute(connection, ("DECLARE alerts NO SCROLL CURSOR FOR " + sql).c_str(), error))
		return false;
	const std::string fetch = "FETCH " + std::to_string(kCursorBatch) + " FROM alerts";
	for (;;) {
		PGresult* result = PQexec(connection, fetch.c_str());
		if (PQresultStatus(result) != PGRES_TUPLES_OK)
			return Failed(connection, result, error);
		// Counted before AddAll, which releases the result.
		int32 count = PQntuples(result);
		AddAll(result, rows);
		// A short batch ends the loop: 25,000 rows come as 10,000, 10,000 and 5,000, while 20,000
		// need a third, empty FETCH to show the end.
		if (count < kCursorBatch)
			break;
	}
	return Execute(connection, "COMMIT", error);
}

// Cursor batches with several FETCHes in flight, so the server works on
// the next batch while this one is read.
bool Pipelined(PGconn* connection, const std::string& sql, BenchList* rows, std::string* error)
{
	if (!Execute(connection, "BEGIN", error) ||
	    !Execute(connection, ("DECLARE alerts NO SCROLL CURSOR FOR " + sql).c_str(), error) ||
	    PQenterPipelineMode(connection) == 0)
		return false;
	const std::string fetch = "FETCH " + std::to_string(kCursorBatch) + " FROM alerts";
	int inFlight = 0;
	bool more = true;
	bool ok = true;
	while (ok && (more || inFlight > 0)) {
		while (more && inFlight < kPipelineDepth) {
			PQsendQueryParams(connection, fetch.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
			PQpipelineSync(connection);
			inFlight++;
		}
		PGresult* result = PQgetResult(connection);
		if (PQresultStatus(result) != PGRES_TUPLES_OK) {
			ok = Failed(connection, result, error);
			break;
		}
		// Once a batch is short no more are sent, but those in flight are still read. With 25,000
		// rows the third reply turns this false, and the three FETCHes behind it bring no rows,
		// which keeps it false.
		more = PQntuples(result) == kCursorBatch;
		AddAll(result, rows);
		PQclear(PQgetResult(connection));  // the end of this FETCH's results
		PQclear(PQgetResult(connection));  // its sync
		inFlight--;
	}
	PQexitPipelineMode(connection);
	return ok && Execute(connection, "COMMIT", error);
}

// Single-row results read on a thread of their own and handed over in
// batches to the calling thread, which builds the rows.
class HandOver
{
public:
	void Put(std::vector<PGresult*>&& batch)
	{
		std::unique_lock<std::mutex> hold(fLock);
		fRoom.wait(hold, [this] { return fBatches.size() < kHandOverQueue; });
		fBatches.push_back(std::move(batch));
		fReady.notify_one();
	}
	void Close()
	{
		std::lock_guard<std::mutex> hold(fLock);
		fClosed = true;
		fReady.notify_one();
	}
	bool Take(std::vector<PGresult*>* batch)
	{
		std::unique_lock<std::mutex> hold(fLock);
		// Closing alone doesn't end the taking: batches put before Close still come out, and false
		// follows only once the queue is empty.
		fReady.wait(hold, [this] { return !fBatches.empty() || fClosed; });
		if (fBatches.empty())
			return false;
		*batch = std::move(fBatches.front());
		fBatches.pop_front();
		fRoom.notify_one();
		return true;
	}

private:
	std::mutex fLock;
	std::condition_variable fReady;
	std::condition_variable fRoom;
	std::deque<std::vector<PGresult*>> fBatches;
	bool fClosed = false;
};

bool Threaded(PGconn* connection, const std::string& sql, BenchList* rows, std::string* error)
{
	HandOver handOver;
	// Written by the reader thread and read by this one only after the join, so it needs no lock.
	bool ok = true;
	std::thread reader([&] {
		std::vector<PGresult*> batch;
		if (PQsendQuery(connection, sql.c_str()) == 0 || PQsetSingleRowMode(connection) == 0)
			ok = Failed(connection, nullptr, error);
		while (PGresult* result = ok ? PQgetResult(connection) : nullptr) {
			ExecStatusType status = PQresultStatus(result);
			if (status == PGRES_SINGLE_TUPLE) {
				batch.push_back(result);
				if (batch.size() == kHandOverBatch)
					handOver.Put(std::exchange(batch, {}));
			} else if (status == PGRES_TUPLES_OK) {
				PQclear(result);
			} else {
				ok = Failed(connection, result, error);
			}
		}
		if (!batch.empty())
			handOver.Put(std::move(batch));
		// Reached after a failure too; without it Take would wait for ever on an empty queue.
		handOver.Close();
	});
	std::vector<PGresult*> batch;
	while (handOver.Take(&batch)) {
		for (PGresult* result : batch)
			AddAll(result, rows);
	}
	reader.join();
	return ok;
}

}  // namespace

bool FetchAlertsVariant(const std::string& variant, PGconn* connection, const std::string& sql,
                        BenchList* rows, std::string* error)
{
	if (variant == "whole")
		return Whole(connection, sql, rows, error);
	if (variant == "single")
		return SingleRow(connection, sql, rows, error);
	if (variant == "cursor")
		return Cursor(connection, sql, rows, error);
	if (variant == "pipeline")
		return Pipelined(connection, sql, rows, error);
	if (variant == "thread")
		return Threaded(connection, sql, rows, error);
	*error = "no such variant: " + variant;
	return false;
}
