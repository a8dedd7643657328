#ifndef _AUTOLOCK_H
#define _AUTOLOCK_H

// Holds a BLocker or a BLooper's lock for the lifetime of a scope. The object
// must outlive the BAutolock; use it in one thread only.

#include <Locker.h>

class BLooper;

class BAutolock
{
public:
	explicit BAutolock(BLocker* locker);
	explicit BAutolock(BLocker& locker);
	// Locks the looper (BLooper::Lock). A NULL looper gives an unlocked object.
	// Defined in the app kit, which the caller links when it has loopers.
	explicit BAutolock(BLooper* looper);
	~BAutolock();

	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	// True when the lock was taken and is still held through this object.
	bool IsLocked() const { return fLocked; }
	// Releases the lock before the end of the scope.
	void Unlock();

private:
	BLocker* fLocker;
	bool fLocked;
};

#endif  // _AUTOLOCK_H
