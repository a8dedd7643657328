#ifndef SERVER_PROBES_H
#define SERVER_PROBES_H

// What the harness tests ask of a server from outside: whether anything
// answers on a loopback port, and whether a process is still there.

#include <libpq-fe.h>
#include <signal.h>
#include <sys/types.h>

#include <string>

#include <SupportDefs.h>

inline bool Answers(uint16 port)
{
	std::string conninfo =
	    "host=127.0.0.1 port=" + std::to_string(port) + " dbname=postgres connect_timeout=2";
	return PQping(conninfo.c_str()) == PQPING_OK;
}

inline bool ProcessExists(pid_t pid)
{
	return pid > 0 && kill(pid, 0) == 0;
}

#endif  // SERVER_PROBES_H
