/*
 * Runs SQL over one libpq connection, sending each statement without blocking for its result so
 * that it can be cancelled midway. Execute() and Query() ask the cancel check, send the text and
 * leave the waiting to _Collect(), which drains the results and keeps the last good one.
 * ExecuteFile(), QueryValue() and ExecuteComposed() build on these two. Open() must succeed first;
 * without a connection both return B_NO_INIT. What libpq or the server reports goes to fError,
 * which a later success does not clear.
 */
#include "PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>

namespace {

// How often a running statement asks its cancel check.
const int kCancelCheckMs = 50;
// A cancel that reaches the server before the statement does is dropped, so
// it is sent again while the statement goes on.
const auto kCancelRepeat = std::chrono::milliseconds(500);

// An empty SQL text yields PGRES_EMPTY_QUERY, which counts as a failure here.
bool Succeeded(const PGresult* result)
{
	ExecStatusType outcome = PQresultStatus(result);
	return outcome == PGRES_COMMAND_OK || outcome == PGRES_TUPLES_OK;
}

}  // namespace

// For connection strings, not SQL: it's becomes 'it\'s', and an empty value becomes '', which
// libpq still reads as a value.
std::string PgConnection::QuotedValue(const std::string& value)
{
	std::string quoted = "'";
	for (char c : value) {
		if (c == '\'' || c == '\\')
			quoted += '\\';
		quoted += c;
	}
	return quoted + "'";
}

PgConnection::~PgConnection()
{
	Close();
}

status_t PgConnection::Open(const std::string& conninfo)
{
	Close();
	fConnection = PQconnectdb(conninfo.c_str());
	// PQconnectdb hands back an object even when it fails, so that must be closed too, after its
	// error text is copied out of it.
	if (PQstatus(fConnection) != CONNECTION_OK) {
		fError = PQerrorMessage(fConnection);
		Close();
		return B_ERROR;
	}
	// Notices (such as those of DROP ... IF EXISTS) are not for the test log.
	PQsetNoticeProcessor(
	    fConnection, [](void*, const char*) {}, nullptr);
	return B_OK;
}

void PgConnection::Close()
{
	if (fConnection != nullptr)
		PQfinish(fConnection);
	fConnection = nullptr;
}

status_t PgConnection::Execute(const std::string& sql)
{
	if (fConnection == nullptr)
		return B_NO_INIT;
	if (_CancelWanted())
		return B_CANCELED;
	// PQsendQuery accepts several statements; the server runs them as one transaction unless the
	// text has its own transaction commands, so an error undoes the ones before it.
	if (PQsendQuery(fConnection, sql.c_str()) == 0) {
		fError = PQerrorMessage(fConnection);
		return B_ERROR;
	}
	PGresult* last = nullptr;
	status_t status = _Collect(&last);
	PQclear(last);
	return status;
}

status_t PgConnection::ExecuteFile(const std::string& path)
{
	std::ifstream file(path);
	if (!file) {
		fError = "cannot read " + path;
		return B_FILE_NOT_FOUND;
	}
	std::ostringstream text;
	text << file.rdbuf();
	return Execute(text.str());
}

status_t PgConnection::Query(const std::string& sql, std::vector<Row>* rows,
                             const std::vector<std::string>& params)
{
	if (fConnection == nullptr)
		return B_NO_INIT;
	if (_CancelWanted())
		return B_CANCELED;
	std::vector<const char*> values;
	for (const std::string& param : params)
		values.push_back(param.c_str());
	if (PQsendQueryParams(fConnection, sql.c_str(), static_cast<int>(values.size()), nullptr,
	                      values.data(), nullptr, nullptr, 0) == 0) {
		fError = PQerrorMessage(fConnection);
		return B_ERROR;
	}
	PGresult* result = nullptr;
	if (status_t status = _Collect(&result); status != B_OK)
		return status;
	// Left alone until here, so a failed query keeps the caller's old rows.
	rows->clear();
	for (int r = 0; r < PQntuples(result); r++) {
		Row row;
		for (int c = 0; c < PQnfields(result); c++)
			row.emplace_back(PQgetvalue(result, r, c), PQgetlength(result, r, c));
		rows->push_back(std::move(row));
	}
	PQclear(result);
	return B_OK;
}

status_t PgConnection::QueryValue(const std::string& sql, std::string* value,
                                  const std::vector<std::string>& params)
{
	std::vector<Row> rows;
	if (status_t status = Query(sql, &rows, params); status != B_OK)
		return status;
	if (rows.empty() || rows[0].empty()) {
		fError = "the query returned no value";
		return B_NAME_NOT_FOUND;
	}
	*value = rows[0][0];
	return B_OK;
}

status_t PgConnection::ExecuteComposed(const std::string& composer,
                                       const std::vector<std::string>& params)
{
	std::string sql;
	status_t status = QueryValue(composer, &sql, params);
	return status == B_OK ? Execute(sql) : status;
}

bool PgConnection::_CancelWanted()
{
	if (!fCancelCheck || !fCancelCheck())
		return false;
	fError = "the statement was cancelled before it began";
	return true;
}

status_t PgConnection::_Collect(PGresult** last)
{
	*last = nullptr;
	status_t status = B_OK;
	bool cancelled = false;
	auto lastCancel = std::chrono::steady_clock::now();
	for (;;) {
		while (PQisBusy(fConnection)) {
			auto now = std::chrono::steady_clock::now();
			// The first cancel goes out at once, later ones at least 500 ms apart.
			if ((!cancelled || now - lastCancel >= kCancelRepeat) && fCancelCheck &&
			    fCancelCheck()) {
				cancelled = true;
				lastCancel = now;
				char error[256];
				PGcancel* cancel = PQgetCancel(fConnection);
				PQcancel(cancel, error, sizeof(error));
				PQfreeCancel(cancel);
			}
			// A lost connection leaves the reason to PQgetResult.
			if (!_AwaitInput())
				break;
		}
		// Must be called until it returns nullptr, or libpq refuses the next statement.
		PGresult* result = PQgetResult(fConnection);
		if (result == nullptr)
			break;
		if (Succeeded(result)) {
			PQclear(*last);
			*last = result;
			continue;
		}
		// The first failure decides the status. A statement that completes despite the cancel
		// still gives B_OK.
		if (status == B_OK) {
			fError = PQresultErrorMessage(result);
			status = cancelled ? B_CANCELED : B_ERROR;
		}
		bool copying =
		    PQresultStatus(result) == PGRES_COPY_IN || PQresultStatus(result) == PGRES_COPY_OUT;
		PQclear(result);
		// The harness never copies through the connection; a COPY would
		// wait for data forever, so the connection is given up.
		if (copying) {
			fError = "COPY through the connection is not supported";
			Close();
			break;
		}
	}
	if (status != B_OK) {
		PQclear(*last);
		*last = nullptr;
	}
	return status;
}

bool PgConnection::_AwaitInput()
{
	pollfd socket{PQsocket(fConnection), POLLIN, 0};
	// The 50 ms limit brings _Collect() back to the cancel check on a silent connection. A timeout
	// or a signal is no error: PQconsumeInput then just finds nothing to read.
	if (poll(&socket, 1, kCancelCheckMs) < 0 && errno != EINTR)
		return false;
	return PQconsumeInput(fConnection) != 0;
}
