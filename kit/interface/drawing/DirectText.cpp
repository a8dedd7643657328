/*
 * Lets text be composited by Pixman straight into the pixels of a Cairo image surface. SetClip
 * mirrors the canvas's clip as a Pixman region, and Target then hands out the destination, colour
 * source, operator and origin to draw with. Target returns NULL until SetClip has been given
 * limits on whole pixels. Both images are made when first needed and reused, and Cairo is told of
 * the changed pixels on destruction.
 */
#include "DirectText.h"

#include <cmath>

namespace BPrivate {

namespace {

// Pixman regions hold whole-number boxes, so an edge at 10.5 cannot be expressed in one.
bool is_whole(BRect rect)
{
	return rect.left == std::floor(rect.left) && rect.top == std::floor(rect.top) &&
	       rect.right == std::floor(rect.right) && rect.bottom == std::floor(rect.bottom);
}

// The operators the canvas gives Cairo for these modes, in Pixman's terms.
pixman_op_t pixman_op_for(drawing_mode mode)
{
	switch (mode) {
		case B_OP_ADD:
			return PIXMAN_OP_ADD;
		case B_OP_SUBTRACT:
		case B_OP_INVERT:
			return PIXMAN_OP_DIFFERENCE;
		case B_OP_MIN:
			return PIXMAN_OP_DARKEN;
		case B_OP_MAX:
			return PIXMAN_OP_LIGHTEN;
		default:
			return PIXMAN_OP_OVER;
	}
}

// Pixman's colours are premultiplied, sixteen bits a channel.
pixman_color_t premultiplied(rgb_color color, double alpha)
{
	// Multiplying by 257 spreads 8 bits over 16, so 255 becomes 65535; 128 at alpha 0.5 gives
	// 16448.
	auto channel = [alpha](uint8 value) { return (uint16_t)std::lround(value * 257 * alpha); };
	return pixman_color_t{channel(color.red), channel(color.green), channel(color.blue),
	                      (uint16_t)std::lround(65535 * alpha)};
}

bool operator==(const pixman_color_t& a, const pixman_color_t& b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

}  // namespace

DirectText::DirectText(cairo_surface_t* surface)
    : fSurface(surface),
      fPixels(NULL),
      fClipWhole(false),
      fClipChanged(false),
      fWritten(false),
      fSource(NULL),
      fSourceColor{},
      fTarget{}
{
	pixman_region32_init(&fClip);
}

DirectText::~DirectText()
{
	if (fSource != NULL)
		pixman_image_unref(fSource);
	if (fPixels != NULL)
		pixman_image_unref(fPixels);
	pixman_region32_fini(&fClip);
	// Cairo hears that its pixels changed behind its back.
	if (fWritten)
		cairo_surface_mark_dirty(fSurface);
}

void DirectText::SetClip(const std::vector<BRect>& damage, BRect visible, BPoint origin,
                         const std::vector<BRect>& clips)
{
	fClipChanged = true;
	// The origin is tested as a rectangle of a single point.
	fClipWhole = is_whole(visible) && is_whole(BRect(origin, origin));
	std::vector<pixman_box32_t> boxes;
	for (const BRect& rect : damage) {
		// A fractional rectangle is cut to whole numbers below, which does no harm because Target
		// then refuses to use the region.
		fClipWhole = fClipWhole && is_whole(rect);
		// A box's right and bottom lie outside it, hence the added 1: 10 to 19 becomes 10 to 20.
		boxes.push_back(pixman_box32_t{(int32_t)rect.left, (int32_t)rect.top,
		                               (int32_t)rect.right + 1, (int32_t)rect.bottom + 1});
	}
	pixman_region32_fini(&fClip);
	pixman_region32_init_rects(&fClip, boxes.data(), (int)boxes.size());
	// Visible is already in window coordinates, while the view's clips need the origin added.
	_Intersect(visible, BPoint(0, 0));
	for (const BRect& rect : clips) {
		fClipWhole = fClipWhole && is_whole(rect);
		_Intersect(rect, origin);
	}
}

void DirectText::_Intersect(BRect rect, BPoint offset)
{
	int32_t left = (int32_t)(rect.left + offset.x);
	int32_t top = (int32_t)(rect.top + offset.y);
	// An invalid rectangle's negative size would turn into a huge unsigned one, so the region is
	// emptied instead.
	if (!rect.IsValid()) {
		pixman_region32_clear(&fClip);
		return;
	}
	pixman_region32_intersect_rect(&fClip, &fClip, left, top, (unsigned)(rect.IntegerWidth() + 1),
	                               (unsigned)(rect.IntegerHeight() + 1));
}

const TextTarget* DirectText::Target(rgb_color color, double alpha, drawing_mode mode,
                                     BPoint origin)
{
	if (!fClipWhole)
		return NULL;
	if (fPixels == NULL) {
		// Whatever Cairo drew so far is in the pixels before Pixman adds to them.
		cairo_surface_flush(fSurface);
		// The image shares the surface's memory, so what is drawn through it lands in the window's
		// buffer.
		fPixels = pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(fSurface),
		                                   cairo_image_surface_get_height(fSurface),
		                                   (uint32_t*)cairo_image_surface_get_data(fSurface),
		                                   cairo_image_surface_get_stride(fSurface));
	}
	if (fClipChanged) {
		// The image keeps its own copy of the region, so each change must be handed over again.
		pixman_image_set_clip_region32(fPixels, &fClip);
		fClipChanged = false;
	}
	pixman_color_t wanted = premultiplied(color, alpha);
	// Runs of text in one colour and alpha share a source.
	if (fSource == NULL || !(wanted == fSourceColor)) {
		if (fSource != NULL)
			pixman_image_unref(fSource);
		fSource = pixman_image_create_solid_fill(&wanted);
		fSourceColor = wanted;
	}
	fWritten = true;
	// The target and its images stay owned here; the next call overwrites the target and may
	// release its source, so the pointer must not be kept.
	fTarget = TextTarget{fPixels, fSource, pixman_op_for(mode), origin.x, origin.y};
	return &fTarget;
}

}  // namespace BPrivate
