#ifndef _PG_CONNECTION_H
#define _PG_CONNECTION_H

// A libpq connection for the harness: runs SQL texts and files and reads
// results as text. Values from outside travel as parameters, never spliced
// into the text. A statement can be cut short: while it runs, the
// connection asks its cancel check a few times a second and cancels the
// statement on the server once the check says so.
//
// Owner: the caller; closes the connection when destroyed. Thread: one
// thread at a time, as libpq requires; the cancel check runs on that thread.

#include <functional>
#include <string>
#include <vector>

#include <SupportDefs.h>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

class PgConnection
{
public:
	typedef std::vector<std::string> Row;

	// value as one value of a libpq connection string: in single quotes,
	// with quotes and backslashes escaped.
	static std::string QuotedValue(const std::string& value);

	PgConnection() = default;
	~PgConnection();
	PgConnection(const PgConnection&) = delete;
	PgConnection& operator=(const PgConnection&) = delete;

	[[nodiscard]] status_t Open(const std::string& conninfo);
	void Close();
	bool IsOpen() const { return fConnection != nullptr; }

	// Runs one or more statements; rows, if any, are dropped.
	[[nodiscard]] status_t Execute(const std::string& sql);
	[[nodiscard]] status_t ExecuteFile(const std::string& path);
	// Runs one statement with $1, $2... bound to params and returns its rows
	// as text; a NULL reads as "".
	[[nodiscard]] status_t Query(const std::string& sql, std::vector<Row>* rows,
	                             const std::vector<std::string>& params = {});
	// The first column of the first row.
	[[nodiscard]] status_t QueryValue(const std::string& sql, std::string* value,
	                                  const std::vector<std::string>& params = {});
	// Runs the statement that composer (a query that returns one text, such
	// as "SELECT format('DROP ROLE %I', $1)") makes from params: names and
	// literals are quoted by the server, never by hand.
	[[nodiscard]] status_t ExecuteComposed(const std::string& composer,
	                                       const std::vector<std::string>& params);

	// check() true: cancel the running statement, which then fails with
	// B_CANCELED, and send no new one. An empty function turns checking off.
	void SetCancelCheck(std::function<bool()> check) { fCancelCheck = std::move(check); }

	// What the server said about the last failure.
	const std::string& ErrorText() const { return fError; }
	// For code that needs libpq itself, such as cancelling a statement.
	PGconn* Handle() const { return fConnection; }

private:
	// Collects the results of the statements just sent; returns the last
	// one that holds rows (the caller frees it) or nullptr after a failure.
	[[nodiscard]] status_t _Collect(PGresult** last);
	bool _AwaitInput();
	// Whether the cancel check already says so, before a statement is sent.
	bool _CancelWanted();

	PGconn* fConnection = nullptr;
	std::string fError;
	std::function<bool()> fCancelCheck;
};

#endif  // _PG_CONNECTION_H
