#ifndef _PG_DATA_H
#define _PG_DATA_H

// The SQL files of data/ and how to load them: the Snort tables, the alert
// generator and the edge fixture; and the script that partitions event by
// month, which a database's owner runs by hand.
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
	static constexpr const char* kPartitionEventFile = "partition-event.sql";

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
	// Appends to a database that Generate() filled, with the same seed, the
	// alerts its sensors raised after its newest alert and before until (a
	// time stamp, or "now"), but no more than cap's worth (an interval): at
	// about three a second on a weekday afternoon, with the generator's
	// daily and weekly rhythm and bursts of scanning. The same rows come
	// from one call or from many small ones. *added, if given, says how
	// many. The generator is loaded once per session.
	[[nodiscard]] static status_t Grow(PgConnection& connection, int64 seed,
	                                   const std::string& until = "now",
	                                   const std::string& cap = "24 hours", int64* added = nullptr);
};

#endif  // _PG_DATA_H
