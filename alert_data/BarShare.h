#ifndef BAR_SHARE_H
#define BAR_SHARE_H

// What an hourly bar shows of its hour's alerts against the five hours'
// total: the share in percent with two decimals, the colour of its whole
// part as printed (so 49.996 prints as 50.00 and counts as 50), and the
// trailing text "(share%) count". The share is worked out in single
// precision from the bar's own value, as the bar holds it.
//
// With a total of 0 there is no share; it reads 0.00 and takes the colour
// of the smallest shares.
//
// Owner: the caller (a value). Thread: any.

#include <string>

#include <GraphicsDefs.h>
#include <SupportDefs.h>

class BarShare
{
public:
	BarShare(float value, int32 total);

	// "12.50"
	const std::string& ShareText() const { return fShareText; }
	// "(12.50%)  25"
	const std::string& TrailingText() const { return fTrailingText; }
	rgb_color Color() const { return fColor; }

	static constexpr rgb_color kHighColor = {255, 0, 0, 0};
	static constexpr rgb_color kRaisedColor = {255, 150, 0, 0};
	static constexpr rgb_color kMiddleColor = {255, 255, 0, 0};
	static constexpr rgb_color kLowColor = {119, 150, 255, 0};

	// The colour of a share whose printed whole part is percent.
	static rgb_color ColorOf(long percent);

private:
	std::string fShareText;
	std::string fTrailingText;
	rgb_color fColor;
};

#endif  // BAR_SHARE_H
