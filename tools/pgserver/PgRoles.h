#ifndef _PG_ROLES_H
#define _PG_ROLES_H

// The roles of a harness server besides its superuser: an owner that loads
// and grows a Snort database, and a reader, the role the dashboard connects
// as, which may read the Snort tables the program queries and nothing else;
// on a server that hot standbys copy from, a replicator, which may stream
// the server's changes and do nothing else. None is a superuser, so none
// can run programs on the server (COPY ... TO PROGRAM) or read its files.
//
// Owner: none (static functions). Thread: any, each call on its own
// connection.

#include <string>

#include <SupportDefs.h>

class PgConnection;

class PgRoles
{
public:
	static constexpr const char* kOwner = "vantarel_owner";
	static constexpr const char* kReader = "vantarel_reader";
	static constexpr const char* kReplicator = "vantarel_replicator";

	// Makes both roles, or brings them back to their rights, with these
	// passwords; superuser is a superuser's connection. Only the passwords'
	// SCRAM verifiers reach the server.
	[[nodiscard]] static status_t SetUp(PgConnection& superuser, const std::string& ownerPassword,
	                                    const std::string& readerPassword);
	// Makes the replicator, or brings it back to its rights, with password.
	// Only the server's access rules keep it from logging in to a database.
	[[nodiscard]] static status_t SetUpReplicator(PgConnection& superuser,
	                                              const std::string& password);
	// In the database of connection (its owner's or a superuser's): lets the
	// reader connect and SELECT from the tables the program reads, and takes
	// from everyone else the default rights to connect and to make
	// temporary tables. Safe to repeat.
	[[nodiscard]] static status_t GrantReading(PgConnection& connection);

private:
	// replication: whether the role may stream the server's changes.
	[[nodiscard]] static status_t _SetUpRole(PgConnection& superuser, const char* role,
	                                         const std::string& password, bool replication);
};

#endif  // _PG_ROLES_H
