/*
 * Locks a non-NULL locker on construction and releases it at most once, by Unlock or the
 * destructor.
 */
#include <Autolock.h>

BAutolock::BAutolock(BLocker* locker) : fLocker(locker), fLocked(false)
{
	if (fLocker != NULL)
		fLocked = fLocker->Lock();
}

BAutolock::BAutolock(BLocker& locker) : BAutolock(&locker) {}

BAutolock::~BAutolock()
{
	Unlock();
}

void BAutolock::Unlock()
{
	if (!fLocked)
		return;
	fLocked = false;
	fLocker->Unlock();
}
