#ifndef _PG_DATA_H
#define _PG_DATA_H

// The SQL files of data/ and how to load them: the Snort tables, the alert
// generator and the edge fixture.
//
// Owner: none (static functions). Thread: any, each call on its own
// connection.

#include <string>

#include <SupportDefs.h>

class PgConnection;

class PgData
{
public:
	static constexpr const char* kSchemaFile = "snort-schema.sql";
	static constexpr const char* kGeneratorFile = "generate-alerts.sql";
	static constexpr const char* kEdgeFixtureFile = "edge-fixture.sql";

	// The data/ directory: VANTAREL_DATA_DIR, else the source tree's.
	static std::string Directory();
	static std::string File(const char* name);

	[[nodiscard]] static status_t LoadSchema(PgConnection& connection);
	[[nodiscard]] static status_t LoadEdgeFixture(PgConnection& connection);
	// Fills empty Snort tables with alerts alerts over span (a PostgreSQL
	// interval such as "7 days") ending at anchor (a time stamp, or "now").
	// The same seed, alerts, span and anchor give the same rows.
	[[nodiscard]] static status_t Generate(PgConnection& connection, int64 seed, int64 alerts,
	                                       const std::string& span,
	                                       const std::string& anchor = "now");
	// Moves all alerts by whole hours so the newest lies in the last hour
	// before now; a kept demo database stays current this way.
	[[nodiscard]] static status_t BringUpToDate(PgConnection& connection);
};

#endif  // _PG_DATA_H
