#ifndef _FAILED_FETCH_H
#define _FAILED_FETCH_H

// What a fetch the server refuses reports, in order, in a recorder's words:
// its status text, the failure and the server's message on standard error,
// the result's status on the status line and in the trace. A refresh then
// goes on with the next fetch.

#include <string>
#include <vector>

// kind names the fetch ("Top Sources"); serverMessage is the server's
// message as standard error shows it.
inline std::vector<std::string> FailedFetch(const std::string& kind,
                                            const std::string& serverMessage)
{
	return {"status: Compiling SQL for " + kind, "err: SELECT command failed\n",
	        "err: " + serverMessage, "status: PGRES_FATAL_ERROR",
	        "out: The message was PGRES_FATAL_ERROR ok\n"};
}

#endif  // _FAILED_FETCH_H
