#ifndef CONTROL_LOOK_H
#define CONTROL_LOOK_H

// What a form gives each of its controls once it is in place: its final
// flags, its colours and its font. A font size, when there is one, is set
// just before the font; since the font is set with B_FONT_ALL, the font's
// own size replaces it.

#include <optional>

#include <GraphicsDefs.h>
#include <SupportDefs.h>

class BFont;

struct ControlLook
{
	uint32 flags;
	rgb_color viewColor;
	rgb_color highColor;
	const BFont* font;
	std::optional<float> fontSize;
};

#endif  // CONTROL_LOOK_H
