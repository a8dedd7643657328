#ifndef _PG_DEMO_DATABASE_H
#define _PG_DEMO_DATABASE_H

// The demo's database "snort": owned by the owner role, which loads and
// grows its alerts, and readable by the reader role the program connects
// as. It grows like a sensor's: a kept database gets at each start the
// alerts of the time it was not running (a day's worth at most), and while
// the demo runs, Grow() adds the alerts of the seconds since the last call.
// Any statement stops within a fraction of a second once interrupted says
// so.
//
// A generation is one long transaction, so one that is killed leaves empty
// tables. The database's comment says what it holds: "generating N alerts"
// from just after it is made until the reader may read all N, and "N
// alerts" after that, so the next start can tell a generation that did not
// finish, and its size, from a database that has its alerts. Errors are one
// line; the server log has the rest.
//
// Owner: PgDemo. Thread: the owner's; interrupted is called on it.

#include <functional>
#include <string>

#include <SupportDefs.h>

#include "PgConnection.h"

class PgServer;

class PgDemoDatabase
{
public:
	static constexpr const char* kName = "snort";
	static constexpr int64 kSeed = 1;
	// How far back a start catches up.
	static constexpr const char* kCatchUpCap = "24 hours";

	PgDemoDatabase(PgServer& server, std::function<bool()> interrupted);

	// Whether the database holds the demo's alerts and belongs to the owner
	// (one made before there was an owner must be made again).
	bool HasAlerts();
	// The alerts that the last generation was asked for when it did not
	// finish (it was killed, interrupted or failed); 0 when it did.
	int64 UnfinishedGeneration();
	// Makes the database afresh with alerts alerts over span.
	[[nodiscard]] status_t Generate(int64 alerts, const std::string& span);
	// Appends the alerts since the newest one; *added says how many.
	[[nodiscard]] status_t Grow(int64* added = nullptr);
	const std::string& ErrorText() const { return fError; }

private:
	// The owner and the comment of the database, over a superuser's
	// connection; false when it does not exist.
	bool _Describe(std::string* owner, std::string* comment);
	[[nodiscard]] status_t _OpenAsOwner();
	[[nodiscard]] status_t _SetComment(const std::string& comment);
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);

	PgServer& fServer;
	std::function<bool()> fInterrupted;
	PgConnection fOwner;
	std::string fError;
};

#endif  // _PG_DEMO_DATABASE_H
