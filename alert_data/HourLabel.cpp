/*
 * The number picks AM or PM, but only hours after 12 are printed anew from it.
 */
#include "HourLabel.h"

#include <cstdlib>

#include <EscapedText.h>

#include "TraceWriter.h"

std::string HourLabel::Make(const char* hour)
{
	const char* text = hour != nullptr ? hour : "";
	// Text without a number, a null hour included, reads as 0 and gets AM.
	long h = std::strtol(text, nullptr, 10);
	if (h <= 11)
		return std::string(text) + " AM";
	if (h == 12)
		return std::string(text) + " PM";
	return std::to_string(h - 12) + " PM";
}

std::string HourLabel::MakeTraced(const char* hour, TraceWriter& trace)
{
	std::string label = Make(hour);
	trace.Out("alert text is %s ok\n", EscapedText(label.c_str()).c_str());
	return label;
}
