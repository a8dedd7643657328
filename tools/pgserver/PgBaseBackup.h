#ifndef _PG_BASE_BACKUP_H
#define _PG_BASE_BACKUP_H

// The files of a hot standby, before its server starts: a copy of the
// primary's cluster made by pg_basebackup, and standby.signal. The copy and
// the standby's streaming log in as the replicator with a password file of
// their own: the server's account must read it, so it lies in a directory
// of the account's beside the data directory (mode 0700, the file 0600),
// never inside the caller's files. The password reaches no command line
// and no configuration file; primary_conninfo names only the file.
//
// Everything runs as the server's account, and pg_basebackup's messages go
// to the server's log.
//
// Owner: PgServer, for one start. Thread: the owner's.

#include <string>

#include <SupportDefs.h>

class PgAccount;
class PgPrivateDirectory;

class PgBaseBackup
{
public:
	// Inside the private directory: the account's directory for the
	// replicator's password file.
	static constexpr const char* kReplicationDirectory = "replication";

	struct Setup
	{
		const PgAccount* account;
		std::string binDirectory;
		std::string dataDirectory;  // empty, the account's
		int log;                    // the server log's descriptor
	};

	explicit PgBaseBackup(Setup setup) : fSetup(std::move(setup)) {}

	// Copies the cluster of the primary on host:port into the data
	// directory and marks it as a standby's.
	[[nodiscard]] status_t Copy(PgPrivateDirectory& directory, const std::string& host, uint16 port,
	                            const std::string& replicatorPassword);
	// The standby's primary_conninfo: the primary's address, the replicator
	// and its password file. Valid after Copy().
	const std::string& PrimaryConnInfo() const { return fConnInfo; }
	const std::string& ErrorText() const { return fError; }

private:
	[[nodiscard]] status_t _WritePasswordFile(PgPrivateDirectory& directory, uint16 port,
	                                          const std::string& password);
	[[nodiscard]] status_t _RunBaseBackup();
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);

	Setup fSetup;
	std::string fPasswordFile;
	std::string fConnInfo;
	std::string fError;
};

#endif  // _PG_BASE_BACKUP_H
