// String views: alignment, plain text, and the ellipsis that shortens a
// text too wide for its view without ever cutting a UTF-8 character.

#include <Font.h>
#include <StringView.h>
#include <Window.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TruncatedText.h"
#include "support/ControlHarness.h"
#include "support/WholeUtf8.h"

using BPrivate::TruncatedText;
using harness::Hex;

namespace {

// Tests the shortening by itself with TruncatedText, then the drawn BStringView by where its ink
// falls. Widths are measured with be_plain_font at run time, so the expected cuts do not depend on
// the size of its letters. The view tests add their views before Start and then look for dark
// pixels with Ink in the rows each view covers.
const std::string kEllipsis = "\xE2\x80\xA6";

float width_of(const std::string& text)
{
	return be_plain_font->StringWidth(text.c_str());
}

// A case gives the text and its expected cut. Measuring the cut for the width makes each case an
// exact fit, so a comparison that refuses equality fails here.
struct FitCase
{
	const char* text;
	// The expected result; the width given is exactly its own.
	const char* fitted;
};

// Blank columns at the left and right of the ink in a row band.
struct InkSpan
{
	// Both stay -1 when the band holds no ink.
	int32 first = -1;
	int32 last = -1;
};

}  // namespace

TEST(TruncatedTextTest, TextsTooWideEndInAnEllipsisAtACharacterBoundary)
{
	const FitCase cases[] = {
	    {"Top Sources", "Top Sources"},
	    {"", ""},
	    {"abcdefghijklmnopqrstuvwxyz", "abcdef\xE2\x80\xA6"},
	    {"Top Sources", "Top\xE2\x80\xA6"},  // the blank before the ellipsis goes
	    {"h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9\xE2\x80\xA6"},
	    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE", "\xE6\x97\xA5\xE2\x80\xA6"},
	    {"\xF0\x9F\x99\x82\xF0\x9F\x99\x82\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82\xE2\x80\xA6"},
	    {"a", "a"},
	    {"ab", "\xE2\x80\xA6"},  // room for the ellipsis only
	};
	for (const FitCase& c : cases) {
		float width = width_of(c.fitted);
		EXPECT_EQ(TruncatedText::Truncate(*be_plain_font, c.text, width), c.fitted)
		    << "\"" << c.text << "\" in " << width << " pixels";
	}
	// One pixel less than the ellipsis needs gives an empty string, not a part of the text without
	// its mark.
	EXPECT_EQ(TruncatedText::Truncate(*be_plain_font, "abc", width_of(kEllipsis) - 1), "")
	    << "not even the ellipsis fits";
	EXPECT_EQ(TruncatedText::Truncate(*be_plain_font, "abc", 0), "");
}

TEST(TruncatedTextTest, EveryWidthGivesWholeCharactersThatFit)
{
	// Mixes characters of one to four bytes with a combining accent. The literal is split before
	// the "b" because a hex escape takes in every hex digit that follows it.
	const std::string text =
	    "a\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x99\x82"
	    "b\xCC\x81z";
	float whole = width_of(text);
	// Half-pixel steps from nothing to just past the whole width pass through the empty result,
	// the cuts and the untouched text.
	for (float width = 0; width <= whole + 2; width += 0.5f) {
		std::string fitted = TruncatedText::Truncate(*be_plain_font, text, width);
		SCOPED_TRACE("width " + std::to_string(width) + ": \"" + fitted + "\"");
		EXPECT_TRUE(harness::IsWholeUtf8(fitted));
		EXPECT_LE(width_of(fitted), width);
		// Only a cut text carries the ellipsis; the whole text and the empty one have nothing more
		// to check.
		if (fitted == text || fitted.empty())
			continue;
		ASSERT_GE(fitted.size(), kEllipsis.size());
		// For example, "a\xC3\xA9" with its ellipsis is six bytes; taking off the last three
		// leaves the three that must begin the text.
		std::string start = fitted.substr(0, fitted.size() - kEllipsis.size());
		EXPECT_EQ(fitted.substr(start.size()), kEllipsis);
		EXPECT_EQ(text.compare(0, start.size(), start), 0) << "a start of the text";
	}
}

TEST(TruncatedTextTest, BadBytesFromOutsideNeitherCrashNorGrow)
{
	// Bytes that never occur in UTF-8, a lead byte without its continuation, and stray
	// continuation bytes. The text has 15 bytes, so no result may be longer than 18.
	const std::string text =
	    "\xFF\xFE"
	    "abc\xC3"
	    "def\x80\x80ghij";
	for (float width : {0.0f, 5.0f, 12.0f, 20.0f, 200.0f}) {
		std::string fitted = TruncatedText::Truncate(*be_plain_font, text, width);
		EXPECT_LE(fitted.size(), text.size() + kEllipsis.size());
	}
}

TEST(TruncatedTextTest, TheFitIsKeptUntilTheTextWidthOrFontChanges)
{
	TruncatedText text;
	text.SetText("Alerts (Last 5 hours)");
	// A copy, to compare with later fits from the same object. A fit kept too long would show up
	// in one of the calls below, which change the width, the font and the text.
	std::string narrow = text.Fit(*be_plain_font, 40);
	EXPECT_NE(narrow, text.Text());
	EXPECT_EQ(text.Fit(*be_plain_font, 400), "Alerts (Last 5 hours)");
	BFont big(*be_plain_font);
	big.SetSize(30);
	EXPECT_NE(text.Fit(big, 40), narrow);
	text.SetText("ok");
	EXPECT_EQ(text.Fit(big, 400), "ok");
}

namespace {

class StringViewTest : public harness::ControlWindowTest
{
protected:
	BStringView* Add(const char* text, alignment align, BRect frame = BRect(20, 20, 219, 39))
	{
		auto* view = new BStringView(frame, "text", text);
		view->SetAlignment(align);
		fWindow->AddChild(view);
		return view;
	}

	// Goes through the columns from left to right and leaves each at its first dark pixel, so
	// first is set once and last moves on to the rightmost column with ink.
	InkSpan Ink(int32 top, int32 bottom)
	{
		InkSpan span;
		for (int32 x = 0; x < 320; x++) {
			for (int32 y = top; y <= bottom; y++) {
				if ((Pixel(x, y) & 0xff) < 0x80) {
					if (span.first < 0)
						span.first = x;
					span.last = x;
					break;
				}
			}
		}
		return span;
	}
};

}  // namespace

TEST_F(StringViewTest, AlignmentPlacesTheTextInTheView)
{
	Add("Left", B_ALIGN_LEFT);
	Add("Centre", B_ALIGN_CENTER, BRect(20, 50, 219, 69));
	Add("Right", B_ALIGN_RIGHT, BRect(20, 80, 219, 99));
	Start();
	InkSpan left = Ink(20, 39), centre = Ink(50, 69), right = Ink(80, 99);
	EXPECT_LE(left.first, 22);
	EXPECT_GE(right.last, 216);
	EXPECT_LE(right.last, 219);
	// The view's columns 20 to 219 have their middle at 119.5. The tolerance is there because ink
	// need not fill the width its letters are given.
	EXPECT_NEAR((centre.first + centre.last) / 2.0, 119.5, 2.5);
	EXPECT_EQ(Hex(Pixel(10, 30)), Hex(kPanel)) << "the view sits on the panel";
}

TEST_F(StringViewTest, TextIsShownAsWrittenNeverAsMarkup)
{
	const char* text = "<b>big</b> &amp; 100%s";
	Add(text, B_ALIGN_LEFT);
	Start();
	InkSpan ink = Ink(20, 39);
	// Had the tags and the entity been interpreted, the ink would be far narrower than the
	// measured text.
	EXPECT_NEAR(ink.last - ink.first + 1, width_of(text), 3)
	    << "the tags and the entity are drawn, not interpreted";
}

TEST_F(StringViewTest, ATextTooWideIsShortenedInsideTheView)
{
	BStringView* view = Add("http://www.example.org/a/long/path/to/the/page.html", B_ALIGN_LEFT,
	                        BRect(20, 20, 119, 39));
	Start();
	InkSpan ink = Ink(20, 39);
	EXPECT_GE(ink.last, 100) << "the room is used";
	EXPECT_LE(ink.last, 119) << "nothing past the view's edge";
	ASSERT_TRUE(fProbe->Run([&] { view->SetText("short"); }));
	Settle();
	// The long text reached column 100 or beyond, so this also shows that its old ink was erased.
	EXPECT_LT(Ink(20, 39).last, 60);
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_STREQ(view->Text(), "short"); }));
}
