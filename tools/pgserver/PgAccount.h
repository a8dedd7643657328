#ifndef _PG_ACCOUNT_H
#define _PG_ACCOUNT_H

// The account the harness's PostgreSQL runs as. PostgreSQL refuses to run as
// root, so a root caller runs it as a system user (kPgAccountName unless
// told otherwise), which Resolve() creates when it is missing; anyone else
// runs it as themselves.
//
// Owner: the caller; a plain value, safe to copy. Thread: any.

#include <sys/types.h>

#include <string>

#include <SupportDefs.h>

class PgAccount
{
public:
	static constexpr const char* kPgAccountName = "vantarel-pg";
	// Serialises the creation of system users between processes; root's own.
	static constexpr const char* kCreationLock = "/run/vantarel-pg-account.lock";

	// systemName: the system user a root caller switches to.
	explicit PgAccount(std::string systemName = kPgAccountName);

	// Finds the account, creating the system user when root needs it. On
	// success the account is complete: its name, its uid and its group all
	// resolve, so a process that switches to it can look itself up.
	[[nodiscard]] status_t Resolve();

	// True when the server's processes must change user before they start.
	bool Switches() const { return fSwitches; }
	uid_t Uid() const { return fUid; }
	gid_t Gid() const { return fGid; }
	const std::string& Name() const { return fName; }

	// Becomes this account. Called in a forked child, so it uses only
	// async-signal-safe calls; returns 0 on success.
	int DropPrivileges() const;
	// Whether this account can enter the directory path.
	bool CanEnter(const std::string& path) const;
	// Replaces the contents of the file path as this account, never through
	// a symlink: a file inside the account's own directories is written
	// with no more rights than the account has.
	[[nodiscard]] status_t WriteFile(const std::string& path, const std::string& contents) const;

private:
	[[nodiscard]] status_t _ResolveSystemUser();
	[[nodiscard]] status_t _LookUp(const std::string& name);
	[[nodiscard]] status_t _AwaitVisible();
	[[nodiscard]] status_t _CreateSystemUser() const;

	std::string fSystemName;
	bool fSwitches = false;
	uid_t fUid = 0;
	gid_t fGid = 0;
	std::string fName;
};

#endif  // _PG_ACCOUNT_H
