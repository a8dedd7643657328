/*
 * Keeps the demo's alerts through one long-lived owner connection, fOwner, opened on first need
 * and shared by HasAlerts(), Generate() and Grow(). Generate() closes it first, to replace the
 * database under it. The interrupt check is attached each time it is opened, so it covers both
 * loading and growing.
 */
#include "PgDemoDatabase.h"

#include "PgData.h"
#include "PgRoles.h"
#include "PgServer.h"

PgDemoDatabase::PgDemoDatabase(PgServer& server, std::function<bool()> interrupted)
    : fServer(server), fInterrupted(std::move(interrupted))
{
}

bool PgDemoDatabase::HasAlerts()
{
	PgConnection admin;
	std::string owner;
	// Asked through database postgres, as snort may not exist. No row, another owner or an error
	// counts as no alerts.
	if (admin.Open(fServer.ConnectionString("postgres")) != B_OK ||
	    admin.QueryValue("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = $1",
	                     &owner, {kName}) != B_OK ||
	    owner != PgServer::kOwnerUser)
		return false;
	// A generation cut short leaves the tables without alerts.
	std::string any;
	return _OpenAsOwner() == B_OK &&
	       fOwner.QueryValue("SELECT count(*) > 0 FROM event", &any) == B_OK && any == "t";
}

status_t PgDemoDatabase::Generate(int64 alerts, const std::string& span)
{
	// HasAlerts() may have opened it, and PostgreSQL refuses to drop a database with other
	// sessions connected.
	fOwner.Close();
	if (fServer.DropDatabase(kName) != B_OK ||
	    fServer.CreateDatabase(kName, "template0", PgServer::kOwnerUser) != B_OK)
		return _Fail(B_ERROR, "cannot make database snort: " + fServer.ErrorText());
	if (status_t status = _OpenAsOwner(); status != B_OK)
		return status;
	status_t status = PgData::LoadSchema(fOwner);
	if (status == B_OK)
		status = PgData::Generate(fOwner, kSeed, alerts, span);
	if (status == B_OK)
		status = PgRoles::GrantReading(fOwner);
	return status == B_OK ? B_OK : _Fail(status, fOwner.ErrorText());
}

status_t PgDemoDatabase::Grow(int64* added)
{
	if (status_t status = _OpenAsOwner(); status != B_OK)
		return status;
	// The seed must be the one Generate() used, so that the new rows carry on the same series.
	status_t status = PgData::Grow(fOwner, kSeed, "now", kCatchUpCap, added);
	return status == B_OK ? B_OK : _Fail(status, fOwner.ErrorText());
}

status_t PgDemoDatabase::_OpenAsOwner()
{
	if (fOwner.IsOpen())
		return B_OK;
	if (fOwner.Open(fServer.ConnectionString(kName, PgServer::kOwnerUser)) != B_OK)
		return _Fail(B_ERROR, "cannot connect to database snort: " + fOwner.ErrorText());
	fOwner.SetCancelCheck(fInterrupted);
	return B_OK;
}

status_t PgDemoDatabase::_Fail(status_t status, const std::string& what)
{
	fError = what;
	return status;
}
