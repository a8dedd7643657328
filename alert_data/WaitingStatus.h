#ifndef WAITING_STATUS_H
#define WAITING_STATUS_H

// The status line as the alert data writes it: each text goes through to
// the line, and the last one is kept, so that while a query waits for the
// server the line says so, "Waiting for the server (Top Sources)", and
// says again what it said before once the answer comes. The query is named
// as a failure of it would be.
//
// Owner: the alert data. Thread: the one that runs the queries.

#include <string>

#include "QueryWait.h"
#include "StatusSink.h"

class WaitingStatus : public StatusSink, public QueryWait
{
public:
	explicit WaitingStatus(StatusSink& line) : fLine(line) {}

	void SetStatus(const char* text) override;
	// The query that the next wait names; what must live as long.
	void SetQuery(const char* what) { fQuery = what; }

	void Stalled() override;
	void Resumed() override;

private:
	StatusSink& fLine;
	std::string fShown;
	const char* fQuery = "";
};

#endif  // WAITING_STATUS_H
