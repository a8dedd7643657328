// Long texts are cut to what a line could show before anything measures
// them: by characters, never inside one, and with the ellipsis whenever
// the text goes on past what is shown, however narrow its characters.

#include <Font.h>

#include <string>

#include <gtest/gtest.h>

#include "TextCap.h"
#include "TruncatedText.h"
#include "support/WholeUtf8.h"

using BPrivate::LeadingCharacters;
using BPrivate::MostShownCharacters;
using BPrivate::TrailingCharacters;
using BPrivate::TruncatedText;

namespace {

const std::string kEllipsis(TruncatedText::kEllipsis);
const std::string kAcute = "\xCC\x81";          // U+0301, combining: no width of its own
const std::string kSun = "\xE6\x97\xA5";        // three bytes
const std::string kSmile = "\xF0\x9F\x99\x82";  // four bytes

std::string Repeated(const std::string& piece, size_t times)
{
	std::string text;
	text.reserve(piece.size() * times);
	for (size_t i = 0; i < times; i++)
		text += piece;
	return text;
}

float WidthOf(const std::string& text)
{
	return be_plain_font->StringWidth(text.c_str(), (int32)text.size());
}

// The rule itself, the slow way: the longest start of whole characters
// that fits with the ellipsis, blanks before the cut dropped.
std::string LongestStart(const std::string& text, float width)
{
	if (WidthOf(text) <= width)
		return text;
	std::string best;
	for (size_t cut = 0; cut < text.size(); cut++) {
		if (((unsigned char)text[cut] & 0xC0) == 0x80)
			continue;
		std::string start = text.substr(0, cut);
		while (!start.empty() && start.back() == ' ')
			start.pop_back();
		if (WidthOf(start + kEllipsis) <= width)
			best = start + kEllipsis;
	}
	return best;
}

struct CapCase
{
	const char* what;
	std::string text;
	size_t count;
	std::string leading;
	std::string trailing;
};

}  // namespace

TEST(TextCapTest, TextsAreCutByCharactersNeverInsideOne)
{
	const std::string mixed = "a\xC3\xA9" + kSun + kSmile + "b";
	const std::string stray(10000, '\x80');
	const CapCase cases[] = {
	    {"ASCII", "abcdef", 3, "abc", "def"},
	    {"exactly the count", "abc", 3, "abc", "abc"},
	    {"shorter than the count", "ab", 5, "ab", "ab"},
	    {"none", "abc", 0, "", ""},
	    {"two-byte at the cap", mixed, 2, "a\xC3\xA9", kSmile + "b"},
	    {"three-byte at the cap", mixed, 3, "a\xC3\xA9" + kSun, kSun + kSmile + "b"},
	    {"four-byte at the cap", mixed, 4, "a\xC3\xA9" + kSun + kSmile,
	     "\xC3\xA9" + kSun + kSmile + "b"},
	    {"combining marks count", "e" + kAcute + "e" + kAcute, 2, "e" + kAcute, "e" + kAcute},
	    {"stray continuation bytes", "a" + stray + "b", 3, "a" + stray.substr(0, 11),
	     stray.substr(0, 11) + "b"},
	};
	for (const CapCase& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(LeadingCharacters(c.text, c.count), c.leading);
		EXPECT_EQ(TrailingCharacters(c.text, c.count), c.trailing);
	}
}

TEST(TextCapTest, ALineShowsAtMostATenthOfAnEmACharacter)
{
	BFont font(*be_plain_font);
	for (float size : {1.0f, 10.0f, 48.0f}) {
		font.SetSize(size);
		for (float width : {0.0f, 50.0f, 300.0f, 4000.0f}) {
			size_t most = MostShownCharacters(font, width);
			EXPECT_GE(most, (size_t)(width / std::max(size / 10, 0.5f))) << size << " " << width;
			EXPECT_LE(most, BPrivate::kMostCharacters);
		}
	}
	EXPECT_LT(MostShownCharacters(*be_plain_font, 300), MostShownCharacters(*be_plain_font, 600));
	EXPECT_EQ(MostShownCharacters(*be_plain_font, 1e30f), BPrivate::kMostCharacters);
	EXPECT_EQ(MostShownCharacters(*be_plain_font, -1), MostShownCharacters(*be_plain_font, 0));
}

namespace {

struct TruncateCase
{
	const char* what;
	std::string text;
	float width;
	// The text cut as a short text of its start would be, or whole.
	std::string expected;
};

}  // namespace

// A long text shows as its short start would: the cut, with its ellipsis,
// is the one the first screenful of characters gives. Characters without
// width cannot make a text of any length fit: past the cap it is cut.
TEST(TextCapTest, ALongTextIsCutAsItsStartWouldBe)
{
	const float width = 200;
	const size_t cap = MostShownCharacters(*be_plain_font, width);
	const std::string ascii = Repeated("abcdefghij ", 100000);
	const std::string suns = Repeated(kSun, 400001);
	const std::string marks = "a" + Repeated(kAcute, 400000);
	// As many characters as the cap allows: one letter and its accents.
	const std::string fits = "a" + Repeated(kAcute, cap - 1);
	ASSERT_LE(WidthOf(fits + kEllipsis), width) << "the accents take no room";
	const std::string name = "ET SCAN Suspicious inbound";
	const TruncateCase cases[] = {
	    {"ASCII of a megabyte", ascii, width, LongestStart(ascii.substr(0, 200), width)},
	    {"multibyte, the cap inside a character", suns, width,
	     LongestStart(suns.substr(0, 3 * 40), width)},
	    {"combining marks", marks, width, fits + kEllipsis},
	    {"exactly the cap, fitting", fits, width, fits},
	    {"one over the cap", fits + kAcute, width, fits + kEllipsis},
	    {"exactly its width", name, WidthOf(name), name},
	    {"one pixel short", name, WidthOf(name) - 1, LongestStart(name, WidthOf(name) - 1)},
	};
	for (const TruncateCase& c : cases) {
		SCOPED_TRACE(c.what);
		std::string cut = TruncatedText::Truncate(*be_plain_font, c.text, c.width);
		EXPECT_EQ(cut, c.expected);
		EXPECT_TRUE(harness::IsWholeUtf8(cut));
		EXPECT_LE(WidthOf(cut), c.width);
		EXPECT_EQ(
		    c.text.compare(0, cut.size() - kEllipsis.size(), cut, 0, cut.size() - kEllipsis.size()),
		    0)
		    << "a start of the text";
	}
}

// 400,001 letters are wider than the text engine can count (about 2.1
// million pixels): the cut still ends in its ellipsis.
TEST(TextCapTest, ATextWiderThanTheEngineCanCountStillGetsItsEllipsis)
{
	const std::string text(400001, 'x');
	for (float width : {60.0f, 500.0f, 3000.0f}) {
		std::string cut = TruncatedText::Truncate(*be_plain_font, text, width, "...");
		ASSERT_GT(cut.size(), 3u) << width;
		EXPECT_EQ(cut.substr(cut.size() - 3), "...") << width;
		EXPECT_EQ(cut.find_first_not_of('x'), cut.size() - 3) << width;
		EXPECT_LE(WidthOf(cut), width);
		EXPECT_GT(WidthOf(cut + "x"), width - WidthOf("x") - 1) << "the longest start that fits";
	}
}
