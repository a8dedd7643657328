/*
 * Prepares a standby's data directory from a running primary. Copy() writes the replicator's
 * password file, builds a connection string that names it, runs pg_basebackup with that string and
 * finally adds standby.signal. The string is kept for the standby's own streaming, so the password
 * file has to remain after the copy. The first step that fails ends the sequence, with its message
 * in fError.
 */
#include "PgBaseBackup.h"

#include <signal.h>

#include <chrono>

#include "PgAccount.h"
#include "PgConnection.h"
#include "PgPasswordFile.h"
#include "PgPrivateDirectory.h"
#include "PgProcess.h"
#include "PgRoles.h"

namespace {

const auto kCopyTimeout = std::chrono::minutes(5);
const char* const kPasswordFileName = "pgpass";
// How the primary lists the standby (pg_stat_replication.application_name).
const char* const kApplicationName = "vantarel_standby";

}  // namespace

status_t PgBaseBackup::Copy(PgPrivateDirectory& directory, const std::string& host, uint16 port,
                            const std::string& replicatorPassword)
{
	// This comes first because it sets fPasswordFile, which the connection string below quotes.
	if (status_t status = _WritePasswordFile(directory, port, replicatorPassword); status != B_OK)
		return status;
	fConnInfo = "host=" + host + " port=" + std::to_string(port) +
	            " user=" + PgConnection::QuotedValue(PgRoles::kReplicator) +
	            " passfile=" + PgConnection::QuotedValue(fPasswordFile) +
	            " application_name=" + kApplicationName + " connect_timeout=10";
	if (status_t status = _RunBaseBackup(); status != B_OK)
		return status;
	// An empty standby.signal is what makes the server start as a standby.
	std::string signal = fSetup.dataDirectory + "/standby.signal";
	// Written after the copy, since pg_basebackup accepts only an empty or missing data directory.
	if (status_t status = fSetup.account->WriteFile(signal, ""); status != B_OK)
		return _Fail(status, "cannot write " + signal + ": " + strerror_status(status));
	return B_OK;
}

status_t PgBaseBackup::_WritePasswordFile(PgPrivateDirectory& directory, uint16 port,
                                          const std::string& password)
{
	// The directory's own message is passed on, but every failure here is reported as
	// B_NOT_ALLOWED.
	if (directory.MakeDataDirectory(kReplicationDirectory, *fSetup.account) != B_OK)
		return _Fail(B_NOT_ALLOWED, directory.ErrorText());
	PgPasswordFile passwords;
	passwords.Add(port, PgRoles::kReplicator, password);
	fPasswordFile = directory.PathOf(kReplicationDirectory) + "/" + kPasswordFileName;
	if (status_t status = fSetup.account->WriteFile(fPasswordFile, passwords.Text());
	    status != B_OK)
		return _Fail(status, "cannot write " + fPasswordFile + ": " + strerror_status(status));
	return B_OK;
}

// With --no-password a login that lacks a usable password fails at once instead of prompting,
// which nobody could answer.
status_t PgBaseBackup::_RunBaseBackup()
{
	// A fast checkpoint starts the copy at once; the WAL written meanwhile
	// streams beside it, so the copy is consistent without an archive. The
	// standby is thrown away with its directory, so nothing is synced.
	PgProcess process({fSetup.binDirectory + "/pg_basebackup", "--pgdata", fSetup.dataDirectory,
	                   "--dbname", fConnInfo, "--wal-method=stream", "--checkpoint=fast",
	                   "--no-sync", "--no-manifest", "--no-password"});
	process.SetAccount(fSetup.account);
	process.SetOutput(fSetup.log);
	process.SetNewSession(true);
	if (status_t status = process.Start(); status != B_OK)
		return _Fail(status, "cannot start pg_basebackup");
	int code = 0;
	// If the wait fails, the tool is killed so that it does not go on writing into the data
	// directory. The result of Stop() is dropped to keep the wait's own status for the caller.
	if (status_t status = process.Wait(kCopyTimeout, &code); status != B_OK) {
		static_cast<void>(process.Stop(SIGKILL, std::chrono::seconds(5), &code));
		return _Fail(status, "pg_basebackup did not finish");
	}
	// Finishing in time is not enough: a non-zero exit status means that the copy cannot be used.
	if (code != 0)
		return _Fail(B_ERROR, "pg_basebackup failed with status " + std::to_string(code));
	return B_OK;
}

status_t PgBaseBackup::_Fail(status_t status, const std::string& what)
{
	fError = what;
	return status;
}
