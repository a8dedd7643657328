/*
 * Draws a view's shapes and text with Cairo on the window's surface. BeginView sets the origin and
 * clip and must come before a view's own clipping and drawing. A shape call then sets its paint
 * through _SetPaint, adds a path and lets _Finish fill or stroke it. DrawString also offers the
 * text engine a DirectText target, which reaches the same pixels without Cairo. The Context keeps
 * what these steps share: the clip's parts, the origin and the paint last given to Cairo.
 */
#include "Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "DirectText.h"
#include "Surface.h"
#include "TextEngine.h"

namespace BPrivate {

namespace {

constexpr double kByte = 255.0;

// True when all eight rows equal bits: 0x00 means every pixel is low, 0xff every pixel is high.
bool is_solid(const pattern& p, uint8 bits)
{
	for (uint8 row : p.data) {
		if (row != bits)
			return false;
	}
	return true;
}

// Copy and over paint opaque colours (alpha counts only in B_OP_ALPHA), as
// the platform does.
double alpha_for(rgb_color color, drawing_mode mode)
{
	if (mode == B_OP_ALPHA)
		return color.alpha / kByte;
	// Under the over operator, half alpha averages the colour with what is already there.
	if (mode == B_OP_BLEND)
		return 0.5;
	return 1.0;
}

// Modes that fall to the default differ only in the colour and alpha they paint with. DirectText's
// pixman_op_for must change together with this table, or text and shapes would mix differently.
cairo_operator_t operator_for(drawing_mode mode)
{
	switch (mode) {
		case B_OP_ADD:
			return CAIRO_OPERATOR_ADD;
		case B_OP_SUBTRACT:
		case B_OP_INVERT:
			return CAIRO_OPERATOR_DIFFERENCE;
		case B_OP_MIN:
			return CAIRO_OPERATOR_DARKEN;
		case B_OP_MAX:
			return CAIRO_OPERATOR_LIGHTEN;
		default:
			return CAIRO_OPERATOR_OVER;
	}
}

void add_pixel_rect(cairo_t* context, BRect rect)
{
	// Both edges are part of the rectangle, so the size is one more than Width() and Height():
	// left 10 and right 19 have a Width() of 9 but cover 10 pixels.
	cairo_rectangle(context, rect.left, rect.top, rect.Width() + 1, rect.Height() + 1);
}

double pen_width(float penSize)
{
	// A pen of size 0 still draws one pixel wide.
	return std::max(penSize, 1.0f);
}

// Where a stroke's centre line lies within a pixel: odd and fractional pens
// centre on the pixel's middle, even pens on its top-left corner. So a whole
// pen size covers whole pixels (a 2-pixel pen at y 5 covers rows 4 and 5),
// crisp rather than half-covering a row on each side.
double pen_offset(float penSize)
{
	return std::fmod(pen_width(penSize), 2.0) == 0 ? 0.0 : 0.5;
}

}  // namespace

// The state of one redraw. Damage and clips are kept as lists because the clip is rebuilt from
// them at each change. DirectText holds the bare surface pointer and uses it when destroyed, so
// the surface must outlive the canvas.
struct Canvas::Context
{
	Context(Surface& surface, const std::vector<BRect>& damage)
	    : cairo(cairo_create(surface.CairoSurface())),
	      damage(damage),
	      direct(surface.CairoSurface())
	{
	}

	cairo_t* cairo;
	std::vector<BRect> damage;
	BPoint origin;
	BRect visible;
	std::vector<BRect> clips;
	// The paint Cairo has now, and the origin its pattern is aligned to.
	std::optional<Paint> paint;
	BPoint paintOrigin;
	DirectText direct;
};

Canvas::Canvas(Surface& surface, const std::vector<BRect>& damage)
    : fContext(new Context(surface, damage))
{
	cairo_set_antialias(fContext->cairo, CAIRO_ANTIALIAS_DEFAULT);
}

Canvas::~Canvas()
{
	// The Cairo context goes first; the DirectText inside fContext is destroyed after this body
	// and then marks the surface dirty if needed.
	cairo_destroy(fContext->cairo);
}

void Canvas::BeginView(BPoint origin, BRect visible)
{
	fContext->origin = origin;
	fContext->visible = visible;
	// The former view's limits must not reach this one, so SetUserClipping has to be called after
	// BeginView.
	fContext->clips.clear();
	_ApplyClipping();
}

void Canvas::SetUserClipping(const std::vector<BRect>& clips)
{
	// Replaces the earlier list; an empty one sets no limit of the view's own.
	fContext->clips = clips;
	_ApplyClipping();
}

void Canvas::_ApplyClipping()
{
	cairo_t* cr = fContext->cairo;
	// Damage and visible are in window coordinates, so they are applied under the identity matrix;
	// the translation to the origin comes only before the view's own clips.
	cairo_identity_matrix(cr);
	cairo_reset_clip(cr);
	cairo_new_path(cr);
	// The damage rectangles form one path, so the clip is their union. With no damage the path is
	// empty and nothing can be drawn.
	for (const BRect& rect : fContext->damage)
		add_pixel_rect(cr, rect);
	cairo_clip(cr);
	add_pixel_rect(cr, fContext->visible);
	cairo_clip(cr);
	cairo_translate(cr, fContext->origin.x, fContext->origin.y);
	// Clipping after each rectangle intersects them: two that do not overlap leave nothing to draw
	// on.
	for (const BRect& rect : fContext->clips) {
		add_pixel_rect(cr, rect);
		cairo_clip(cr);
	}
	// The direct text route gets the same limits, or its text could spill outside Cairo's clip.
	fContext->direct.SetClip(fContext->damage, fContext->visible, fContext->origin,
	                         fContext->clips);
}

namespace {

void set_rgba(cairo_t* cr, rgb_color color, drawing_mode mode)
{
	cairo_set_source_rgba(cr, color.red / kByte, color.green / kByte, color.blue / kByte,
	                      alpha_for(color, mode));
}

// A real pattern: an 8 x 8 tile of high and low pixels, low ones left out in
// B_OP_OVER, aligned to the window's pixel grid.
cairo_pattern_t* tile_pattern(const Paint& paint, BPoint origin)
{
	cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
	cairo_t* tc = cairo_create(tile);
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 8; x++) {
			// The highest bit is the leftmost pixel: a row of 0xaa is high at x 0, 2, 4 and 6.
			bool high = (paint.fill.data[y] & (0x80 >> x)) != 0;
			if (!high && paint.mode == B_OP_OVER)
				continue;
			set_rgba(tc, high ? paint.high : paint.low, paint.mode);
			cairo_rectangle(tc, x, y, 1, 1);
			cairo_fill(tc);
		}
	}
	cairo_destroy(tc);
	cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
	cairo_surface_destroy(tile);
	cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
	cairo_matrix_t matrix;
	// Cairo maps view coordinates to the pattern through this matrix, so adding the origin gives
	// window coordinates. With the origin at x 3, view x 7 becomes 10, which is tile column 2, as
	// for any other view covering that pixel.
	cairo_matrix_init_translate(&matrix, origin.x, origin.y);
	cairo_pattern_set_matrix(source, &matrix);
	return source;
}

}  // namespace

// A new source costs a pattern from Cairo's pool, which every thread shares;
// text cells drawn one after another mostly keep theirs.
void Canvas::_SetPaint(const Paint& paint)
{
	bool tiled = !is_solid(paint.fill, 0x00) && !is_solid(paint.fill, 0xff);
	// A solid colour looks the same from any origin, so only a tiled pattern must be made again
	// when the origin moves. The first call finds no stored paint and always sets one.
	if (fContext->paint == paint && (!tiled || fContext->paintOrigin == fContext->origin))
		return;
	fContext->paint = paint;
	fContext->paintOrigin = fContext->origin;
	cairo_t* cr = fContext->cairo;
	drawing_mode mode = paint.mode;
	cairo_set_operator(cr, operator_for(mode));
	// Invert and erase ignore the pattern. Invert needs white, as the difference from white flips
	// a channel: 200 becomes 55.
	if (mode == B_OP_INVERT)
		set_rgba(cr, make_color(255, 255, 255), mode);
	else if (mode == B_OP_ERASE || is_solid(paint.fill, 0x00))
		set_rgba(cr, paint.low, mode);
	else if (is_solid(paint.fill, 0xff))
		set_rgba(cr, paint.high, mode);
	else {
		cairo_pattern_t* source = tile_pattern(paint, fContext->origin);
		cairo_set_source(cr, source);
		// The context holds its own reference to the pattern, so this one can go.
		cairo_pattern_destroy(source);
	}
}

// Fill and stroke both clear the path, so the next shape starts from an empty one.
void Canvas::_Finish(bool fill, float penSize)
{
	cairo_t* cr = fContext->cairo;
	if (fill) {
		cairo_fill(cr);
		return;
	}
	cairo_set_line_width(cr, pen_width(penSize));
	cairo_stroke(cr);
}

void Canvas::FillRect(BRect rect, const Paint& paint)
{
	if (!rect.IsValid())
		return;
	_SetPaint(paint);
	add_pixel_rect(fContext->cairo, rect);
	_Finish(true, 0);
}

void Canvas::StrokeRect(BRect rect, float penSize, const Paint& paint)
{
	if (!rect.IsValid())
		return;
	_SetPaint(paint);
	cairo_t* cr = fContext->cairo;
	cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
	double offset = pen_offset(penSize);
	// The path is the pen's centre line, so the size has no extra pixel: with a 1-pixel pen, left
	// 10 and right 19 give a line from 10.5 to 19.5, whose outer edges are 10 and 20.
	cairo_rectangle(cr, rect.left + offset, rect.top + offset, rect.Width(), rect.Height());
	_Finish(false, penSize);
}

void Canvas::StrokeLine(BPoint from, BPoint to, float penSize, const Paint& paint)
{
	_SetPaint(paint);
	cairo_t* cr = fContext->cairo;
	double offset = pen_offset(penSize);
	if (from == to) {
		// Cairo draws no cap on a line of no length; the platform draws the
		// pen's square.
		double width = pen_width(penSize);
		// At x 5 a 2-pixel pen covers 4 to 6, and a 1-pixel pen just pixel 5.
		cairo_rectangle(cr, from.x + offset - width / 2, from.y + offset - width / 2, width, width);
		_Finish(true, 0);
		return;
	}
	// Square caps make both end pixels part of the line, as on the platform.
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
	// From x 2 to 5 with a 1-pixel pen the centre line runs from 2.5 to 5.5, and the caps stretch
	// it to 2 and 6, covering pixels 2 to 5.
	cairo_move_to(cr, from.x + offset, from.y + offset);
	cairo_line_to(cr, to.x + offset, to.y + offset);
	_Finish(false, penSize);
	cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

static void add_round_rect(cairo_t* cr, double x, double y, double w, double h, double rx,
                           double ry)
{
	// Radii stop at half the size, so opposite corners meet but never overlap. A radius of zero
	// gives a plain rectangle and keeps the divisions below from dividing by zero.
	rx = std::min(rx, w / 2);
	ry = std::min(ry, h / 2);
	if (rx <= 0 || ry <= 0) {
		cairo_rectangle(cr, x, y, w, h);
		return;
	}
	cairo_save(cr);
	cairo_translate(cr, x, y);
	// Scaling by the radii turns each elliptical corner into a unit circle: 20 by 10 with radii 4
	// and 2 becomes 5 by 5. The matrix is restored before the stroke, so the pen keeps an even
	// width.
	cairo_scale(cr, rx, ry);
	double sw = w / rx, sh = h / ry;
	cairo_new_sub_path(cr);
	cairo_arc(cr, sw - 1, 1, 1, -M_PI / 2, 0);
	cairo_arc(cr, sw - 1, sh - 1, 1, 0, M_PI / 2);
	cairo_arc(cr, 1, sh - 1, 1, M_PI / 2, M_PI);
	cairo_arc(cr, 1, 1, 1, M_PI, 3 * M_PI / 2);
	cairo_close_path(cr);
	cairo_restore(cr);
}

void Canvas::FillRoundRect(BRect rect, float xRadius, float yRadius, const Paint& paint)
{
	if (!rect.IsValid())
		return;
	_SetPaint(paint);
	add_round_rect(fContext->cairo, rect.left, rect.top, rect.Width() + 1, rect.Height() + 1,
	               xRadius, yRadius);
	_Finish(true, 0);
}

void Canvas::StrokeRoundRect(BRect rect, float xRadius, float yRadius, float penSize,
                             const Paint& paint)
{
	if (!rect.IsValid())
		return;
	_SetPaint(paint);
	add_round_rect(fContext->cairo, rect.left + 0.5, rect.top + 0.5, rect.Width(), rect.Height(),
	               xRadius, yRadius);
	_Finish(false, penSize);
}

static void add_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
	// Scaling by zero would put the Cairo context in an error state that stops all later drawing.
	if (rx <= 0 || ry <= 0)
		return;
	cairo_save(cr);
	cairo_translate(cr, cx, cy);
	cairo_scale(cr, rx, ry);
	cairo_new_sub_path(cr);
	cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
	cairo_restore(cr);
}

void Canvas::FillEllipse(BRect rect, const Paint& paint)
{
	if (!rect.IsValid())
		return;
	_SetPaint(paint);
	// Left 10 and right 19 give centre 15 and radius 5, so the fill spans 10 to 20, the outer
	// edges of the end pixels.
	add_ellipse(fContext->cairo, (rect.left + rect.right + 1) / 2.0,
	            (rect.top + rect.bottom + 1) / 2.0, (rect.Width() + 1) / 2.0,
	            (rect.Height() + 1) / 2.0);
	_Finish(true, 0);
}

void Canvas::StrokeEllipse(BRect rect, float penSize, const Paint& paint)
{
	if (!rect.IsValid())
		return;
	_SetPaint(paint);
	// Half a pixel less radius than the fill puts the centre line on the middle of the edge
	// pixels.
	add_ellipse(fContext->cairo, (rect.left + rect.right + 1) / 2.0,
	            (rect.top + rect.bottom + 1) / 2.0, rect.Width() / 2.0, rect.Height() / 2.0);
	_Finish(false, penSize);
}

static void add_triangle(cairo_t* cr, BPoint a, BPoint b, BPoint c, double offset)
{
	cairo_move_to(cr, a.x + offset, a.y + offset);
	cairo_line_to(cr, b.x + offset, b.y + offset);
	cairo_line_to(cr, c.x + offset, c.y + offset);
	cairo_close_path(cr);
}

void Canvas::FillTriangle(BPoint a, BPoint b, BPoint c, const Paint& paint)
{
	_SetPaint(paint);
	add_triangle(fContext->cairo, a, b, c, pen_offset(1));
	// The outline is part of a filled triangle, as its pixels are the
	// platform's.
	cairo_fill_preserve(fContext->cairo);
	_Finish(false, 1);
}

void Canvas::StrokeTriangle(BPoint a, BPoint b, BPoint c, float penSize, const Paint& paint)
{
	_SetPaint(paint);
	add_triangle(fContext->cairo, a, b, c, pen_offset(penSize));
	_Finish(false, penSize);
}

float Canvas::DrawString(std::string_view text, BPoint where, const BFont& font, const Paint& paint)
{
	Paint solid = paint;
	solid.fill = B_SOLID_HIGH;
	// Copy and over paint solid text alike, so folding them into one lets text in either mode keep
	// the paint already set.
	if (solid.mode == B_OP_COPY)
		solid.mode = B_OP_OVER;
	_SetPaint(solid);
	// The colour _SetPaint gave Cairo, for text that bypasses it.
	rgb_color color = solid.mode == B_OP_INVERT  ? make_color(255, 255, 255)
	                  : solid.mode == B_OP_ERASE ? solid.low
	                                             : solid.high;
	// Target returns NULL when the clip or origin is not on whole pixels; the Cairo context, with
	// its paint set, is passed along either way.
	const TextTarget* target =
	    fContext->direct.Target(color, alpha_for(color, solid.mode), solid.mode, fContext->origin);
	return TextEngine::Current().Draw(fContext->cairo, target, font, text, where.x, where.y);
}

}  // namespace BPrivate
