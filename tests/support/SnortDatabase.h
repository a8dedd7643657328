#ifndef _SNORT_DATABASE_H
#define _SNORT_DATABASE_H

// The database the program itself asks for: its Connect always names
// "snort", so a test that drives the real window copies its own database
// (filled however it likes) to one of that name on the binary's server,
// with the reader's rights, and drops it afterwards.
//
// SlowEventsSql() turns a database's event table into a view that waits
// before it yields a row, for as long as the one-row table query_delay
// says (0 at first): every query of a refresh reads event, so a test can
// hold the program inside a query for as long as it needs and let it go
// again with SetDelay().
//
// Owner: none (static functions). Thread: the test's main thread.

#include <string>

#include "PgConnection.h"
#include "PgServer.h"

class SnortDatabase
{
public:
	static constexpr const char* kName = "snort";

	// Copies database to "snort" (replacing one left over). A database
	// with connections cannot be a template, so the test's own connection
	// to it (superuser, opened with conninfo) is closed for the copy and
	// opened again.
	[[nodiscard]] static status_t CopyFrom(PgServer& server, const std::string& database,
	                                       PgConnection& connection, const std::string& conninfo)
	{
		connection.Close();
		status_t status = server.DropDatabase(kName);
		if (status == B_OK)
			status = server.CreateDatabase(kName, database);
		// Rights on a database are not copied from its template.
		if (status == B_OK)
			status = server.GrantReading(kName);
		status_t reopened = connection.Open(conninfo);
		return status != B_OK ? status : reopened;
	}

	[[nodiscard]] static status_t Drop(PgServer& server) { return server.DropDatabase(kName); }

	// Run as a superuser on a database with the Snort tables. The wait
	// runs once per query (an uncorrelated subquery), as the view's owner.
	static const char* SlowEventsSql()
	{
		return R"sql(
ALTER TABLE event RENAME TO event_rows;
CREATE TABLE query_delay (seconds float8 NOT NULL);
INSERT INTO query_delay VALUES (0);
CREATE FUNCTION query_delay_wait() RETURNS boolean
	LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
	AS $$ BEGIN PERFORM pg_sleep(seconds) FROM query_delay; RETURN true; END $$;
CREATE VIEW event AS SELECT * FROM event_rows WHERE (SELECT query_delay_wait());
GRANT SELECT ON event TO vantarel_reader;
)sql";
	}

	// On a connection to a database made slow by SlowEventsSql().
	[[nodiscard]] static status_t SetDelay(PgConnection& connection, int seconds)
	{
		return connection.Execute("UPDATE query_delay SET seconds = " + std::to_string(seconds));
	}
};

#endif  // _SNORT_DATABASE_H
