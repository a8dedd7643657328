#include <OS.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

std::atomic<thread_id> sNextThreadId{1};
thread_local thread_id sThreadId = 0;

}  // namespace

bigtime_t system_time()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

thread_id find_thread(const char* name)
{
	if (name != NULL)
		return B_NAME_NOT_FOUND;
	// Ids are handed out on first use, so they stay small and are never reused.
	if (sThreadId == 0)
		sThreadId = sNextThreadId.fetch_add(1);
	return sThreadId;
}

status_t snooze(bigtime_t microseconds)
{
	if (microseconds < 0)
		return B_BAD_VALUE;
	timespec delay;
	delay.tv_sec = microseconds / 1000000;
	delay.tv_nsec = (microseconds % 1000000) * 1000;
	while (nanosleep(&delay, &delay) != 0) {
		if (errno != EINTR)
			return B_ERROR;
	}
	return B_OK;
}
