#ifndef _PG_DEMO_DIRECTORY_H
#define _PG_DEMO_DIRECTORY_H

// Where a demo's kept cluster lives, claimed for one run. Run as root, a
// directory that the server's account cannot reach, or that lies where
// another user could change it, gives way to a system-wide one
// (kFallbackDirectory, or VANTAREL_DEMO_FALLBACK_DIR). The directory
// actually used is then locked, so two runs never share a cluster whatever
// their HOME, and a reset removes the cluster only under the lock and only
// when no server runs in it.
//
// Owner: PgDemo; the lock lasts as long as the object. Thread: the owner's.

#include <sys/types.h>

#include <string>

#include <SupportDefs.h>

#include "PgPrivateDirectory.h"

class PgDemoDirectory
{
public:
	static constexpr const char* kFallbackDirectory = "/var/cache/vantarel-demo/pgdata";

	explicit PgDemoDirectory(std::string requested);
	~PgDemoDirectory();
	PgDemoDirectory(const PgDemoDirectory&) = delete;
	PgDemoDirectory& operator=(const PgDemoDirectory&) = delete;

	// Chooses the directory, locks it and, with reset, removes its cluster.
	// B_BUSY when another run holds it; ErrorText() says why it failed.
	[[nodiscard]] status_t Claim(bool reset);
	// The data directory actually used.
	const std::string& Path() const { return fPath; }
	// Set when the directory is not the one asked for, to tell the user.
	const std::string& Notice() const { return fNotice; }
	const std::string& ErrorText() const { return fError; }

	// The server log beside the cluster, once claimed.
	std::string LogPath() const;
	// Where the log ends now (0 when it cannot be read), and what was added
	// after that (its newest kLogExcerptBytes): what the server and initdb
	// said during one step.
	off_t LogEnd();
	std::string LogSince(off_t end);

private:
	static constexpr off_t kLogExcerptBytes = 64 * 1024;

	// The log opened for reading, or -1.
	int _OpenLog();
	[[nodiscard]] status_t _Choose();
	[[nodiscard]] status_t _Lock();
	[[nodiscard]] status_t _Reset();
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);

	std::string fPath;
	PgPrivateDirectory fPrivate;
	int fLock = -1;
	std::string fNotice;
	std::string fError;
};

#endif  // _PG_DEMO_DIRECTORY_H
