#ifndef _DIRECT_TEXT_H
#define _DIRECT_TEXT_H

// The Pixman side of a canvas, for cached text composited without Cairo
// (TextTarget.h says why): the window's pixels, the canvas's clip as a region
// of whole pixels, and the solid colour last asked for.
//
// Lifetime: its canvas's (one redraw). Thread: the window's.

#include <cairo.h>
#include <pixman.h>

#include <vector>

#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>

#include "TextTarget.h"

namespace BPrivate {

class DirectText
{
public:
	explicit DirectText(cairo_surface_t* surface);
	~DirectText();

	DirectText(const DirectText&) = delete;
	DirectText& operator=(const DirectText&) = delete;

	// The clip the canvas has given Cairo, in window pixels: the damage,
	// within visible, within each of clips (view coordinates from origin).
	void SetClip(const std::vector<BRect>& damage, BRect visible, BPoint origin,
	             const std::vector<BRect>& clips);
	// A target for text in color (alpha 0..1) under mode, or NULL when the
	// clip has edges inside pixels, which only Cairo draws rightly.
	const TextTarget* Target(rgb_color color, double alpha, drawing_mode mode, BPoint origin);

private:
	void _Intersect(BRect rect, BPoint offset);

	cairo_surface_t* fSurface;
	pixman_image_t* fPixels;
	pixman_region32_t fClip;
	bool fClipWhole;
	bool fClipChanged;
	bool fWritten;
	pixman_image_t* fSource;
	pixman_color_t fSourceColor;
	TextTarget fTarget;
};

}  // namespace BPrivate

#endif  // _DIRECT_TEXT_H
