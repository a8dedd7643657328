// The texts and colours of one hourly bar: its hour label, and the share,
// colour and trailing text of its count against the five hours' total.

#include <string>

#include <gtest/gtest.h>

#include "AlertRecorder.h"
#include "BarShare.h"
#include "HourLabel.h"

namespace {

TEST(AlertHourLabelTest, LabelsHoursTheTwelveHourWay)
{
	struct Case
	{
		const char* hour;
		const char* label;
	};
	const Case cases[] = {
	    {"0", "0 AM"},
	    {"1", "1 AM"},
	    {"11", "11 AM"},
	    {"12", "12 PM"},
	    {"13", "1 PM"},
	    {"23", "11 PM"},
	    {"14", "2 PM"},
	    // The text itself is kept up to 12, as strtol read it.
	    {"07", "07 AM"},
	    {"12.0", "12.0 PM"},
	    {"", " AM"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.hour);
		AlertRecorder recorder;
		EXPECT_EQ(HourLabel::MakeTraced(c.hour, recorder), c.label);
		EXPECT_EQ(recorder.Lines("out: "),
		          std::vector<std::string>{std::string("alert text is ") + c.label + " ok\n"});
	}
}

TEST(AlertBarShareTest, ShareColourAndTrailingText)
{
	struct Case
	{
		float value;
		int32 total;
		const char* share;
		rgb_color color;
		const char* trailing;
	};
	const Case cases[] = {
	    {25, 200, "12.50", BarShare::kMiddleColor, "(12.50%)  25"},
	    {42, 42, "100.00", BarShare::kHighColor, "(100.00%)  42"},
	    // Rounded to two decimals before the colour is chosen.
	    {2499, 25000, "10.00", BarShare::kMiddleColor, "(10.00%) 2499"},
	    {12499, 25000, "50.00", BarShare::kHighColor, "(50.00%) 12499"},
	    {3, 10, "30.00", BarShare::kRaisedColor, "(30.00%)   3"},
	    {49, 100, "49.00", BarShare::kRaisedColor, "(49.00%)  49"},
	    {29, 100, "29.00", BarShare::kMiddleColor, "(29.00%)  29"},
	    {9, 100, "9.00", BarShare::kLowColor, "(9.00%)   9"},
	    {0, 7, "0.00", BarShare::kLowColor, "(0.00%)   0"},
	    {1234, 1234, "100.00", BarShare::kHighColor, "(100.00%) 1234"},
	    // No alerts at all: no share to speak of.
	    {0, 0, "0.00", BarShare::kLowColor, "(0.00%)   0"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.total));
		BarShare share(c.value, c.total);
		EXPECT_EQ(share.ShareText(), c.share);
		EXPECT_EQ(share.Color(), c.color);
		EXPECT_EQ(share.TrailingText(), c.trailing);
	}
}

TEST(AlertBarShareTest, ColoursByTheWholePart)
{
	EXPECT_EQ(BarShare::kHighColor, make_color(255, 0, 0, 0));
	EXPECT_EQ(BarShare::kRaisedColor, make_color(255, 150, 0, 0));
	EXPECT_EQ(BarShare::kMiddleColor, make_color(255, 255, 0, 0));
	EXPECT_EQ(BarShare::kLowColor, make_color(119, 150, 255, 0));
	for (long percent : {50L, 100L})
		EXPECT_EQ(BarShare::ColorOf(percent), BarShare::kHighColor);
	for (long percent : {30L, 49L})
		EXPECT_EQ(BarShare::ColorOf(percent), BarShare::kRaisedColor);
	for (long percent : {10L, 29L})
		EXPECT_EQ(BarShare::ColorOf(percent), BarShare::kMiddleColor);
	for (long percent : {9L, 0L, -5L})
		EXPECT_EQ(BarShare::ColorOf(percent), BarShare::kLowColor);
}

}  // namespace
