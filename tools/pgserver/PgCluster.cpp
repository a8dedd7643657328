/*
 * Brings a data directory to the point where a server can start on it with a known superuser
 * password. Prepare() reuses the stored password when there is one; otherwise it makes a new one
 * and either creates the cluster or resets the role offline. WriteAccessRules() then replaces
 * pg_hba.conf, and needs the data directory to exist. The PostgreSQL tools run through
 * _RunAsAccount(), which feeds them their secret on standard input and sends their output to the
 * log.
 */
#include "PgCluster.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "PgAccount.h"
#include "PgPasswordFile.h"
#include "PgPrivateDirectory.h"
#include "PgProcess.h"
#include "PgRoles.h"

namespace {

const auto kToolTimeout = std::chrono::minutes(5);

// WriteAccessRules() searches this text for "host all all" to place the replicator's lines; if
// that wording changes, the search fails and the insert throws.
const char* const kAccessRules =
    "# Written by the Vantarel harness at each start: a password on the loopback\n"
    "# address, nothing else.\n"
    "host all all 127.0.0.1/32 scram-sha-256\n";

// The first matching line counts, so the replicator's own lines come first:
// it may stream the server's changes but log in to no database.
std::string ReplicationRules()
{
	// In pg_hba.conf the database "all" does not cover replication connections, hence the separate
	// first line. Without the reject line, the general rule after it would let the replicator into
	// ordinary databases.
	std::string role = PgRoles::kReplicator;
	return "host replication " + role + " 127.0.0.1/32 scram-sha-256\n" + "host all " + role +
	       " 127.0.0.1/32 reject\n";
}

}  // namespace

// Returns the server's process id, or 0 if none is found. The pid file alone proves nothing, as it
// survives a crash and its number may since belong to another process. A PostgreSQL server works
// inside its data directory, so the process's current directory is compared as well.
pid_t PgCluster::RunningServer(const std::string& dataDirectory)
{
	std::ifstream file(dataDirectory + "/postmaster.pid");
	std::string pid;
	std::getline(file, pid);
	// At most nine digits, so the number fits pid_t and stol cannot overflow. The check also keeps
	// anything but digits out of the /proc path.
	if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
		return 0;
	std::error_code error;
	std::filesystem::path cwd = std::filesystem::read_symlink("/proc/" + pid + "/cwd", error);
	// Compares the directories themselves, not their spelling, so a path through a symlink still
	// matches.
	if (error || !std::filesystem::equivalent(cwd, dataDirectory, error))
		return 0;
	return static_cast<pid_t>(std::stol(pid));
}

status_t PgCluster::Prepare(PgPrivateDirectory& directory, const std::string& passwordFile,
                            const char* superUser, std::string* password)
{
	// initdb writes PG_VERSION, so its presence tells a cluster from an empty directory.
	bool exists = std::filesystem::exists(fSetup.dataDirectory + "/PG_VERSION");
	if (exists) {
		std::string passwords;
		status_t status = directory.ReadFile(passwordFile, &passwords);
		// Only a missing file leads on to a reset. Any other read error stops here, so that a
		// password which may still be valid is not replaced.
		if (status != B_OK && status != B_ENTRY_NOT_FOUND)
			return _Fail(status, directory.ErrorText());
		if (status == B_OK && PgPasswordFile::Find(passwords, superUser, password))
			return B_OK;
	}
	// The new password is only handed back in *password; storing it in the password file is left
	// to the caller.
	if (PgPasswordFile::NewPassword(password) != B_OK)
		return _Fail(B_ERROR, "no random numbers for a password");
	// A cluster made before there were passwords, or whose file was lost,
	// gets a new one while it is offline.
	return exists ? _ResetPassword(superUser, *password) : _Init(superUser, *password);
}

status_t PgCluster::_Init(const char* superUser, const std::string& password)
{
	std::vector<std::string> arguments = {fSetup.binDirectory + "/initdb",
	                                      "-D",
	                                      fSetup.dataDirectory,
	                                      "-U",
	                                      superUser,
	                                      "--pwfile=/dev/stdin",
	                                      "-A",
	                                      "scram-sha-256",
	                                      "-E",
	                                      "UTF8",
	                                      "--locale=C",
	                                      "--no-instructions"};
	if (fSetup.scratch)
		arguments.push_back("--no-sync");
	// initdb reads the password as the first line of its standard input, which keeps it off the
	// command line, where other users could see it.
	if (_RunAsAccount(arguments, password + "\n") != B_OK)
		return _Fail(B_ERROR, "initdb failed");
	return B_OK;
}

status_t PgCluster::_ResetPassword(const char* superUser, const std::string& password)
{
	// Single-user mode listens nowhere. The password is hexadecimal, so the
	// literal needs no escaping.
	std::string statement =
	    "ALTER ROLE " + std::string(superUser) + " PASSWORD '" + password + "'\n";
	// No server may be running on the directory, as single-user mode needs it to itself. The
	// statement arrives on standard input, where a newline ends it, and the end of input ends the
	// session. Roles belong to the whole cluster, so the database named last does not matter.
	if (_RunAsAccount({fSetup.binDirectory + "/postgres", "--single", "-D", fSetup.dataDirectory,
	                   "-c", "listen_addresses=", "-c", "unix_socket_directories=", "postgres"},
	                  statement) != B_OK)
		return _Fail(B_ERROR,
		             "cannot give the superuser of " + fSetup.dataDirectory + " a password");
	return B_OK;
}

status_t PgCluster::WriteAccessRules()
{
	std::string path = fSetup.dataDirectory + "/pg_hba.conf";
	std::string rules = kAccessRules;
	// The lines go directly before the general rule, giving the order replication, reject,
	// everyone else.
	if (fSetup.acceptStandbys)
		rules.insert(rules.find("host all all"), ReplicationRules());
	if (status_t status = fSetup.account->WriteFile(path, rules); status != B_OK) {
		return _Fail(status,
		             "cannot write " + path +
		                 (status == B_LINK_LIMIT ? ": it is a symlink, which is refused"
		                                         : std::string(": ") + strerror_status(status)));
	}
	return B_OK;
}

status_t PgCluster::_RunAsAccount(std::vector<std::string> arguments, const std::string& input)
{
	PgProcess process(std::move(arguments));
	process.SetAccount(fSetup.account);
	process.SetOutput(fSetup.log);
	process.SetInputText(input);
	if (status_t status = process.Start(); status != B_OK)
		return status;
	int code = 0;
	// A tool that outlasts the five minutes is killed, and the caller gets the wait's status, not
	// that of the kill.
	if (status_t status = process.Wait(kToolTimeout, &code); status != B_OK) {
		static_cast<void>(process.Stop(SIGKILL, std::chrono::seconds(5), &code));
		return status;
	}
	// The exit status itself is not passed on; the tool's messages in the log tell more.
	return code == 0 ? B_OK : B_ERROR;
}

status_t PgCluster::_Fail(status_t status, const std::string& what)
{
	fError = what;
	return status;
}
