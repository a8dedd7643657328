#ifndef _PG_GUARD_H
#define _PG_GUARD_H

// A watchman process that outlives a crash of the harness's owner. It holds
// one end of a socket pair; when the owner goes away without calling
// Release() (a crash, SIGKILL, an abort in a failing test), the socket closes
// and the guard stops the server it was told about and, for a scratch
// cluster, removes its directory. It ignores the terminal's signals, so a
// Ctrl+C that ends the owner still leaves the cleanup done.
//
// Owner: PgServer. Thread: the owner's.

#include <optional>
#include <string>

#include <SupportDefs.h>

#include "PgProcess.h"

class PgGuard
{
public:
	PgGuard();
	~PgGuard();
	PgGuard(const PgGuard&) = delete;
	PgGuard& operator=(const PgGuard&) = delete;

	// removeDirectory: whether to remove directory once the server is down.
	[[nodiscard]] status_t Start(const std::string& directory, bool removeDirectory);
	// Tells the guard which process is the server: a child of the caller's
	// that has not been reaped.
	[[nodiscard]] status_t Watch(pid_t server);
	// The owner has cleaned up itself; the guard ends without doing anything.
	void Release();

private:
	[[nodiscard]] status_t _Send(const std::string& line);

	std::optional<PgProcess> fProcess;
	int fSocket = -1;
	std::string fDirectory;
};

#endif  // _PG_GUARD_H
