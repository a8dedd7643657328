#ifndef PG_PID_FILE_H
#define PG_PID_FILE_H

// What a server's postmaster.pid says of it, the way pg_ctl reads it to
// know a server it started is up: the postmaster's process id, its port,
// and on its last line whether it takes connections. A ping on the port
// alone may be answered by another server that got the same port first.
//
// Thread: any; it only reads the file.

#include <sys/types.h>

#include <string>

class PgPidFile
{
public:
	// Whether the postmaster pid, listening on port, says in the data
	// directory's postmaster.pid that it takes connections ("ready", or
	// "standby" for a hot standby).
	static bool SaysReady(const std::string& dataDirectory, pid_t pid, int port);

	// The same, from the file's text.
	static bool TextSaysReady(const std::string& text, pid_t pid, int port);
};

#endif  // PG_PID_FILE_H
