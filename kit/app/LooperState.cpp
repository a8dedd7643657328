/*
 * Guards the lock and handler list that outlast a looper: locking succeeds only while the looper
 * lives, and handler tokens have their own mutex.
 */
#include "LooperState.h"

#include <algorithm>

namespace BPrivate {

status_t LooperState::Lock(bigtime_t timeout)
{
	status_t status = locker.LockWithTimeout(timeout);
	if (status != B_OK)
		return status;
	// Checked after the lock is gained, because the looper may have ended while this thread waited
	// for it.
	if (!alive) {
		locker.Unlock();
		return B_BAD_PORT_ID;
	}
	return B_OK;
}

void LooperState::AddHandler(int32 token)
{
	std::lock_guard<std::mutex> hold(fHandlersLock);
	fHandlers.push_back(token);
}

void LooperState::RemoveHandler(int32 token)
{
	std::lock_guard<std::mutex> hold(fHandlersLock);
	auto found = std::find(fHandlers.begin(), fHandlers.end(), token);
	if (found != fHandlers.end())
		fHandlers.erase(found);
}

bool LooperState::HasHandler(int32 token) const
{
	std::lock_guard<std::mutex> hold(fHandlersLock);
	return std::find(fHandlers.begin(), fHandlers.end(), token) != fHandlers.end();
}

}  // namespace BPrivate
