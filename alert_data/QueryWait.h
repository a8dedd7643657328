#ifndef QUERY_WAIT_H
#define QUERY_WAIT_H

// What the caller of a query hears while the server keeps it waiting:
// Stalled() once no answer (nor, for a query read row by row, a next row)
// has come for kPatience, and Resumed() when it then comes. A query that is
// cut short hears no Resumed().
//
// Owner: the caller. Thread: the thread that runs the query, from inside
// the query's wait.

#include <chrono>

class QueryWait
{
public:
	static constexpr std::chrono::milliseconds kPatience{1000};

	virtual ~QueryWait() = default;

	virtual void Stalled() = 0;
	virtual void Resumed() = 0;
};

#endif  // QUERY_WAIT_H
