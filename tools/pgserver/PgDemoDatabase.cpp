/*
 * Works over two connections: a short-lived superuser one that reads the catalog, and the owner's,
 * opened at first need and kept for later calls. Generate() drops and rebuilds the database,
 * setting its comment before and after the load, and UnfinishedGeneration() parses that comment at
 * a later start. Statements on the owner's connection poll the interrupted function, and a failed
 * Generate() or Grow() leaves its reason in the error text.
 */
#include "PgDemoDatabase.h"

#include <cstring>

#include "PgData.h"
#include "PgFailureLine.h"
#include "PgRoles.h"
#include "PgServer.h"

namespace {

// The comment's words around the count while a generation runs, and after.
const char* const kGeneratingPrefix = "generating ";
const char* const kAlertsSuffix = " alerts";
// The runner accepts at most 10,000,000.
const size_t kMaxCountDigits = 9;

// The count in comment when it says that a generation is under way, else 0.
int64 GeneratingCount(const std::string& comment)
{
	size_t prefix = std::strlen(kGeneratingPrefix);
	size_t suffix = std::strlen(kAlertsSuffix);
	// The size test comes first: it leaves room for at least one digit and keeps the subtractions
	// from wrapping. "generating 50000 alerts" has 23 characters; less 11 and 7, the 5 digits
	// remain.
	if (comment.size() <= prefix + suffix || comment.rfind(kGeneratingPrefix, 0) != 0 ||
	    comment.compare(comment.size() - suffix, suffix, kAlertsSuffix) != 0)
		return 0;
	std::string digits = comment.substr(prefix, comment.size() - prefix - suffix);
	if (digits.size() > kMaxCountDigits ||
	    digits.find_first_not_of("0123456789") != std::string::npos)
		return 0;
	// Cannot throw: there are one to nine digits here, which fit an int64.
	return std::stoll(digits);
}

}  // namespace

PgDemoDatabase::PgDemoDatabase(PgServer& server, std::function<bool()> interrupted)
    : fServer(server), fInterrupted(std::move(interrupted))
{
}

bool PgDemoDatabase::HasAlerts()
{
	std::string owner;
	std::string comment;
	if (!_Describe(&owner, &comment) || owner != PgServer::kOwnerUser)
		return false;
	// A generation cut short leaves the tables without alerts.
	std::string any;
	return _OpenAsOwner() == B_OK &&
	       fOwner.QueryValue("SELECT count(*) > 0 FROM event", &any) == B_OK && any == "t";
}

int64 PgDemoDatabase::UnfinishedGeneration()
{
	std::string owner;
	std::string comment;
	if (!_Describe(&owner, &comment) || owner != PgServer::kOwnerUser)
		return 0;
	return GeneratingCount(comment);
}

bool PgDemoDatabase::_Describe(std::string* owner, std::string* comment)
{
	PgConnection admin;
	std::vector<PgConnection::Row> rows;
	if (admin.Open(fServer.ConnectionString("postgres")) != B_OK ||
	    admin.Query("SELECT pg_get_userbyid(datdba), "
	                "coalesce(shobj_description(oid, 'pg_database'), '') "
	                "FROM pg_database WHERE datname = $1",
	                &rows, {kName}) != B_OK ||
	    rows.size() != 1)
		return false;
	*owner = rows[0][0];
	*comment = rows[0][1];
	return true;
}

status_t PgDemoDatabase::Generate(int64 alerts, const std::string& span)
{
	// HasAlerts() or Grow() may have left this session open in the database, and a connected
	// session stands in the way of dropping it.
	fOwner.Close();
	if (fServer.DropDatabase(kName) != B_OK ||
	    fServer.CreateDatabase(kName, "template0", PgServer::kOwnerUser) != B_OK)
		return _Fail(B_ERROR, "cannot make database snort: " + fServer.ErrorText());
	if (status_t status = _OpenAsOwner(); status != B_OK)
		return status;
	std::string count = std::to_string(alerts);
	status_t status = _SetComment(kGeneratingPrefix + count + kAlertsSuffix);
	if (status == B_OK)
		status = PgData::LoadSchema(fOwner);
	if (status == B_OK)
		status = PgData::Generate(fOwner, kSeed, alerts, span);
	if (status == B_OK)
		status = PgRoles::GrantReading(fOwner);
	// Reached only when schema, alerts and grant all succeeded; after a failure the comment still
	// says "generating".
	if (status == B_OK)
		status = _SetComment(count + kAlertsSuffix);
	return status == B_OK ? B_OK : _Fail(status, fOwner.ErrorText());
}

status_t PgDemoDatabase::_SetComment(const std::string& comment)
{
	// COMMENT takes no bound parameters, so the server first builds the statement's text from
	// them.
	return fOwner.ExecuteComposed(
	    "SELECT format('COMMENT ON DATABASE %I IS %L', $1::TEXT, $2::TEXT)", {kName, comment});
}

status_t PgDemoDatabase::Grow(int64* added)
{
	if (status_t status = _OpenAsOwner(); status != B_OK)
		return status;
	status_t status = PgData::Grow(fOwner, kSeed, "now", kCatchUpCap, added);
	return status == B_OK ? B_OK : _Fail(status, fOwner.ErrorText());
}

status_t PgDemoDatabase::_OpenAsOwner()
{
	// Repeated Grow() calls share one session, so the generator is not loaded anew each time.
	if (fOwner.IsOpen())
		return B_OK;
	if (fOwner.Open(fServer.ConnectionString(kName, PgServer::kOwnerUser)) != B_OK)
		return _Fail(B_ERROR, "cannot connect to database snort: " + fOwner.ErrorText());
	fOwner.SetCancelCheck(fInterrupted);
	return B_OK;
}

status_t PgDemoDatabase::_Fail(status_t status, const std::string& what)
{
	// "ERROR:  a" followed by a line "HINT:  b" becomes "a (b)".
	fError = PgFailureLine::OfError(what);
	return status;
}
