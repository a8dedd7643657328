#include "Surface.h"

#include <algorithm>
#include <cmath>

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
		BRect clipped = rect & bounds;
		if (clipped.IsValid())
			frame->damage.push_back(PixelsOf(clipped));
	}
}

}  // namespace BPrivate
