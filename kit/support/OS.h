#ifndef _OS_H
#define _OS_H

// Time and thread helpers of the platform, over the Linux clock and threads.
// Every function here may be called from any thread.

#include <SupportDefs.h>

// A timeout that never expires.
#define B_INFINITE_TIMEOUT INT64_MAX

// Microseconds on a monotonic clock; only differences are meaningful.
bigtime_t system_time();

// With NULL: a small positive id of the calling thread, stable for its
// lifetime and never shared with another live thread of the process. Named
// look-ups are not supported and give B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);

// Sleeps for at least the given number of microseconds; B_BAD_VALUE for a
// negative time.
status_t snooze(bigtime_t microseconds);

#endif  // _OS_H
