#ifndef _LOST_SERVER_H
#define _LOST_SERVER_H

// How the alert data reports a server lost under it: a refresh's status line
// starts with the first fetch's failure and ends with the count of the
// others, and libpq or the server says that the connection went.

#include <string>

inline const std::string kFirstFetchFailed = "Top Sources failed (PGRES_FATAL_ERROR): ";
inline const std::string kOtherFetchesFailed = "; 4 more queries failed";

inline bool SaysConnectionLost(const std::string& message)
{
	return message.find("terminating connection") != std::string::npos ||
	       message.find("server closed the connection") != std::string::npos;
}

#endif  // _LOST_SERVER_H
