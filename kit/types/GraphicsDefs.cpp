#include <GraphicsDefs.h>

#include <algorithm>
#include <cmath>

namespace {

uint8 tint_channel(uint8 channel, float tint)
{
	float value = channel;
	// Below 1 the colour moves towards white, above 1 towards black, so
	// B_LIGHTEN_MAX_TINT gives white and B_DARKEN_MAX_TINT black.
	if (tint < 1.0f)
		value = 255.0f - (255.0f - value) * tint;
	else
		value = value * (2.0f - tint);
	return (uint8)std::clamp(std::lround(value), 0L, 255L);
}

}  // namespace

rgb_color tint_color(rgb_color color, float tint)
{
	return rgb_color{tint_channel(color.red, tint), tint_channel(color.green, tint),
	                 tint_channel(color.blue, tint), color.alpha};
}
