/*
 * Holds a window's pixels in one Cairo image that is replaced on a change of size, lent to the
 * display by pointer and shifted in place. There is no image until the first Resize, so that must
 * come before LendFrame. Code that touches the pixels directly flushes Cairo's pending drawing
 * first and, after writing, reports the changed area.
 */
#include "Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <Log.h>

namespace BPrivate {

Surface::Surface() : fSurface(NULL), fWidth(0), fHeight(0) {}

Surface::~Surface()
{
	if (fSurface != NULL)
		cairo_surface_destroy(fSurface);
}

void Surface::Resize(int32 width, int32 height)
{
	width = std::max<int32>(width, 1);
	height = std::max<int32>(height, 1);
	if (fSurface != NULL && width == fWidth && height == fHeight)
		return;
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
	if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
		log_error("no memory for a %d x %d window picture; keeping %d x %d", (int)width,
		          (int)height, (int)fWidth, (int)fHeight);
		cairo_surface_destroy(surface);
		if (fSurface != NULL)
			return;
		// Without an earlier picture to keep, a 1 x 1 image is used and the size fields follow it.
		surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
		width = height = 1;
	}
	if (fSurface != NULL) {
		cairo_t* context = cairo_create(surface);
		cairo_set_source_surface(context, fSurface, 0, 0);
		cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
		cairo_paint(context);
		cairo_destroy(context);
		cairo_surface_destroy(fSurface);
	}
	fSurface = surface;
	fWidth = width;
	fHeight = height;
}

display::PixelRect Surface::PixelsOf(BRect rect)
{
	// BRect edges name pixels inclusively, hence the + 1 below: left 2.5 and right 5.2 widen to
	// pixels 2 to 6, a width of 5.
	int32 left = (int32)std::floor(rect.left);
	int32 top = (int32)std::floor(rect.top);
	int32 right = (int32)std::ceil(rect.right);
	int32 bottom = (int32)std::ceil(rect.bottom);
	return display::PixelRect{left, top, right - left + 1, bottom - top + 1};
}

void Surface::LendFrame(const std::vector<BRect>& damage, display::Frame* frame) const
{
	cairo_surface_flush(fSurface);
	frame->width = fWidth;
	frame->height = fHeight;
	// Cairo's ARGB32 rows are whole pixels apart.
	frame->stride = cairo_image_surface_get_stride(fSurface) / 4;
	frame->pixels = reinterpret_cast<const uint32*>(cairo_image_surface_get_data(fSurface));
	frame->damage.clear();
	BRect bounds(0, 0, fWidth - 1, fHeight - 1);
	for (const BRect& rect : damage) {
		// Cutting to whole-number bounds before rounding keeps the widened rectangle inside the
		// picture.
		BRect clipped = rect & bounds;
		if (clipped.IsValid())
			frame->damage.push_back(PixelsOf(clipped));
	}
}

// Rows are moved in the order that never reads a row already written, so
// source and destination may overlap.
bool Surface::Move(display::PixelMove& move)
{
	display::PixelRect& from = move.source;
	// The source is cut so that both it and its destination lie in the picture: with a width of
	// 100 and dx = -10, columns 10 to 99 of a full-width source move to 0 to 89.
	int32 left = std::max({from.x, 0, -move.dx});
	int32 top = std::max({from.y, 0, -move.dy});
	int32 right = std::min({from.x + from.width, fWidth, fWidth - move.dx});
	int32 bottom = std::min({from.y + from.height, fHeight, fHeight - move.dy});
	if (left >= right || top >= bottom)
		return false;
	from = display::PixelRect{left, top, right - left, bottom - top};
	cairo_surface_flush(fSurface);
	unsigned char* data = cairo_image_surface_get_data(fSurface);
	size_t stride = (size_t)cairo_image_surface_get_stride(fSurface);
	size_t bytes = (size_t)from.width * 4;
	bool downwards = move.dy > 0;
	for (int32 i = 0; i < from.height; i++) {
		int32 y = downwards ? bottom - 1 - i : top + i;
		unsigned char* row = data + (size_t)y * stride + (size_t)left * 4;
		// It has to be memmove, as a purely sideways move overlaps within its own row.
		std::memmove(row + (ptrdiff_t)move.dy * (ptrdiff_t)stride + (ptrdiff_t)move.dx * 4, row,
		             bytes);
	}
	cairo_surface_mark_dirty_rectangle(fSurface, left + move.dx, top + move.dy, from.width,
	                                   from.height);
	return true;
}

}  // namespace BPrivate
