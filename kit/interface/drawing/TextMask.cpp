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
		colour = face != NULL && (hb_ot_color_has_layers(face) || hb_ot_color_has_png(face) ||
		                          hb_ot_color_has_svg(face));
	} while (!colour && pango_layout_iter_next_run(iter));
	pango_layout_iter_free(iter);
	return colour;
}

bool only_moves(const cairo_matrix_t& matrix)
{
	return matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0;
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
		fPattern = std::exchange(other.fPattern, nullptr);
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
	if (fPattern != NULL)
		cairo_pattern_destroy(fPattern);
	if (fImage != NULL)
		cairo_surface_destroy(fImage);
	fPattern = NULL;
	fImage = NULL;
}

bool TextMask::Paint(cairo_t* context, PangoLayout* layout, double x, double y)
{
	cairo_matrix_t matrix;
	cairo_get_matrix(context, &matrix);
	if (!fPainted || fColour || !only_moves(matrix)) {
		fPainted = true;
		return false;
	}
	double deviceX = x + matrix.x0;
	double deviceY = y + matrix.y0;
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
	// The image's pixels land on whole device pixels, so Cairo copies them
	// unfiltered.
	cairo_matrix_t place;
	cairo_matrix_init_translate(&place, matrix.x0 - (wholeX + fLeft), matrix.y0 - (wholeY + fTop));
	cairo_pattern_set_matrix(fPattern, &place);
	cairo_mask(context, fPattern);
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
	fEmpty = ink.width <= 0 || ink.height <= 0;
	if (fEmpty)
		return true;
	fLeft = ink.x - kMargin;
	fTop = ink.y - kMargin;
	fImage = cairo_image_surface_create(CAIRO_FORMAT_A8, ink.width + 2 * kMargin + 1,
	                                    ink.height + 2 * kMargin + 1);
	cairo_t* context = cairo_create(fImage);
	cairo_move_to(context, originX - fLeft, originY - fTop);
	pango_cairo_show_layout(context, layout);
	cairo_destroy(context);
	fPattern = cairo_pattern_create_for_surface(fImage);
	return true;
}

}  // namespace BPrivate
