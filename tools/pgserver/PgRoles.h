#ifndef _PG_ROLES_H
#define _PG_ROLES_H

// The roles of a harness server besides its superuser: an owner that loads
// and grows a Snort database, and a reader, the role the dashboard connects
// as, which may read the Snort tables the program queries and nothing else.
// Neither is a superuser, so neither can run programs on the server
// (COPY ... TO PROGRAM) or read its files.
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

	// Makes both roles, or brings them back to their rights, with these
	// passwords; superuser is a superuser's connection. Only the passwords'
	// SCRAM verifiers reach the server.
	[[nodiscard]] static status_t SetUp(PgConnection& superuser, const std::string& ownerPassword,
	                                    const std::string& readerPassword);
	// In the database of connection (its owner's or a superuser's): lets the
	// reader connect and SELECT from the tables the program reads, and takes
	// from everyone else the default rights to connect and to make
	// temporary tables. Safe to repeat.
	[[nodiscard]] static status_t GrantReading(PgConnection& connection);

private:
	[[nodiscard]] static status_t _SetUpRole(PgConnection& superuser, const char* role,
	                                         const std::string& password);
};

#endif  // _PG_ROLES_H
