#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

// Colours, colour spaces, drawing modes and patterns, with the platform's
// names and values. Plain values: any thread may use them.

#include <SupportDefs.h>

struct rgb_color
{
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	rgb_color& set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}

	constexpr bool operator==(const rgb_color& other) const
	{
		return red == other.red && green == other.green && blue == other.blue &&
		       alpha == other.alpha;
	}
	constexpr bool operator!=(const rgb_color& other) const { return !(*this == other); }
};

constexpr rgb_color make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	return rgb_color{red, green, blue, alpha};
}

// The view colour that means "fill nothing": the view draws its own
// background or lets its parent's show through.
constexpr rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};
constexpr rgb_color B_TRANSPARENT_32_BIT = B_TRANSPARENT_COLOR;

// Lightens (tint below 1) or darkens (above 1) a colour, as the platform's
// tint constants do.
rgb_color tint_color(rgb_color color, float tint);

#define B_LIGHTEN_MAX_TINT 0.0f
#define B_LIGHTEN_2_TINT 0.385f
#define B_LIGHTEN_1_TINT 0.590f
#define B_NO_TINT 1.0f
#define B_DARKEN_1_TINT 1.147f
#define B_DARKEN_2_TINT 1.295f
#define B_DARKEN_3_TINT 1.407f
#define B_DARKEN_4_TINT 1.555f
#define B_DARKEN_MAX_TINT 2.0f
#define B_DISABLED_LABEL_TINT B_DARKEN_3_TINT
#define B_HIGHLIGHT_BACKGROUND_TINT B_DARKEN_2_TINT
#define B_DISABLED_MARK_TINT B_LIGHTEN_2_TINT

enum color_space {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB32 = 0x0008,
	B_RGBA32 = 0x2008,
	B_RGB24 = 0x0003,
	B_RGB16 = 0x0005,
	B_RGB15 = 0x0010,
	B_RGBA15 = 0x2010,
	B_CMAP8 = 0x0004,
	B_GRAY8 = 0x0002,
	B_GRAY1 = 0x0001,
};

enum drawing_mode {
	B_OP_COPY,
	B_OP_OVER,
	B_OP_ERASE,
	B_OP_INVERT,
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,
	B_OP_MIN,
	B_OP_MAX,
	B_OP_SELECT,
	B_OP_ALPHA,
};

// An 8 x 8 bit pattern: a set bit draws the high colour, a clear bit the low
// colour (or nothing in B_OP_OVER).
struct pattern
{
	uint8 data[8];

	constexpr bool operator==(const pattern& other) const
	{
		for (int i = 0; i < 8; i++) {
			if (data[i] != other.data[i])
				return false;
		}
		return true;
	}
	constexpr bool operator!=(const pattern& other) const { return !(*this == other); }
};

constexpr pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
constexpr pattern B_SOLID_LOW = {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
constexpr pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

#endif  // _GRAPHICS_DEFS_H
