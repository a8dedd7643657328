#ifndef _LOCKER_H
#define _LOCKER_H

// A lock that the holding thread may take again: each Lock() needs one
// Unlock() from the same thread. Any thread may use the object; the owner of
// the BLocker keeps it alive until no thread holds or waits for it.

#include <condition_variable>
#include <mutex>

#include <SupportDefs.h>

class BLocker
{
public:
	BLocker();
	explicit BLocker(const char* name);
	// The platform's semaphore-style flag has no meaning here and is ignored.
	BLocker(const char* name, bool benaphoreStyle);
	~BLocker();

	BLocker(const BLocker&) = delete;
	BLocker& operator=(const BLocker&) = delete;

	// Blocks until the calling thread holds the lock. Always true.
	bool Lock();
	// B_OK once held, B_TIMED_OUT when the timeout (microseconds, relative)
	// passes first. A timeout of 0 only tries.
	[[nodiscard]] status_t LockWithTimeout(bigtime_t timeout);
	// Releases one level. Unlocking a lock the caller does not hold is a bug
	// and is reported on standard error without changing the lock.
	void Unlock();

	const char* Name() const { return fName; }
	// True when the calling thread holds the lock.
	bool IsLocked() const;
	// The holder's thread id, or -1 when the lock is free.
	thread_id LockingThread() const;
	// How many times the holder has taken the lock; 0 when free.
	int32 CountLocks() const;

private:
	const char* fName;
	mutable std::mutex fMutex;
	std::condition_variable fReleased;
	thread_id fOwner;
	int32 fCount;
};

#endif  // _LOCKER_H
