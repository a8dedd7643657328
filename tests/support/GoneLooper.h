#ifndef GONE_LOOPER_H
#define GONE_LOOPER_H

// Locking a looper that may be gone, as the platform allows. UBSan's check of
// an object's type at a member call reads the object itself, so it stays off
// in these two calls: what they show under AddressSanitizer is that Lock()
// reads nothing of a looper that is gone.

#include <Looper.h>

__attribute__((no_sanitize("vptr"))) inline bool lock_gone(BLooper* looper)
{
	return looper->Lock();
}

__attribute__((no_sanitize("vptr"))) inline status_t lock_gone(BLooper* looper, bigtime_t timeout)
{
	return looper->LockWithTimeout(timeout);
}

#endif  // GONE_LOOPER_H
