#ifndef _PICTURE_H
#define _PICTURE_H

// A window's whole picture as a backend keeps it, built up from the damage
// of the frames presented so far: what the backend repaints the window from,
// and what the headless display's tests read back.
//
// Thread: none of its own; its owner serialises the calls.

#include <vector>

#include <DisplayBackend.h>

namespace display {

struct Picture
{
	Picture() = default;
	// width x height pixels of one colour, which is its background too.
	Picture(int32 width, int32 height, uint32 argb);

	int32 width = 0;
	int32 height = 0;
	std::vector<uint32> pixels;  // rows packed at width
	uint32 background = 0xFFFFFFFF;

	// Moves the pixels the frame's moves name, then copies the frame's
	// damage (all of it when it names none), clipped to the frame, into the
	// picture; lists in *copied what was copied and, when moved is given, in
	// *moved where pixels were moved to. A frame of another size resizes the
	// picture first: what both sizes share stays, the rest starts in the
	// frame's background, and its moves are ignored (it must be whole). False,
	// and nothing changes, for a frame that cannot be read.
	bool Apply(const Frame& frame, std::vector<PixelRect>* copied,
	           std::vector<PixelRect>* moved = nullptr);

	// The picture lent as a frame, with the damage given.
	Frame AsFrame(std::vector<PixelRect> damage = {}) const;

	// 0xAARRGGBB, or 0 outside the picture.
	uint32 At(int32 x, int32 y) const;
	bool IsEmpty() const { return width == 0 || height == 0; }

	static bool IsReadable(const Frame& frame);

private:
	void _Resize(int32 newWidth, int32 newHeight, uint32 fill);
	// The move cut to what lies inside the picture on both ends; false when
	// nothing is left of it.
	bool _Move(const PixelMove& move, PixelRect* destination);
};

// The part of rect inside a width x height area; empty (0 x 0) when none.
PixelRect clip_rect(const PixelRect& rect, int32 width, int32 height);
int64 area_of(const std::vector<PixelRect>& rects);

}  // namespace display

#endif  // _PICTURE_H
