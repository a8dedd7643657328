#ifndef _SURFACE_H
#define _SURFACE_H

// A window's off-screen picture: a Cairo image in the display's pixel format
// (ARGB32, premultiplied). Lifetime: its window's. Thread: the window's.

#include <cairo.h>

#include <vector>

#include <DisplayBackend.h>
#include <Point.h>
#include <Rect.h>

namespace BPrivate {

class Surface
{
public:
	Surface();
	~Surface();

	Surface(const Surface&) = delete;
	Surface& operator=(const Surface&) = delete;

	// Keeps the pixels both sizes share; the rest starts transparent.
	void Resize(int32 width, int32 height);
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	cairo_surface_t* CairoSurface() const { return fSurface; }

	// Lends the picture to the display: *frame points at the pixels, valid
	// until the surface is drawn on or resized, and damage (window
	// coordinates) becomes whole-pixel rectangles, none meaning the whole
	// frame. Nothing is copied.
	void LendFrame(const std::vector<BRect>& damage, display::Frame* frame) const;
	static display::PixelRect PixelsOf(BRect rect);

	// Moves the pixels of move.source by its offset, both cut to the
	// picture; false (and nothing moved) when no pixel stays in it. The
	// move is narrowed to what it really moved.
	bool Move(display::PixelMove& move);

private:
	cairo_surface_t* fSurface;
	int32 fWidth;
	int32 fHeight;
};

}  // namespace BPrivate

#endif  // _SURFACE_H
