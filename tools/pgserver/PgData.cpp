#include "PgData.h"

#include <cstdlib>

#include "PgConnection.h"

#ifndef VANTAREL_DEFAULT_DATA_DIR
#error "VANTAREL_DEFAULT_DATA_DIR must name the data directory"
#endif

std::string PgData::Directory()
{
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

status_t PgData::BringUpToDate(PgConnection& connection)
{
	return connection.Execute(
	    "UPDATE event SET timestamp = timestamp + shift.hours * INTERVAL '1 hour' "
	    "FROM (SELECT floor(extract(epoch FROM now() - max(timestamp)) / 3600) AS hours "
	    "FROM event) AS shift WHERE shift.hours > 0");
}
