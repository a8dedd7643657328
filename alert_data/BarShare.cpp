/*
 * The constructor prints the share first and then reads the colour from that text, so the two
 * agree on rounding.
 */
#include "BarShare.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kNoShare = "0.00";

std::string Printed(const char* format, double value)
{
	// The first call only measures. The second writes, its NUL landing on the string's own
	// terminator.
	int length = std::snprintf(nullptr, 0, format, value);
	std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
	std::snprintf(text.data(), text.size() + 1, format, value);
	return text;
}

}  // namespace

BarShare::BarShare(float value, int32 total)
{
	if (total == 0) {
		fShareText = kNoShare;
	} else {
		float share = value / static_cast<float>(total) * 100.0f;
		fShareText = Printed("%.2f", share);
	}
	// strtol stops at the point: 1 of 8 prints 12.50, gives 12 and so kMiddleColor.
	fColor = ColorOf(std::strtol(fShareText.c_str(), nullptr, 10));
	fTrailingText = "(" + fShareText + "%) " + Printed("%3.0f", value);
}

rgb_color BarShare::ColorOf(long percent)
{
	if (percent >= 50)
		return kHighColor;
	if (percent >= 30)
		return kRaisedColor;
	if (percent >= 10)
		return kMiddleColor;
	return kLowColor;
}
