#ifndef _SHARED_PICTURE_H
#define _SHARED_PICTURE_H

// A window's picture in the SDL backend, shared by the threads that present
// frames and the display thread that shows them: presenting copies a frame's
// damage in at once, so the window's buffer is free again; showing takes the
// damage not yet on screen.
//
// Thread: any; each call holds the picture's lock while it runs, so a
// window thread waits at most one copy of the damage for the display thread.

#include <functional>
#include <mutex>
#include <vector>

#include "Picture.h"

namespace display {

class SharedPicture
{
public:
	// Copies the frame in. True when the display thread must be asked to
	// show it: this is the first damage since it last took some.
	bool Present(const Frame& frame);

	// Calls show with the picture and the damage presented since the last
	// call; without any, show is not called.
	void TakeDamage(const std::function<void(const Picture&, const std::vector<PixelRect>&)>& show);
	// Calls paint with the whole picture, which it shows whole, so the
	// damage waiting is taken too. Without a frame yet, paint is not called
	// and it returns false.
	bool Repaint(const std::function<void(const Picture&)>& paint);
	// True once a frame was presented.
	bool HasFrame();

private:
	std::mutex fLock;
	Picture fPicture;
	std::vector<PixelRect> fUnshown;
	bool fWaiting = false;
};

}  // namespace display

#endif  // _SHARED_PICTURE_H
