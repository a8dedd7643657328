#ifndef STATUS_BAR_SETTINGS_H
#define STATUS_BAR_SETTINGS_H

// A status bar's own settings, given after its look: the bar's colour and
// height, the value that fills it, and its two texts.

#include <GraphicsDefs.h>

struct StatusBarSettings
{
	rgb_color barColor;
	float barHeight;
	float maxValue;
	const char* text;
	const char* trailingText;
};

#endif  // STATUS_BAR_SETTINGS_H
