/*
 * Implements a recursive lock as an owner id and a count, both guarded by fMutex. The mutex is
 * held only while these are read or changed, not for as long as the lock is owned; waiters sleep
 * on fReleased until fOwner is negative.
 */
#include <Locker.h>

#include <chrono>

#include <Log.h>
#include <OS.h>

BLocker::BLocker() : BLocker("some BLocker") {}

// Only the pointer is kept, so the name must outlive the locker.
BLocker::BLocker(const char* name) : fName(name != NULL ? name : ""), fOwner(-1), fCount(0) {}

BLocker::BLocker(const char* name, bool) : BLocker(name) {}

BLocker::~BLocker() = default;

bool BLocker::Lock()
{
	status_t status = LockWithTimeout(B_INFINITE_TIMEOUT);
	return status == B_OK;
}

status_t BLocker::LockWithTimeout(bigtime_t timeout)
{
	thread_id self = find_thread(NULL);
	std::unique_lock<std::mutex> guard(fMutex);
	if (fOwner == self) {
		fCount++;
		return B_OK;
	}
	auto isFree = [this] { return fOwner < 0; };
	if (timeout == B_INFINITE_TIMEOUT) {
		fReleased.wait(guard, isFree);
	} else if (!fReleased.wait_for(guard, std::chrono::microseconds(timeout > 0 ? timeout : 0),
	                               isFree)) {
		return B_TIMED_OUT;
	}
	fOwner = self;
	fCount = 1;
	return B_OK;
}

void BLocker::Unlock()
{
	std::unique_lock<std::mutex> guard(fMutex);
	if (fOwner != find_thread(NULL)) {
		guard.unlock();
		log_error("BLocker \"%s\": unlocked by a thread that does not hold it", fName);
		return;
	}
	// After two Lock calls the first Unlock leaves a count of 1, and the thread stays owner.
	if (--fCount > 0)
		return;
	fOwner = -1;
	// Under the lock: the next owner may delete the object holding this
	// locker as soon as the mutex is free.
	fReleased.notify_one();
}

bool BLocker::IsLocked() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner == find_thread(NULL);
}

thread_id BLocker::LockingThread() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner;
}

int32 BLocker::CountLocks() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fCount;
}
