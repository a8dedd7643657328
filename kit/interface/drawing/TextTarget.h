#ifndef _TEXT_TARGET_H
#define _TEXT_TARGET_H

// Where a cached text is composited without Cairo: the window's pixels as a
// Pixman image, clipped to what the view may touch now, the colour and the
// operator. Cairo serialises glyph drawing across the whole process and
// hands every composite a clip from a pool all threads share; painting a
// text's coverage image through Pixman directly takes neither, so windows
// draw their cached text truly at the same time. The canvas makes one for
// the drawing calls it can give one (whole-pixel clips, a solid colour).
//
// Lifetime: one DrawString. Thread: the window's.

#include <pixman.h>

namespace BPrivate {

struct TextTarget
{
	pixman_image_t* image;
	pixman_image_t* source;
	pixman_op_t op;
	// Where the canvas's user space 0, 0 lies in the image.
	double originX;
	double originY;
};

}  // namespace BPrivate

#endif  // _TEXT_TARGET_H
