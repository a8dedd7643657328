/*
 * Builds up a window's picture from successive frames. Apply checks the frame, resizes the picture
 * if needed, shifts pixels that only moved, and then copies the damaged areas over them.
 * Rectangles are clipped before any pixel is touched, so the row copies rely on bounds already
 * checked. The pixel vector holds width times height values, and _Resize changes all three
 * together.
 */
#include "Picture.h"

#include <algorithm>
#include <cstring>

#include <Log.h>

namespace display {

namespace {

// Larger than any screen: a frame beyond it is a fault, not a window.
constexpr int32 kMaxSide = 16384;

// The rectangle must already be clipped to both frame and target. Source rows are stride pixels
// apart, target rows targetWidth.
void copy_rect(const Frame& frame, const PixelRect& rect, uint32* target, int32 targetWidth)
{
	size_t rowBytes = static_cast<size_t>(rect.width) * sizeof(uint32);
	for (int32 y = rect.y; y < rect.y + rect.height; y++) {
		const uint32* from = frame.pixels + static_cast<size_t>(y) * frame.stride + rect.x;
		std::memcpy(target + static_cast<size_t>(y) * targetWidth + rect.x, from, rowBytes);
	}
}

}  // namespace

PixelRect clip_rect(const PixelRect& rect, int32 width, int32 height)
{
	// Cutting the left or top edge shortens the rectangle: x -5 with width 20 becomes x 0 with
	// width 15.
	int32 left = std::max(rect.x, 0);
	int32 top = std::max(rect.y, 0);
	// In 64 bits: a wild rectangle must not wrap around.
	int64 right = std::min<int64>(static_cast<int64>(rect.x) + rect.width, width);
	int64 bottom = std::min<int64>(static_cast<int64>(rect.y) + rect.height, height);
	if (rect.width <= 0 || rect.height <= 0 || right <= left || bottom <= top)
		return PixelRect{};
	return PixelRect{left, top, static_cast<int32>(right - left), static_cast<int32>(bottom - top)};
}

int64 area_of(const std::vector<PixelRect>& rects)
{
	int64 area = 0;
	for (const PixelRect& rect : rects)
		area += static_cast<int64>(rect.width) * rect.height;
	return area;
}

Picture::Picture(int32 width, int32 height, uint32 argb)
    : width(width),
      height(height),
      pixels(static_cast<size_t>(width) * height, argb),
      background(argb)
{
}

bool Picture::IsReadable(const Frame& frame)
{
	return frame.pixels != nullptr && frame.width > 0 && frame.height > 0 &&
	       frame.width <= kMaxSide && frame.height <= kMaxSide && frame.stride >= frame.width;
}

bool Picture::Apply(const Frame& frame, std::vector<PixelRect>* copied,
                    std::vector<PixelRect>* moved)
{
	copied->clear();
	if (moved != nullptr)
		moved->clear();
	if (!IsReadable(frame)) {
		log_error("display: a %dx%d frame with stride %d is dropped", frame.width, frame.height,
		          frame.stride);
		return false;
	}
	// Taken before _Resize, which makes the sizes equal and would hide the difference.
	bool sameSize = frame.width == width && frame.height == height;
	if (!sameSize)
		_Resize(frame.width, frame.height, frame.background);
	background = frame.background;
	// Moves come before the damage because they need the old pixels. Without damage the whole
	// frame is copied, so moving would be wasted.
	if (sameSize && !frame.damage.empty()) {
		for (const PixelMove& move : frame.moves) {
			PixelRect destination;
			if (_Move(move, &destination) && moved != nullptr)
				moved->push_back(destination);
		}
	}
	std::vector<PixelRect> whole{PixelRect{0, 0, width, height}};
	for (const PixelRect& rect : frame.damage.empty() ? whole : frame.damage) {
		PixelRect area = clip_rect(rect, width, height);
		if (area.width == 0)
			continue;
		copy_rect(frame, area, pixels.data(), width);
		copied->push_back(area);
	}
	return true;
}

// The frame points into this picture's pixels, so it is valid only until the picture is resized or
// destroyed.
Frame Picture::AsFrame(std::vector<PixelRect> damage) const
{
	Frame frame;
	frame.width = width;
	frame.height = height;
	frame.stride = width;
	frame.pixels = pixels.data();
	frame.damage = std::move(damage);
	frame.background = background;
	return frame;
}

uint32 Picture::At(int32 x, int32 y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return 0;
	return pixels[static_cast<size_t>(y) * width + x];
}

// Rows go in the order that never reads a row already written, so source
// and destination may overlap.
bool Picture::_Move(const PixelMove& move, PixelRect* destination)
{
	PixelRect from = clip_rect(move.source, width, height);
	PixelRect to = clip_rect(PixelRect{from.x + move.dx, from.y + move.dy, from.width, from.height},
	                         width, height);
	if (to.width == 0)
		return false;
	// Clipping the destination must shrink the source too. In a picture 100 wide, x 80 with width
	// 20 moved by 10 leaves 10 columns, from 80 to 90.
	from = PixelRect{to.x - move.dx, to.y - move.dy, to.width, to.height};
	size_t rowBytes = static_cast<size_t>(to.width) * sizeof(uint32);
	for (int32 i = 0; i < to.height; i++) {
		// Moving down starts at the bottom row. For sideways moves source and target share a row,
		// which is why memmove is used.
		int32 row = move.dy > 0 ? to.height - 1 - i : i;
		const uint32* source = pixels.data() + static_cast<size_t>(from.y + row) * width + from.x;
		uint32* target = pixels.data() + static_cast<size_t>(to.y + row) * width + to.x;
		std::memmove(target, source, rowBytes);
	}
	*destination = to;
	return true;
}

void Picture::_Resize(int32 newWidth, int32 newHeight, uint32 fill)
{
	std::vector<uint32> resized(static_cast<size_t>(newWidth) * newHeight, fill);
	// Only the shared columns and rows are copied; an empty picture keeps nothing and is all fill.
	int32 keptWidth = std::min(width, newWidth);
	for (int32 y = 0; y < std::min(height, newHeight); y++) {
		std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, keptWidth,
		            resized.begin() + static_cast<ptrdiff_t>(y) * newWidth);
	}
	pixels.swap(resized);
	width = newWidth;
	height = newHeight;
}

}  // namespace display
