// Fonts: the system fonts found through fontconfig, metrics at 72 dpi, widths
// that match what is drawn, plain text only, the layout cache and SetFont
// masks.

#include <Font.h>
#include <View.h>
#include <Window.h>

#include <string>

#include <gtest/gtest.h>

#include "drawing/TextEngine.h"
#include "support/WindowHarness.h"

using BPrivate::TextEngine;
using harness::Display;

namespace {

// Joins family and style with a slash so that one comparison checks both, as in "Liberation
// Sans/Bold".
std::string family_of(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	return std::string(family) + "/" + style;
}

}  // namespace

TEST(FontTest, SystemFontsAreInstalledHelveticaAndMonoMetricFonts)
{
	EXPECT_EQ(family_of(*be_plain_font), "Liberation Sans/Regular");
	EXPECT_EQ(be_plain_font->Size(), 10.0f);
	EXPECT_EQ(family_of(*be_bold_font), "Liberation Sans/Bold");
	EXPECT_EQ(be_bold_font->Size(), 12.0f);
	EXPECT_EQ(family_of(*be_fixed_font), "Liberation Mono/Regular");
	EXPECT_EQ(TextEngine::Current().ResolveFamily("Liberation Sans"), "Liberation Sans")
	    << "fontconfig must find the plain font itself, not a substitute";
	EXPECT_EQ(TextEngine::Current().ResolveFamily("Liberation Mono"), "Liberation Mono");
	EXPECT_EQ(BFont(), *be_plain_font) << "a new font is the plain font";
}

// The ranges leave room for the metrics of the installed font, while the checks on whole pixels
// and on doubling hold for whatever ascent it reports.
TEST(FontTest, ASizeTenFontIsTenPixelsTall)
{
	font_height height;
	be_plain_font->GetHeight(&height);
	EXPECT_GE(height.ascent, 9.0f);
	EXPECT_LE(height.ascent, 11.0f);
	EXPECT_GE(height.ascent + height.descent, 10.0f);
	EXPECT_LE(height.ascent + height.descent, 14.0f);
	// A number equals its own ceiling only when it is whole: an ascent of 10 passes, 9.3 would be
	// compared with 10 and fail.
	EXPECT_EQ(height.ascent, std::ceil(height.ascent)) << "whole pixels, rounded up";

	BFont big(*be_plain_font);
	big.SetSize(20);
	font_height bigHeight;
	big.GetHeight(&bigHeight);
	// Each ascent is rounded up by itself, so doubling the small one doubles its rounding too. An
	// unrounded 9.05 becomes 10 and then 20, while at twice the size 18.1 becomes 19; the
	// tolerance of 2 covers that gap.
	EXPECT_NEAR(bigHeight.ascent, 2 * height.ascent, 2.0f);
	EXPECT_NEAR(big.StringWidth("Vantarel"), 2 * be_plain_font->StringWidth("Vantarel"), 1.0f);
}

TEST(FontTest, WidthsCountBytesAndTextOnly)
{
	const BFont& font = *be_plain_font;
	EXPECT_EQ(font.StringWidth(""), 0.0f);
	EXPECT_EQ(font.StringWidth(nullptr), 0.0f);
	EXPECT_EQ(font.StringWidth("abc", 0), 0.0f);
	EXPECT_EQ(font.StringWidth("abcdef", 3), font.StringWidth("abc"));
	// The literal really holds five bytes, so the length reaches past the NUL. The length is an
	// upper limit only, and measuring ends at whichever comes first.
	EXPECT_EQ(font.StringWidth("ab\0cd", 5), font.StringWidth("ab")) << "stops at a NUL";
	EXPECT_LT(font.StringWidth("ab"), font.StringWidth("abc"));
	// Markup is shown as the characters it is made of.
	EXPECT_GT(font.StringWidth("<b>x</b>"), 4 * font.StringWidth("x"));
	EXPECT_GT(font.StringWidth("%s%n%x"), font.StringWidth("%"));
	// Bytes that are not UTF-8 still measure, as replacement characters.
	EXPECT_GT(font.StringWidth("\xff\xfe\x80"), 0.0f);
}

TEST(FontTest, TheLayoutCacheKeepsRepeatedTextAndStaysBounded)
{
	TextEngine& engine = TextEngine::Current();
	float first = be_plain_font->StringWidth("cached text 1");
	// The count is taken after the first measurement, when the text already has its entry, so
	// measuring it again must leave the count as it is.
	int32 cached = engine.CachedLayouts();
	EXPECT_EQ(be_plain_font->StringWidth("cached text 1"), first);
	EXPECT_EQ(engine.CachedLayouts(), cached) << "the same text is laid out once";

	// Every "cell" string differs from the others, so this asks for ten more layouts than the
	// cache may hold. The limit below can only be kept by dropping older entries.
	for (size_t i = 0; i < TextEngine::kMaxLayouts + 10; i++)
		be_plain_font->StringWidth(("cell " + std::to_string(i)).c_str());
	EXPECT_LE((size_t)engine.CachedLayouts(), TextEngine::kMaxLayouts);
	EXPECT_EQ(be_plain_font->StringWidth("cached text 1"), first) << "evicted text comes back";

	// One byte over the longest text the cache keeps, the smallest length that has to be left out.
	std::string longText(TextEngine::kMaxCachedText + 1, 'x');
	float xWidth = be_plain_font->StringWidth("x");
	// Read again only after "x" was measured, because that call may add an entry of its own and
	// would spoil the comparison below.
	cached = engine.CachedLayouts();
	float longWidth = be_plain_font->StringWidth(longText.c_str());
	EXPECT_NEAR(longWidth, (TextEngine::kMaxCachedText + 1) * xWidth, 1);
	EXPECT_EQ(engine.CachedLayouts(), cached) << "long texts are not kept";
	EXPECT_EQ(be_plain_font->StringWidth(longText.c_str()), longWidth);
}

// One mask and the font a view should have after taking the bold font through it. The plain font
// is Regular at 10 and the bold one Bold at 12, so the style and the size each show on their own
// whether they were copied.
struct MaskCase
{
	uint32 mask;
	const char* familyAndStyle;
	float size;
};

class SetFontMaskTest : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(SetFontMaskTest, OnlyTheMaskedPropertiesAreCopied)
{
	const MaskCase& c = GetParam();
	// The view is never added to a window, so its font is set and read back without a looper or a
	// lock.
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	view.SetFont(be_bold_font, c.mask);
	BFont font;
	view.GetFont(&font);
	EXPECT_EQ(family_of(font), c.familyAndStyle);
	EXPECT_EQ(font.Size(), c.size);
}

// B_FONT_SIZE takes the 12 but stays Regular, while B_FONT_FAMILY_AND_STYLE turns Bold and stays
// at 10. B_FONT_FACE alone also gives Bold, since both fonts share one family. Shear and flags
// touch neither expected value, so the plain font remains.
INSTANTIATE_TEST_SUITE_P(
    Masks, SetFontMaskTest,
    ::testing::Values(MaskCase{B_FONT_ALL, "Liberation Sans/Bold", 12},
                      MaskCase{B_FONT_SIZE, "Liberation Sans/Regular", 12},
                      MaskCase{B_FONT_FAMILY_AND_STYLE, "Liberation Sans/Bold", 10},
                      MaskCase{B_FONT_FACE, "Liberation Sans/Bold", 10},
                      MaskCase{B_FONT_SHEAR | B_FONT_FLAGS, "Liberation Sans/Regular", 10}));

TEST(FontTest, SetFontSizeKeepsTheRest)
{
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	view.SetFont(be_fixed_font);
	view.SetFontSize(10);
	BFont font;
	view.GetFont(&font);
	EXPECT_EQ(family_of(font), "Liberation Mono/Regular");
	EXPECT_EQ(font.Size(), 10.0f);
}

namespace {

const char* const kSample = "Hamburgefonstiv 0123";

// Draws black text on white with its left end at x 5 and its baseline at y 30, the numbers the
// tests below measure against. The text pointer is kept and not copied, so the string must outlive
// the view; the literals used here do. Draw writes penAfter in the window's thread, so a test
// reads it through the probe.
class TextView : public BView
{
public:
	explicit TextView(const char* text = kSample)
	    : BView(BRect(0, 0, 199, 49), "text", B_FOLLOW_NONE, B_WILL_DRAW), fText(text)
	{
		SetViewColor(make_color(255, 255, 255));
	}
	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		DrawString(fText, BPoint(5, 30));
		penAfter = PenLocation();
	}
	BPoint penAfter;

private:
	const char* fText;
};

class DrawnTextTest : public harness::ShownWindowTest
{
};

}  // namespace

TEST_F(DrawnTextTest, DrawnTextSpansItsMeasuredWidthAndSitsOnTheBaseline)
{
	auto* view = new TextView;
	fWindow->AddChild(view);
	Start();

	// The bounds start outside the view and the wrong way round, so the first dark pixel sets all
	// four. An inkRight still at -1 afterwards means that no ink was found.
	int32 inkLeft = 1000, inkRight = -1, inkTop = 1000, inkBottom = -1;
	for (int32 y = 0; y < 50; y++) {
		for (int32 x = 0; x < 200; x++) {
			// The low byte is blue, which is enough to tell black text from a white ground. Values
			// above 128 are the ground or the faint rim of a smoothed glyph and do not count as
			// ink.
			if ((harness::RgbAt(fId, x, y) & 0xff) > 128)
				continue;
			inkLeft = std::min(inkLeft, x);
			inkRight = std::max(inkRight, x);
			inkTop = std::min(inkTop, y);
			inkBottom = std::max(inkBottom, y);
		}
	}
	float width = be_plain_font->StringWidth(kSample);
	ASSERT_GE(inkRight, 0) << "no text drawn";
	EXPECT_NEAR(inkLeft, 5, 2);
	// inkRight is the index of the last dark pixel, so one is added to get the edge where the ink
	// ends: pixels 5 to 104 end at 105, which fits a width of 100.
	EXPECT_NEAR(inkRight + 1, 5 + width, 3) << "ink ends where the measured width says";
	EXPECT_LE(inkBottom, 32) << "only descenders reach below the baseline";
	// With the baseline at 30, the topmost ink has to lie in rows 19 to 24.
	EXPECT_GE(inkTop, 30 - 11) << "caps are about ten pixels tall";
	EXPECT_LE(inkTop, 30 - 6);
	// The pen moves by the measured width itself and not by the visible ink, hence the much
	// tighter tolerance than for the pixels.
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_NEAR(view->penAfter.x, 5 + width, 0.01); }));
}

TEST_F(DrawnTextTest, KernedGlyphsKeepTheirWholeShape)
{
	// A kerned "o" tucks under the bar of the "T"; a hinting fault once
	// dropped that bar.
	fWindow->AddChild(new TextView("To"));
	Start();
	int32 top = -1;
	// The outer loop ends after the first row with a dark pixel, so top is the highest row of ink.
	// Later hits in that row only store the same y again.
	for (int32 y = 0; y < 50 && top < 0; y++) {
		for (int32 x = 0; x < 30; x++) {
			if ((harness::RgbAt(fId, x, y) & 0xff) < 0xa0)
				top = y;
		}
	}
	ASSERT_GE(top, 0) << "no text drawn";
	// Counts the dark pixels of that one row. With the bar missing, the first dark row would
	// belong to the narrow stem and the count would stay small.
	int bar = 0;
	for (int32 x = 0; x < 30; x++)
		bar += (harness::RgbAt(fId, x, top) & 0xff) < 0xa0;
	EXPECT_GE(bar, 4) << "the top row of a T is its bar, several pixels wide";
}
