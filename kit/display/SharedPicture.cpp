/*
 * Merges presented frames into one picture under a lock and keeps a list of the rectangles the
 * screen still lacks. Present adds to that list and tells its caller whether to wake the display
 * thread; TakeDamage and Repaint empty it. Their callbacks run with the non-recursive lock held,
 * so they must not call back into the same object.
 */
#include "SharedPicture.h"

#include <algorithm>

namespace display {

namespace {

// Past this many rectangles waiting, one box around them is shown instead:
// a display thread that fell behind catches up in one copy.
constexpr size_t kMaxUnshownRects = 32;

PixelRect bounding_box(const std::vector<PixelRect>& rects)
{
	// Needs at least one rectangle. For example, 0, 0, 10, 10 and 20, 5, 10, 10 give 0, 0, 30, 15.
	int32 left = rects.front().x, top = rects.front().y;
	int32 right = left + rects.front().width, bottom = top + rects.front().height;
	for (const PixelRect& rect : rects) {
		left = std::min(left, rect.x);
		top = std::min(top, rect.y);
		right = std::max(right, rect.x + rect.width);
		bottom = std::max(bottom, rect.y + rect.height);
	}
	return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

bool SharedPicture::Present(const Frame& frame)
{
	std::vector<PixelRect> copied;
	std::vector<PixelRect> moved;
	std::lock_guard<std::mutex> lock(fLock);
	if (!fPicture.Apply(frame, &copied, &moved) || (copied.empty() && moved.empty()))
		return false;
	// Moved pixels are new on the screen too.
	fUnshown.insert(fUnshown.end(), moved.begin(), moved.end());
	fUnshown.insert(fUnshown.end(), copied.begin(), copied.end());
	if (fUnshown.size() > kMaxUnshownRects)
		fUnshown.assign(1, bounding_box(fUnshown));
	bool wake = !fWaiting;
	fWaiting = true;
	return wake;
}

void SharedPicture::TakeDamage(
    const std::function<void(const Picture&, const std::vector<PixelRect>&)>& show)
{
	std::lock_guard<std::mutex> lock(fLock);
	// Reset under the lock that guards the list, so the next damage presented asks for a new call.
	fWaiting = false;
	if (fUnshown.empty())
		return;
	show(fPicture, fUnshown);
	fUnshown.clear();
}

bool SharedPicture::Repaint(const std::function<void(const Picture&)>& paint)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fPicture.IsEmpty())
		return false;
	paint(fPicture);
	fUnshown.clear();
	// A TakeDamage already asked for then finds an empty list and shows nothing.
	fWaiting = false;
	return true;
}

bool SharedPicture::HasFrame()
{
	std::lock_guard<std::mutex> lock(fLock);
	return !fPicture.IsEmpty();
}

}  // namespace display
