#ifndef _PG_ACCOUNT_H
#define _PG_ACCOUNT_H

// The account the harness's PostgreSQL runs as. PostgreSQL refuses to run as
// root, so a root caller runs it as the system user kPgAccountName, which
// Resolve() creates when it is missing; anyone else runs it as themselves.
//
// Owner: the caller; a plain value, safe to copy. Thread: any.

#include <sys/types.h>

#include <string>

#include <SupportDefs.h>

class PgAccount
{
public:
	static constexpr const char* kPgAccountName = "vantarel-pg";

	[[nodiscard]] status_t Resolve();

	// True when the server's processes must change user before they start.
	bool Switches() const { return fSwitches; }
	uid_t Uid() const { return fUid; }
	gid_t Gid() const { return fGid; }
	const std::string& Name() const { return fName; }

	// Becomes this account. Called in a forked child, so it uses only
	// async-signal-safe calls; returns 0 on success.
	int DropPrivileges() const;
	// Hands path to this account (a no-op when nothing switches).
	[[nodiscard]] status_t Adopt(const std::string& path) const;
	// Whether this account can enter the directory path.
	bool CanEnter(const std::string& path) const;

private:
	[[nodiscard]] status_t _Lookup(const char* name);
	[[nodiscard]] status_t _CreateSystemUser() const;

	bool fSwitches = false;
	uid_t fUid = 0;
	gid_t fGid = 0;
	std::string fName;
};

#endif  // _PG_ACCOUNT_H
