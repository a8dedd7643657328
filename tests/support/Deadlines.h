#ifndef _DEADLINES_H
#define _DEADLINES_H

// How long a test waits, at the most, for what another thread or process
// should do. A wait ends as soon as what it waits for holds, so these only
// bound a fault: generous, and twice as long in the sanitized builds, which
// run several times slower.

#include <chrono>

#include <SupportDefs.h>

#ifdef VANTAREL_SANITIZED
constexpr bigtime_t kSanitizerFactor = 2;
#else
constexpr bigtime_t kSanitizerFactor = 1;
#endif

// Another thread of the test's own process: a window's, a looper's, the
// display's.
constexpr bigtime_t kThreadDeadline = 10 * 1000 * 1000 * kSanitizerFactor;
// Another process: a child, the X server, the program, PostgreSQL.
constexpr bigtime_t kProcessDeadline = 30 * 1000 * 1000 * kSanitizerFactor;
// A process with much to do: an install, the program's first refresh of a
// large database.
constexpr bigtime_t kLongDeadline = 120 * 1000 * 1000 * kSanitizerFactor;

// A deadline for the calls that take their time as std::chrono's.
constexpr std::chrono::milliseconds InMilliseconds(bigtime_t deadline)
{
	return std::chrono::milliseconds(deadline / 1000);
}

#endif  // _DEADLINES_H
