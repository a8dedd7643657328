#ifndef _PG_SCRATCH_H
#define _PG_SCRATCH_H

// A fresh directory for one throw-away cluster: <base>/vantarel-pg.XXXXXX,
// the cluster's private directory (see PgPrivateDirectory), holding an
// "owner" file that names the process that made it. A directory
// whose owner is gone is stale; RemoveStale() stops any server still running
// in it and removes it, so even a harness killed together with its guard
// leaves nothing behind for long.
//
// Owner: PgServer. Thread: the owner's.

#include <string>

#include <SupportDefs.h>

class PgAccount;

class PgScratch
{
public:
	static constexpr const char* kPrefix = "vantarel-pg.";

	// VANTAREL_PG_TMPDIR, else TMPDIR, else /tmp.
	static std::string DefaultBase();
	// Removes the stale scratch directories directly below base.
	static void RemoveStale(const std::string& base);

	// The directory gets mode 0700, or 0711 when the account switches, so
	// that the server can pass through it to its data directory.
	[[nodiscard]] status_t Create(const std::string& base, const PgAccount& account);
	[[nodiscard]] status_t Remove();
	const std::string& Path() const { return fPath; }

private:
	static bool _IsStale(const std::string& directory);
	static void _StopServerIn(const std::string& dataDirectory);

	std::string fPath;
};

#endif  // _PG_SCRATCH_H
