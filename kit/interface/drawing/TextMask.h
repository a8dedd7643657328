#ifndef _TEXT_MASK_H
#define _TEXT_MASK_H

// A laid-out text rendered once as coverage (an 8-bit alpha image), so that a
// redraw composites one image with Pixman instead of Cairo compositing glyph
// by glyph: Cairo does that under one lock for the whole process, which
// would make windows draw their text one at a time (see TextTarget.h).
//
// The pixels are those Cairo draws itself: the image is rendered for the
// text's sub-pixel origin (Cairo puts each glyph on whole pixels from there),
// and rendered again when the text is drawn at another one. A text's first
// paint is left to Cairo, so text drawn only once costs no image.
//
// Lifetime: its layout cache entry's; owns its image. Thread: its engine's.

#include <cairo.h>
#include <pango/pango.h>
#include <pixman.h>

#include <SupportDefs.h>

#include "TextTarget.h"

namespace BPrivate {

class TextMask
{
public:
	TextMask() = default;
	~TextMask();
	TextMask(TextMask&& other) noexcept;
	TextMask& operator=(TextMask&& other) noexcept;
	TextMask(const TextMask&) = delete;
	TextMask& operator=(const TextMask&) = delete;

	// Paints the layout's text with its top-left at x, y (the target's user
	// space) in the target's colour. False when the caller should draw the
	// layout itself: on the first paint, and for colour glyphs, which an
	// alpha image would lose.
	bool Paint(const TextTarget& target, PangoLayout* layout, double x, double y);

private:
	bool _Render(PangoLayout* layout, double originX, double originY);
	void _Release();

	cairo_surface_t* fImage = NULL;
	// The same pixels as Pixman sees them.
	pixman_image_t* fMask = NULL;
	int32 fWidth = 0;
	int32 fHeight = 0;
	// Where the image's top-left pixel lies from the text's whole-pixel
	// origin, and the sub-pixel origin it was rendered for.
	int32 fLeft = 0;
	int32 fTop = 0;
	double fOriginX = -1;
	double fOriginY = -1;
	bool fPainted = false;
	bool fEmpty = false;
	bool fColour = false;
};

}  // namespace BPrivate

#endif  // _TEXT_MASK_H
