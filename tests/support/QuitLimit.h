#ifndef _QUIT_LIMIT_H
#define _QUIT_LIMIT_H

// How long an end-to-end test lets the program take to end after its main
// window's close box, counted from the close. The program's own rule is a
// second: its windows' threads get that long to finish, and one still busy
// after it is named on standard error and left behind. What comes after,
// the process's exit, takes a few milliseconds in a plain build; sanitized
// builds run several times slower and check for leaks at exit.

#include <SupportDefs.h>

constexpr bigtime_t kShutdownBound = 1000 * 1000;
#ifdef VANTAREL_SANITIZED
constexpr bigtime_t kExitSlack = 4 * 1000 * 1000;
#else
constexpr bigtime_t kExitSlack = 0;
#endif
constexpr bigtime_t kQuitLimit = kShutdownBound + kExitSlack;

// What the program writes about a window it had to leave behind.
constexpr char kLeftBusy[] = "is still busy in a handler";

#endif  // _QUIT_LIMIT_H
