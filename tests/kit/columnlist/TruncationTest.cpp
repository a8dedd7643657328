// Cut texts: the rule (the longest start that fits with "...", spaces
// before the cut dropped, never half a UTF-8 character), where a cell's
// text stands, and the cut made again after a resize only for a column
// that asks for it.

#include <string>

#include <gtest/gtest.h>

#include "CLVTruncationCache.h"
#include "ListHarness.h"
#include "TextCap.h"
#include "support/WholeUtf8.h"

using BPrivate::CLVTruncationCache;
using harness::ColumnSpec;

namespace {

float width_of(const std::string& text)
{
	return be_plain_font->StringWidth(text.c_str());
}

// The cut is a start of text (spaces dropped) with "...", fits, and one
// more character would not.
void expect_longest_cut(const std::string& text, float width, const char* what)
{
	// The caller must pass a width too small for text but wide enough for the dots. A text
	// returned whole or empty fails the checks below.
	std::string cut = CLVTruncationCache::Cut(*be_plain_font, text, width);
	// This has to stop the function, because size() - 3 would wrap round for a shorter string.
	ASSERT_GE(cut.size(), 3u) << what;
	ASSERT_EQ(cut.substr(cut.size() - 3), "...") << what;
	std::string kept = cut.substr(0, cut.size() - 3);
	EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << what << ": " << cut;
	EXPECT_TRUE(kept.empty() || kept.back() != ' ') << what << ": spaces before the cut go";
	EXPECT_TRUE(harness::IsWholeUtf8(cut)) << what << ": " << cut;
	EXPECT_LE(width_of(cut), width) << what;
	// Bytes of the form 10xxxxxx continue a UTF-8 character, so next moves on to the end of the
	// whole character. If a three-byte character follows the kept part, next ends at kept.size() +
	// 3.
	size_t next = kept.size() + 1;
	while (next < text.size() && ((unsigned char)text[next] & 0xC0) == 0x80)
		next++;
	std::string longer = text.substr(0, next);
	while (!longer.empty() && longer.back() == ' ')
		longer.pop_back();
	// When the next character is a space, trimming brings longer back to what was kept. For "abc
	// d" cut after "abc" there is then nothing longer to measure.
	if (longer.size() > kept.size()) {
		EXPECT_GT(width_of(longer + "..."), width) << what << ": a longer start fits too";
	}
}

}  // namespace

TEST(TruncationRuleTest, TheLongestStartThatFitsWithDots)
{
	const std::string ascii = "ET SCAN Suspicious inbound to MSSQL port 1433";
	EXPECT_EQ(CLVTruncationCache::Cut(*be_plain_font, ascii, width_of(ascii)), ascii)
	    << "a text that fits stays whole";
	// The last width is one pixel short of the whole text, the closest case that must still be
	// cut.
	for (float width : {30.0f, 57.0f, 100.0f, width_of(ascii) - 1})
		expect_longest_cut(ascii, width, "ASCII");
	const std::string utf8 =
	    "\xC3\x9C"
	    "berwachung der Pr\xC3\xBC"
	    "fung \xE2\x80\xA6 \xE6\x97\xA5\xE6\x9C\xAC";
	// The small steps move the cut across characters of one, two and three bytes, so a cut inside
	// one would show up.
	for (float width = 12; width < width_of(utf8); width += 3)
		expect_longest_cut(utf8, width, "UTF-8");
	EXPECT_EQ(CLVTruncationCache::Cut(*be_plain_font, ascii, width_of("...") - 1), "")
	    << "not even the dots fit";
}

TEST(TruncationRuleTest, SpacesBeforeTheCutAreDropped)
{
	const std::string text = "abc      defghijkl";
	// The width has room for "abc", four of the six spaces and the dots. Half a pixel is added so
	// that rounding cannot decide the result.
	std::string cut = CLVTruncationCache::Cut(*be_plain_font, text, width_of("abc    ...") + 0.5f);
	EXPECT_EQ(cut, "abc...");
}

// A cell keeps only the start of its text that its column could show, and
// whether the text goes on: a text that differs only past that start keeps
// its cut; one that grows past it gets its dots, however narrow its
// characters.
TEST(TruncationCacheTest, ACellKeepsOnlyWhatItsWidthCouldShow)
{
	const float width = 100;
	const std::string acute = "\xCC\x81";  // combining: no room of its own
	std::string accents = "a";
	for (size_t i = 1; i < BPrivate::MostShownCharacters(*be_plain_font, width); i++)
		accents += acute;
	BPrivate::CLVTruncationCache cache;
	const uint32 row = 0;
	EXPECT_EQ(cache.Fit(row, 0, accents, *be_plain_font, width, false), accents);
	EXPECT_EQ(cache.Fit(row, 0, accents + acute, *be_plain_font, width, false), accents + "...")
	    << "longer than the column could show";
	EXPECT_EQ(cache.Fit(row, 0, accents, *be_plain_font, width, false), accents);

	std::string name(1000000, 'x');
	std::string cut = cache.Fit(row, 1, name, *be_plain_font, width, false);
	EXPECT_EQ(cut, CLVTruncationCache::Cut(*be_plain_font, name.substr(0, 100), width));
	name.back() = 'y';
	EXPECT_EQ(cache.Fit(row, 1, name, *be_plain_font, width, false), cut);
	name.front() = 'y';
	EXPECT_EQ(cache.Fit(row, 1, name, *be_plain_font, width, false), "y" + cut.substr(1));
}

namespace {

// These are column indexes and must match the order in which SetUp adds the columns.
enum { kRecut = 0, kKeep = 1 };

class TruncationTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		// Columns start at the list's left edge, x = 20, so they cover 20 to 79, 80 to 139 and 140
		// to 259. InkSpan is called with these numbers, so a changed width or frame must be
		// carried over there.
		AddList(
		    BRect(20, 30, 419, 230),
		    {{"Recut", 60, CLV_TELL_ITEMS_WIDTH, 20}, {"Keep", 60, 0, 20}, {"Right", 120, 0, 20}});
		fRow = MakeRow({kLong, kLong, nullptr});
		fRow->SetColumnContent(2, "right", true, true);
		fList->AddItem(fRow);
		ASSERT_NO_FATAL_FAILURE(Start());
	}

	std::string Shown(int32 column)
	{
		std::string shown;
		InList([&] { shown = fList->FitCellText(fRow, column, kLong); });
		return shown;
	}

	// The leftmost and rightmost columns of dark pixels in the first row
	// between x from and to (window coordinates).
	std::pair<int32, int32> InkSpan(int32 from, int32 to)
	{
		BPoint rows = RowsOrigin();
		// Both stay -1 when no dark pixel is found, and the lower bounds in the caller then fail.
		int32 first = -1, last = -1;
		for (int32 x = from; x <= to; x++) {
			for (int32 y = (int32)rows.y; y < (int32)rows.y + 20; y++) {
				// The colour is compared as one number with red in the highest byte, so red nearly
				// decides alone. That is enough to tell dark text from a light background.
				if (Pixel(x, y) < 0x808080) {
					if (first < 0)
						first = x;
					last = x;
					break;
				}
			}
		}
		return {first, last};
	}

	static constexpr const char* kLong = "Wide signature names are cut to fit their column";
	CLVEasyItem* fRow = NULL;
};

}  // namespace

TEST_F(TruncationTest, ACellIsCutWhenFirstDrawnAndAgainAfterAResizeWhenItsColumnAsks)
{
	// Both cuts must be taken before the resize, or the kept column would have no earlier cut to
	// hold on to.
	std::string recut = Shown(kRecut), kept = Shown(kKeep);
	EXPECT_EQ(recut, CLVTruncationCache::Cut(*be_plain_font, kLong, 56)) << "60 pixels less 4";
	EXPECT_EQ(kept, recut);
	InList([&] {
		fList->ColumnAt(kRecut)->SetWidth(200);
		fList->ColumnAt(kKeep)->SetWidth(200);
	});
	Settle();
	// The new width of 200 less 2 pixels on either side leaves 196.
	EXPECT_EQ(Shown(kRecut), CLVTruncationCache::Cut(*be_plain_font, kLong, 196))
	    << "cut again for the new width";
	EXPECT_EQ(Shown(kKeep), kept) << "keeps the cut it got";
	// This proves that the resize made a visible difference, so the kept cut is not just equal by
	// chance.
	EXPECT_GT(Shown(kRecut).size(), kept.size());
}

TEST_F(TruncationTest, TextStandsTwoPixelsInFromItsEdge)
{
	// The cell begins at x = 20, so ink is due at 22; one more pixel is allowed for the blank edge
	// of the first letter.
	auto [left, unused] = InkSpan(20, 79);
	EXPECT_GE(left, 22) << "2 pixels in from the cell's left edge";
	EXPECT_LE(left, 23);
	// The cell ends at 259, so the last ink must fall between 255 and 257. Starting beyond 200
	// shows that the text really stands at the right.
	auto [start, right] = InkSpan(140, 259);
	EXPECT_LE(right, 259 - 2) << "a right-justified text ends 2 pixels in";
	EXPECT_GE(right, 259 - 4);
	EXPECT_GT(start, 140 + 60);
}
