#ifndef _PG_CLUSTER_H
#define _PG_CLUSTER_H

// The files of one cluster, before its server starts: made by initdb with
// a superuser password when missing, given a new superuser password when it
// has none we know, and told at every start to let in only those who give a
// password on the loopback address. initdb and single-user runs go to the
// server's log; everything runs as the server's account, and nothing is
// written in the data directory with more rights than that account has.
//
// Owner: PgServer, for one start. Thread: the owner's.

#include <sys/types.h>

#include <string>
#include <vector>

#include <SupportDefs.h>

class PgAccount;
class PgPrivateDirectory;

class PgCluster
{
public:
	struct Setup
	{
		const PgAccount* account;
		std::string binDirectory;
		std::string dataDirectory;
		int log;       // the server log's descriptor
		bool scratch;  // thrown away afterwards: nothing needs to reach the disk
		// The access rules let the replicator stream from the server (and
		// log in to no database).
		bool acceptStandbys = false;
	};

	explicit PgCluster(Setup setup) : fSetup(std::move(setup)) {}

	// The server process running in dataDirectory, or 0 when none does.
	// Only a process that sits in the directory counts, so a pid left in a
	// stale postmaster.pid and reused since is not mistaken for one.
	static pid_t RunningServer(const std::string& dataDirectory);

	// Makes the cluster if it is missing; finds the superuser's password in
	// the password file passwordFile of directory, or sets a new one.
	[[nodiscard]] status_t Prepare(PgPrivateDirectory& directory, const std::string& passwordFile,
	                               const char* superUser, std::string* password);
	[[nodiscard]] status_t WriteAccessRules();
	const std::string& ErrorText() const { return fError; }

private:
	[[nodiscard]] status_t _Init(const char* superUser, const std::string& password);
	[[nodiscard]] status_t _ResetPassword(const char* superUser, const std::string& password);
	[[nodiscard]] status_t _RunAsAccount(std::vector<std::string> arguments,
	                                     const std::string& input);
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);

	Setup fSetup;
	std::string fError;
};

#endif  // _PG_CLUSTER_H
