#ifndef _DISPLAY_WAKE_H
#define _DISPLAY_WAKE_H

// The SDL backend's display thread sleeps here, in one poll() on SDL's X
// connection and an eventfd of its own. Another thread wakes it by writing
// to the eventfd, which needs no window and no X request, so no wake-up is
// lost: not to a window destroyed meanwhile, nor to a full event queue.
//
// Thread: Wake from any thread; Sleep from the display thread only.

#include <SupportDefs.h>

namespace display {

class DisplayWake
{
public:
	DisplayWake();
	~DisplayWake();
	DisplayWake(const DisplayWake&) = delete;
	DisplayWake& operator=(const DisplayWake&) = delete;

	// B_ERROR (reported) when no eventfd could be made.
	status_t InitCheck() const { return fEvent >= 0 ? B_OK : B_ERROR; }

	// Makes the current or next Sleep return.
	void Wake();
	// Returns once connection has input or Wake was called since the last
	// return; every wake-up before this call is taken with it.
	void Sleep(int connection);

private:
	void _Take();

	int fEvent;
};

}  // namespace display

#endif  // _DISPLAY_WAKE_H
