/*
 * Finds the SQL files and runs them on the caller's connection. Generate() and Grow() call
 * functions that the generator file defines in pg_temp, so file and call must share one session.
 * Numbers, intervals and time stamps travel as text parameters and are cast by the server.
 */
#include "PgData.h"

#include <cstdlib>

#include "PgConnection.h"

#ifndef VANTAREL_DEFAULT_DATA_DIR
#error "VANTAREL_DEFAULT_DATA_DIR must name the data directory"
#endif

std::string PgData::Directory()
{
	// Set but empty counts as unset.
	const char* directory = getenv("VANTAREL_DATA_DIR");
	return directory != nullptr && directory[0] != '\0' ? directory : VANTAREL_DEFAULT_DATA_DIR;
}

std::string PgData::File(const char* name)
{
	return Directory() + "/" + name;
}

status_t PgData::LoadSchema(PgConnection& connection)
{
	return connection.ExecuteFile(File(kSchemaFile));
}

status_t PgData::LoadEdgeFixture(PgConnection& connection)
{
	return connection.ExecuteFile(File(kEdgeFixtureFile));
}

status_t PgData::Generate(PgConnection& connection, int64 seed, int64 alerts,
                          const std::string& span, const std::string& anchor)
{
	if (status_t status = connection.ExecuteFile(File(kGeneratorFile)); status != B_OK)
		return status;
	std::string count;
	return connection.QueryValue(
	    "SELECT pg_temp.vantarel_generate($1::INT8, $2::INT8, $3::INTERVAL, $4::TIMESTAMPTZ)",
	    &count, {std::to_string(seed), std::to_string(alerts), span, anchor});
}

status_t PgData::Grow(PgConnection& connection, int64 seed, const std::string& until,
                      const std::string& cap, int64* added)
{
	// to_regprocedure gives NULL for a missing function instead of raising an error, so a new
	// session reads "f" and loads the file, and later calls read "t" and skip it.
	std::string loaded;
	status_t status = connection.QueryValue(
	    "SELECT to_regprocedure('pg_temp.vantarel_grow(int8, timestamptz, interval)') IS NOT NULL",
	    &loaded);
	if (status == B_OK && loaded != "t")
		status = connection.ExecuteFile(File(kGeneratorFile));
	std::string count;
	if (status == B_OK) {
		status = connection.QueryValue(
		    "SELECT pg_temp.vantarel_grow($1::INT8, $2::TIMESTAMPTZ, $3::INTERVAL)", &count,
		    {std::to_string(seed), until, cap});
	}
	// On failure *added keeps its old value.
	if (status == B_OK && added != nullptr)
		*added = std::stoll(count);
	return status;
}
