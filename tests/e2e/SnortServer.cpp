/*
 * Runs a private PostgreSQL for a test, rebuilds its one database in the state asked for, and
 * steers the tested program to it through a libpq service file. Start() comes first: it makes the
 * PgServer that the state-making and connection methods use, then writes its port to the service
 * file. Those that rebuild the database go through _Recreate(), which discards the old one. One
 * superuser connection is kept for looking in from outside; it is closed around restarts and
 * rebuilds and reopened on demand.
 */
#include "SnortServer.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "PgData.h"
#include "PgRoles.h"
#include "support/WaitFor.h"

namespace {

const int64 kSeed = 7;
const char* const kSpan = "7 days";

}  // namespace

SnortServer::SnortServer() : fServiceFile(fDirectory.Path() + "/pg_service.conf") {}

SnortServer::~SnortServer()
{
	fSuperuser.Close();
	if (fServer != nullptr)
		static_cast<void>(fServer->Stop());
}

status_t SnortServer::Start()
{
	// Superuser() reconnects only when IsOpen() is false, so the connection to the old server is
	// dropped before that server is replaced.
	fSuperuser.Close();
	if (fServer != nullptr)
		static_cast<void>(fServer->Stop());
	fServer = std::make_unique<PgServer>(PgServer::Options{fDirectory.Path() + "/pgdata", ""});
	if (fServer->Start() != B_OK)
		return _Fail("the server did not start", fServer->ErrorText());
	return PointAtServer();
}

status_t SnortServer::Stop()
{
	fSuperuser.Close();
	if (fServer->Stop() != B_OK)
		return _Fail("the server did not stop", fServer->ErrorText());
	return B_OK;
}

status_t SnortServer::Kill()
{
	fSuperuser.Close();
	// What pg_ctl stop -m immediate sends: every backend ends at once.
	if (!IsRunning() || fServer->Kill() != B_OK)
		return _Fail("the server could not be killed", fServer->ErrorText());
	return B_OK;
}

status_t SnortServer::Generate(int64 alerts)
{
	if (status_t status = _Recreate(true); status != B_OK)
		return status;
	PgConnection owner;
	if (owner.Open(fServer->ConnectionString(kDatabase, PgServer::kOwnerUser)) != B_OK ||
	    PgData::Generate(owner, kSeed, alerts, kSpan) != B_OK)
		return _Fail("no alerts generated", owner.ErrorText());
	return B_OK;
}

status_t SnortServer::MakeEmpty()
{
	return _Recreate(true);
}

status_t SnortServer::MakeWithoutTables()
{
	return _Recreate(false);
}

status_t SnortServer::RevokeEvent()
{
	if (Superuser().ExecuteComposed("SELECT format('REVOKE SELECT ON event FROM %I', $1::text)",
	                                {PgServer::kReaderUser}) != B_OK)
		return _Fail("the right to read event stays", Superuser().ErrorText());
	return B_OK;
}

// The owner makes the tables, as the demo's database is made; the reader
// may connect and read whatever tables there are.
status_t SnortServer::_Recreate(bool withTables)
{
	// This session is on the database about to go, and a plain DROP DATABASE is refused while
	// sessions are connected to it.
	fSuperuser.Close();
	if (fServer->DropDatabase(kDatabase) != B_OK ||
	    fServer->CreateDatabase(kDatabase, "template0", PgServer::kOwnerUser) != B_OK)
		return _Fail("cannot make database snort", fServer->ErrorText());
	PgConnection owner;
	if (owner.Open(fServer->ConnectionString(kDatabase, PgServer::kOwnerUser)) != B_OK)
		return _Fail("cannot connect as the owner", owner.ErrorText());
	if (withTables && PgData::LoadSchema(owner) != B_OK)
		return _Fail("cannot load the Snort tables", owner.ErrorText());
	status_t status = withTables ? PgRoles::GrantReading(owner)
	                             : owner.ExecuteComposed(
	                                   "SELECT format('GRANT CONNECT ON DATABASE %I TO %I', "
	                                   "$1::text, $2::text)",
	                                   {kDatabase, PgServer::kReaderUser});
	if (status != B_OK)
		return _Fail("cannot let the reader in", owner.ErrorText());
	return B_OK;
}

SnortServer::Environment SnortServer::ProgramEnvironment() const
{
	Environment environment;
	for (const auto& [name, value] : fServer->ReaderEnvironment(kDatabase)) {
		// The port comes from the service file, which follows restarts.
		if (name != "PGPORT")
			environment.emplace_back(name, value);
	}
	// A running process keeps the environment it was started with, but libpq reads this file at
	// each new connection, so PointAt() also reaches a program already running.
	environment.emplace_back("PGSERVICEFILE", fServiceFile);
	environment.emplace_back("PGSERVICE", kService);
	return environment;
}

status_t SnortServer::PointAt(const std::string& port)
{
	std::ofstream file(fServiceFile, std::ios::trunc);
	file << "[" << kService << "]\nport=" << port << "\n";
	// Closing flushes the buffer, so the check below also catches a write that failed only then.
	file.close();
	return file ? B_OK : _Fail("cannot write the service file", fServiceFile);
}

status_t SnortServer::PointAtServer()
{
	return PointAt(std::to_string(fServer->Port()));
}

PgConnection& SnortServer::Superuser()
{
	// A failed open is not reported here; the caller learns of it when its statement on the closed
	// connection fails.
	if (!fSuperuser.IsOpen() && fServer != nullptr)
		static_cast<void>(fSuperuser.Open(fServer->ConnectionString(kDatabase)));
	return fSuperuser;
}

std::vector<std::string> SnortServer::ReaderStatements()
{
	std::vector<PgConnection::Row> rows;
	std::vector<std::string> lines;
	// query_start can be null, which would make the whole joined line null without coalesce.
	// Ordering by pid keeps lists from two calls comparable.
	if (Superuser().Query("SELECT pid::text || ' ' || coalesce(query_start::text, '') || ' ' || "
	                      "query FROM pg_stat_activity WHERE usename = $1 ORDER BY pid",
	                      &rows, {PgServer::kReaderUser}) != B_OK)
		lines.push_back("cannot ask the server: " + Superuser().ErrorText());
	for (const PgConnection::Row& row : rows)
		lines.push_back(row[0]);
	return lines;
}

bool SnortServer::AwaitReaderStatement(const std::string& part, bigtime_t timeout)
{
	return WaitFor(
	    [&] {
		    std::string count;
		    // strpos matches part literally, so % and _ are no wildcards. A failed query counts as
		    // not there yet and is tried again until the timeout.
		    return Superuser().QueryValue(
		               "SELECT count(*) FROM pg_stat_activity WHERE usename = $1 "
		               "AND state = 'active' AND wait_event_type = 'Lock' "
		               "AND strpos(query, $2) > 0",
		               &count, {PgServer::kReaderUser, part}) == B_OK &&
		           count != "0";
	    },
	    timeout);
}

status_t SnortServer::_Fail(const std::string& what, const std::string& detail)
{
	fError = detail.empty() ? what : what + ": " + detail;
	return B_ERROR;
}
