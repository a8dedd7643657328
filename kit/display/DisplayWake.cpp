/*
 * Wake adds to an eventfd counter, Sleep polls that counter beside the caller's descriptor, and
 * _Take empties it before Sleep returns.
 */
#include "DisplayWake.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <Log.h>

namespace display {

DisplayWake::DisplayWake() : fEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
	if (fEvent < 0)
		log_error("display: cannot make the display thread's wake-up: %s", strerror(errno));
}

DisplayWake::~DisplayWake()
{
	if (fEvent >= 0)
		close(fEvent);
}

void DisplayWake::Wake()
{
	const uint64_t one = 1;
	// Only a counter at its limit refuses the write, and that one is
	// readable already.
	while (write(fEvent, &one, sizeof one) < 0 && errno == EINTR) {
	}
}

void DisplayWake::Sleep(int connection)
{
	pollfd watched[] = {{fEvent, POLLIN, 0}, {connection, POLLIN, 0}};
	int ready;
	// A negative connection leaves only the eventfd watched; a signal restarts the wait, which has
	// no timeout.
	while ((ready = poll(watched, connection >= 0 ? 2 : 1, -1)) < 0 && errno == EINTR) {
	}
	if (ready < 0)
		log_error("display: cannot wait for events: %s", strerror(errno));
	else if ((watched[0].revents & POLLIN) != 0)
		_Take();
}

void DisplayWake::_Take()
{
	uint64_t count = 0;
	// One read resets the whole counter: after three Wakes it yields 3, and the next poll blocks
	// again.
	while (read(fEvent, &count, sizeof count) < 0 && errno == EINTR) {
	}
}

}  // namespace display
