/*
 * Draws a laid-out text by compositing a source through a stored alpha image of its glyphs. The
 * first Paint only notes the text and returns false, so the image is made for texts drawn at least
 * twice; on false the caller draws through Cairo. Later calls render the image on demand, and
 * again whenever the text's position within a pixel changes.
 */
#include "TextMask.h"

#include <harfbuzz/hb-ot.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <utility>

namespace BPrivate {

namespace {

// Room around the ink for antialiasing and for glyphs rounded onto pixels.
constexpr int32 kMargin = 2;

// Colour glyphs (emoji) would lose their colours in an alpha image.
bool has_colour_glyphs(PangoLayout* layout)
{
	PangoLayoutIter* iter = pango_layout_get_iter(layout);
	bool colour = false;
	do {
		PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
		if (run == NULL)
			continue;
		hb_font_t* font = pango_font_get_hb_font(run->item->analysis.font);
		hb_face_t* face = font != NULL ? hb_font_get_face(font) : NULL;
		// The test is on the font, so a run in a font with colour tables counts even if its own
		// glyphs are plain.
		colour = face != NULL && (hb_ot_color_has_layers(face) || hb_ot_color_has_png(face) ||
		                          hb_ot_color_has_svg(face));
	} while (!colour && pango_layout_iter_next_run(iter));
	pango_layout_iter_free(iter);
	return colour;
}

}  // namespace

TextMask::~TextMask()
{
	_Release();
}

TextMask::TextMask(TextMask&& other) noexcept
{
	*this = std::move(other);
}

TextMask& TextMask::operator=(TextMask&& other) noexcept
{
	if (this != &other) {
		_Release();
		fImage = std::exchange(other.fImage, nullptr);
		fMask = std::exchange(other.fMask, nullptr);
		fWidth = other.fWidth;
		fHeight = other.fHeight;
		fLeft = other.fLeft;
		fTop = other.fTop;
		fOriginX = other.fOriginX;
		fOriginY = other.fOriginY;
		fPainted = other.fPainted;
		fEmpty = other.fEmpty;
		fColour = other.fColour;
	}
	return *this;
}

void TextMask::_Release()
{
	// fMask reads the pixels that fImage owns, so it goes first.
	if (fMask != NULL)
		pixman_image_unref(fMask);
	if (fImage != NULL)
		cairo_surface_destroy(fImage);
	fMask = NULL;
	fImage = NULL;
}

bool TextMask::Paint(const TextTarget& target, PangoLayout* layout, double x, double y)
{
	if (!fPainted || fColour) {
		fPainted = true;
		return false;
	}
	double deviceX = x + target.originX;
	double deviceY = y + target.originY;
	// A device x of 13.75 splits into pixel 13 and fraction 0.75; floor turns -0.25 into pixel -1
	// and fraction 0.75 as well. Such a text moved by whole pixels reuses its image.
	double wholeX = std::floor(deviceX);
	double wholeY = std::floor(deviceY);
	double originX = deviceX - wholeX;
	double originY = deviceY - wholeY;
	if ((fImage == NULL && !fEmpty) || originX != fOriginX || originY != fOriginY) {
		if (!_Render(layout, originX, originY))
			return false;
	}
	if (fEmpty)
		return true;
	pixman_image_composite32(target.op, target.source, fMask, target.image, 0, 0, 0, 0,
	                         (int32)wholeX + fLeft, (int32)wholeY + fTop, fWidth, fHeight);
	return true;
}

bool TextMask::_Render(PangoLayout* layout, double originX, double originY)
{
	_Release();
	if (has_colour_glyphs(layout)) {
		fColour = true;
		return false;
	}
	fOriginX = originX;
	fOriginY = originY;
	PangoRectangle ink;
	pango_layout_get_pixel_extents(layout, &ink, NULL);
	// Text without ink, such as spaces, counts as painted and needs no image.
	fEmpty = ink.width <= 0 || ink.height <= 0;
	if (fEmpty)
		return true;
	fLeft = ink.x - kMargin;
	fTop = ink.y - kMargin;
	// The extra pixel takes the shift by a fraction: ink from 1, 20 wide, gives fLeft -1 and a
	// width of 25, and at fraction 0.75 it covers 2.75 to 22.75.
	fWidth = ink.width + 2 * kMargin + 1;
	fHeight = ink.height + 2 * kMargin + 1;
	fImage = cairo_image_surface_create(CAIRO_FORMAT_A8, fWidth, fHeight);
	cairo_t* context = cairo_create(fImage);
	cairo_move_to(context, originX - fLeft, originY - fTop);
	pango_cairo_show_layout(context, layout);
	cairo_destroy(context);
	cairo_surface_flush(fImage);
	fMask = pixman_image_create_bits(PIXMAN_a8, fWidth, fHeight,
	                                 (uint32_t*)cairo_image_surface_get_data(fImage),
	                                 cairo_image_surface_get_stride(fImage));
	return true;
}

}  // namespace BPrivate
