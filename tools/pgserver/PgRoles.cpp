/*
 * Creates or resets a server's login roles and grants the reader its rights, all in SQL sent over
 * the caller's connection. Roles belong to the whole server but the grants to one database, so
 * SetUp must have run before GrantReading, which names the reader and is needed once in each
 * database. Role and database names that go through format() are quoted by the server with %I.
 */
#include "PgRoles.h"

#include <libpq-fe.h>

#include "PgConnection.h"

namespace {

// What the dashboard's queries read.
const char* const kReadTables = "event, signature, iphdr, tcphdr, udphdr, icmphdr";

}  // namespace

status_t PgRoles::SetUp(PgConnection& superuser, const std::string& ownerPassword,
                        const std::string& readerPassword)
{
	if (status_t status = _SetUpRole(superuser, kOwner, ownerPassword, false); status != B_OK)
		return status;
	if (status_t status = _SetUpRole(superuser, kReader, readerPassword, false); status != B_OK)
		return status;
	// A seat belt only (a session may turn it off): the rights are the wall.
	return superuser.ExecuteComposed(
	    "SELECT format('ALTER ROLE %I SET default_transaction_read_only = on', $1::TEXT)",
	    {kReader});
}

status_t PgRoles::SetUpReplicator(PgConnection& superuser, const std::string& password)
{
	return _SetUpRole(superuser, kReplicator, password, true);
}

status_t PgRoles::_SetUpRole(PgConnection& superuser, const char* role, const std::string& password,
                             bool replication)
{
	std::string count;
	status_t status =
	    superuser.QueryValue("SELECT count(*) FROM pg_roles WHERE rolname = $1", &count, {role});
	// Only a missing role is created, without any rights; the ALTER ROLE below sets them for new
	// and existing roles alike, which makes a repeated call end in the same state.
	if (status == B_OK && count == "0")
		status = superuser.ExecuteComposed("SELECT format('CREATE ROLE %I', $1::TEXT)", {role});
	if (status != B_OK)
		return status;
	char* verifier =
	    PQencryptPasswordConn(superuser.Handle(), password.c_str(), role, "scram-sha-256");
	if (verifier == nullptr)
		return B_NO_MEMORY;
	// libpq allocated the verifier, so it is copied and then released with PQfreemem.
	std::string hashed = verifier;
	PQfreemem(verifier);
	// The arguments of format() follow its placeholders, not the parameter list: %s takes $3 and
	// %L takes $2. %s does not quote, which suits a keyword chosen from two literals here.
	return superuser.ExecuteComposed(
	    "SELECT format('ALTER ROLE %I WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
	    "%s NOBYPASSRLS PASSWORD %L', $1::TEXT, $3::TEXT, $2::TEXT)",
	    {role, hashed, replication ? "REPLICATION" : "NOREPLICATION"});
}

status_t PgRoles::GrantReading(PgConnection& connection)
{
	// The tables must already exist, since GRANT fails on a missing one.
	status_t status = connection.Execute(
	    "REVOKE CREATE ON SCHEMA public FROM PUBLIC; "
	    "GRANT USAGE ON SCHEMA public TO " +
	    std::string(kReader) +
	    "; "
	    "GRANT SELECT ON " +
	    kReadTables + " TO " + kReader);
	if (status != B_OK)
		return status;
	// The database's name is not ours to choose, so the server quotes it.
	return connection.ExecuteComposed(
	    "SELECT format('REVOKE ALL ON DATABASE %1$I FROM PUBLIC; "
	    "GRANT CONNECT ON DATABASE %1$I TO %2$I', current_database(), $1::TEXT)",
	    {kReader});
}
