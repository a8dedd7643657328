#ifndef _PG_CONNECTION_H
#define _PG_CONNECTION_H

// A libpq connection for the harness: runs SQL texts and files and reads
// results as text. Values from outside travel as parameters, never spliced
// into the text.
//
// Owner: the caller; closes the connection when destroyed. Thread: one
// thread at a time, as libpq requires.

#include <string>
#include <vector>

#include <SupportDefs.h>

typedef struct pg_conn PGconn;

class PgConnection
{
public:
	typedef std::vector<std::string> Row;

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

	// What the server said about the last failure.
	const std::string& ErrorText() const { return fError; }
	// For code that needs libpq itself, such as cancelling a statement.
	PGconn* Handle() const { return fConnection; }

private:
	PGconn* fConnection = nullptr;
	std::string fError;
};

#endif  // _PG_CONNECTION_H
