#ifndef SERVER_ACTIVITY_H
#define SERVER_ACTIVITY_H

// Whether a statement is running on a server, seen over a superuser's
// connection of the test's own: for tests that act from another thread
// while the code under test waits for that statement.

#include <string>

#include "PgConnection.h"
#include "support/WaitFor.h"

inline bool IsRunning(PgConnection& superuser, const std::string& text)
{
	std::string count;
	return superuser.QueryValue(
	           "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
	           "AND query = $1",
	           &count, {text}) == B_OK &&
	       count != "0";
}

// Waits, with a watchdog, until text runs.
inline bool AwaitRunning(PgConnection& superuser, const std::string& text)
{
	return WaitFor([&] { return IsRunning(superuser, text); }, kProcessDeadline);
}

#endif  // SERVER_ACTIVITY_H
