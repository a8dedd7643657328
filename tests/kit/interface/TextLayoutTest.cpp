// BTextLayout: caret positions from the layout of the whole line (exact with
// kerning), hit testing, and character and word steps that never land inside
// a character.

#include <Font.h>
#include <TextLayout.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// True when offset is where a UTF-8 character starts (or the text's end).
bool at_character_start(const std::string& text, int32 offset)
{
	// UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xc0 gives 0x80 for them
	// alone. The end is tested first. A combining accent passes too: its lead byte 0xcc masks to
	// 0xc0, so accents need a check of their own.
	return offset == (int32)text.size() || ((unsigned char)text[offset] & 0xc0) != 0x80;
}

// Every caret position, walking with NextCharacter from the start.
std::vector<int32> stops_of(const BTextLayout& layout)
{
	// Offset 0 is a stop even in an empty text. The walk ends only if NextCharacter moves forward
	// until it reaches TextLength, which becomes the last stop.
	std::vector<int32> stops = {0};
	while (stops.back() < layout.TextLength())
		stops.push_back(layout.NextCharacter(stops.back()));
	return stops;
}

}  // namespace

TEST(TextLayoutTest, CaretsInAKernedLineComeFromTheWholeLine)
{
	const BFont& font = *be_plain_font;
	BTextLayout layout(font);
	layout.SetText("AV");
	// Measured one by one, the letters get no kerning between them, so this sum is the width the
	// pair must fall short of.
	float apart = font.StringWidth("A") + font.StringWidth("V");
	EXPECT_LT(layout.Width(), apart - 0.1f) << "Liberation Sans kerns A and V";
	EXPECT_EQ(layout.Width(), font.StringWidth("AV")) << "as wide as it is drawn";
	EXPECT_EQ(layout.CaretX(0), 0.0f);
	EXPECT_LT(layout.CaretX(1), font.StringWidth("A") - 0.1f)
	    << "the V tucks under the A, and so does the caret before it";
	EXPECT_EQ(layout.CaretX(2), layout.Width());
	EXPECT_EQ(layout.CaretX(99), layout.Width()) << "clamped";
	EXPECT_EQ(layout.CaretX(-3), 0.0f);
}

TEST(TextLayoutTest, HitTestingFindsTheNearestCaretAndTheCharacterUnderAPoint)
{
	BTextLayout layout;
	layout.SetText("WAVE To 0123");
	std::vector<int32> stops = stops_of(layout);
	// One stop per byte here lets the loop below treat neighbouring stops as the two edges of one
	// character.
	ASSERT_EQ(stops.size(), (size_t)layout.TextLength() + 1) << "one stop per ASCII character";
	for (size_t i = 0; i + 1 < stops.size(); i++) {
		// With edges at 10 and 18, x 12 is nearest the caret at 10 and x 16 the one at 18, yet
		// both points lie on the same character. OffsetAt therefore changes its answer halfway
		// across, and CharacterAt does not.
		float left = layout.CaretX(stops[i]);
		float right = layout.CaretX(stops[i + 1]);
		SCOPED_TRACE("character " + std::to_string(i));
		ASSERT_LT(left, right);
		EXPECT_EQ(layout.OffsetAt(left + (right - left) * 0.25f), stops[i]);
		EXPECT_EQ(layout.OffsetAt(left + (right - left) * 0.75f), stops[i + 1]);
		EXPECT_EQ(layout.CharacterAt(left + (right - left) * 0.75f), stops[i]);
	}
	// Outside the line OffsetAt clamps to the nearer end, while CharacterAt answers -1.
	EXPECT_EQ(layout.OffsetAt(-10), 0);
	EXPECT_EQ(layout.OffsetAt(layout.Width() + 10), layout.TextLength());
	EXPECT_EQ(layout.CharacterAt(-1), -1);
	EXPECT_EQ(layout.CharacterAt(layout.Width() + 1), -1);
}

TEST(TextLayoutTest, MultiByteTextNeverGivesAnOffsetInsideACharacter)
{
	// Two- and three-byte characters, and an e with a combining acute accent.
	const std::string text = "Grüße € 1 ✓ cafe\xcc\x81!";
	BTextLayout layout;
	layout.SetText(text.c_str());
	for (float x = -2; x < layout.Width() + 2; x += 0.25f) {
		int32 offset = layout.OffsetAt(x);
		ASSERT_TRUE(at_character_start(text, offset)) << "x " << x << " gave " << offset;
		int32 under = layout.CharacterAt(x);
		ASSERT_TRUE(under == -1 || at_character_start(text, under)) << "x " << x;
	}
	std::vector<int32> stops = stops_of(layout);
	for (int32 stop : stops)
		EXPECT_TRUE(at_character_start(text, stop)) << stop;
	size_t accent = text.find("\xcc\x81");
	EXPECT_EQ(std::count(stops.begin(), stops.end(), (int32)accent), 0)
	    << "the accent belongs to its e";
	EXPECT_EQ(layout.PreviousCharacter(layout.TextLength()), layout.TextLength() - 1);
	for (size_t i = 1; i < stops.size(); i++)
		EXPECT_EQ(layout.PreviousCharacter(stops[i]), stops[i - 1]);
	// Inside a character counts as its start.
	size_t euro = text.find("€");
	EXPECT_EQ(layout.CaretX((int32)euro + 1), layout.CaretX((int32)euro));
	EXPECT_EQ(layout.NextCharacter((int32)euro + 1), (int32)euro + 3);
	// Any offset, inside a character, on the accent or past the ends, comes
	// back to the caret position at or before it.
	for (int32 offset = -2; offset <= layout.TextLength() + 2; offset++) {
		int32 expected = 0;
		for (int32 stop : stops)
			expected = stop <= offset ? stop : expected;
		EXPECT_EQ(layout.CaretAtOrBefore(offset), expected) << "offset " << offset;
	}
}

// In a right-to-left run the caret before each letter stands at its right
// edge, so the carets of a Hebrew word run leftwards as the offsets grow.
TEST(TextLayoutTest, RightToLeftTextPlacesCaretsFromTheRight)
{
	const std::string text = "ok \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d end";  // "ok shalom end"
	BTextLayout layout;
	layout.SetText(text.c_str());
	size_t hebrew = text.find("\xd7");
	// "ok " fills bytes 0 to 2 and each Hebrew letter takes two, so the letters start at 3, 5, 7
	// and 9. The loop compares the carets at 5, 7 and 9.
	float previous = layout.CaretX((int32)hebrew + 2);
	for (int32 letter = 2; letter < 4; letter++) {
		float x = layout.CaretX((int32)hebrew + 2 * letter);
		EXPECT_LT(x, previous) << "letter " << letter;
		previous = x;
	}
	for (float x = -1; x < layout.Width() + 1; x += 0.5f) {
		int32 offset = layout.OffsetAt(x);
		ASSERT_TRUE(at_character_start(text, offset)) << "x " << x;
		int32 under = layout.CharacterAt(x);
		ASSERT_TRUE(under == -1 || at_character_start(text, under)) << "x " << x;
	}
	int32 first = layout.CharacterAt(layout.CaretX((int32)hebrew) - 0.5f);
	EXPECT_EQ(first, (int32)hebrew) << "the first Hebrew letter lies left of its caret";
}

TEST(TextLayoutTest, WordStepsStopAtWordEndsForwardAndStartsBackward)
{
	BTextLayout layout;
	// The words span 0-6, 10-14 and 15-20, with the star at 7. Forward from 6 passes the star and
	// stops at 14; backward from 10 passes it again and stops at 0.
	layout.SetText("select *  from event");
	EXPECT_EQ(layout.NextWordBoundary(0), 6);
	EXPECT_EQ(layout.NextWordBoundary(6), 14) << "the star is no word";
	EXPECT_EQ(layout.NextWordBoundary(14), 20);
	EXPECT_EQ(layout.NextWordBoundary(20), 20);
	EXPECT_EQ(layout.PreviousWordBoundary(20), 15);
	EXPECT_EQ(layout.PreviousWordBoundary(15), 10);
	EXPECT_EQ(layout.PreviousWordBoundary(10), 0);
	EXPECT_EQ(layout.PreviousWordBoundary(0), 0);
}

TEST(TextLayoutTest, BytesThatAreNotUtf8CountAsOneCharacterEach)
{
	// The literal is split because c and d are hex digits and would otherwise be read as part of
	// the \xfe escape.
	const std::string text =
	    "ab\xff\xfe"
	    "cd";
	BTextLayout layout;
	layout.SetText(text.c_str());
	std::vector<int32> expected = {0, 1, 2, 3, 4, 5, 6};
	EXPECT_EQ(stops_of(layout), expected) << "offsets are those of the text as given";
	for (size_t i = 1; i < expected.size(); i++)
		EXPECT_GT(layout.CaretX(expected[i]), layout.CaretX(expected[i - 1]));
	EXPECT_EQ(layout.OffsetAt(layout.CaretX(3) + 0.1f), 3);
}

TEST(TextLayoutTest, FontTextAndThreadChangesLayTheLineOutAgain)
{
	BTextLayout layout;
	layout.SetText("Vantarel");
	float plain = layout.Width();
	BFont big(*be_plain_font);
	// The text is not set again, so the new width shows that SetFont alone discards the old
	// layout.
	big.SetSize(20);
	layout.SetFont(big);
	EXPECT_NEAR(layout.Width(), 2 * plain, 1.0f);
	// The length counts bytes: the first 8 are "Vantarel", and the rest must not add to the width.
	layout.SetText("Vantarel and more", 8);
	EXPECT_EQ(layout.TextLength(), 8);
	EXPECT_EQ(layout.Width(), big.StringWidth("Vantarel"));
	float here = layout.CaretX(3);
	float there = -1;
	// The join comes before the read of there, whose starting value of -1 could not pass for a
	// caret position.
	std::thread other([&] { there = layout.CaretX(3); });
	other.join();
	EXPECT_EQ(there, here) << "another thread's engine lays it out alike";
	layout.SetText(NULL);
	EXPECT_EQ(layout.Width(), 0.0f);
	EXPECT_EQ(layout.OffsetAt(5), 0);
	EXPECT_EQ(layout.NextCharacter(0), 0);
}
