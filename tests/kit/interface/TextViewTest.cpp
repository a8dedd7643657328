// Text views with the mouse and on the screen: clicks place the caret where
// the text's layout says, drags and double and triple clicks select, the
// caret and the selection show only in the focused field of the active
// window, a long text scrolls to keep the caret in view, the caret blinks
// by redrawing only itself, and hidden typing shows bullets.

#include <Font.h>
#include <TextLayout.h>
#include <TextView.h>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/TextViewHarness.h"
#include "support/WaitFor.h"

using harness::Display;
using harness::Hex;
using harness::KeyByte;
using harness::Selection;

namespace {

// Compared exactly by CaretShownAt, so a column that is merely dark grey does not count as the
// caret.
constexpr uint32 kBlack = 0x000000;
// The selection's highlight on a white field.
constexpr uint32 kHighlight = 0xb4b4b4;

// Judges the caret and the highlight by the pixels on the display instead of asking the view, so
// these tests also cover the drawing.
class TextViewTest : public harness::TextViewWindowTest
{
protected:
	// Whether the caret's column at offset is black from the line's top to
	// its bottom.
	bool CaretShownAt(int32 offset)
	{
		BPoint caret = CaretPoint(offset);
		BRect text = TextRectInWindow();
		// Layout positions can be fractions while the caret fills one whole column, so the
		// position is rounded to find that column.
		int32 x = (int32)std::round(caret.x);
		// The bottom is left out: rows run from the top for the height of the line. One row that
		// is not black is enough to say no.
		for (int32 y = (int32)text.top; y < (int32)(text.top + LineHeight()); y++) {
			if (Pixel(x, y) != kBlack)
				return false;
		}
		return true;
	}

	// Both edges are counted, as a BRect includes its right and bottom: from 0 to 9 is ten
	// columns. Callers take 1 off where a rectangle must stop short of an edge.
	int CountColour(BRect rect, uint32 colour)
	{
		int count = 0;
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++)
				count += Pixel(x, y) == colour;
		}
		return count;
	}
};

}  // namespace

TEST_F(TextViewTest, AClickPutsTheCaretAtTheNearestCharacterEdgeOfTheLayout)
{
	const std::string text = "Wave To ALL 0123";
	StartFocused();
	SetText(text, 0, 0);
	// A separate layout in the same font says where the edges should be, so the view's hit testing
	// is checked against something other than itself.
	BTextLayout layout(*be_plain_font);
	layout.SetText(text.c_str());
	float left = TextRectInWindow().left;
	float middle = CaretPoint(0).y;
	for (int32 i = 0; i + 1 < (int32)text.size(); i++) {
		float from = left + layout.CaretX(i), to = left + layout.CaretX(i + 1);
		SCOPED_TRACE("character " + std::to_string(i));
		// Clicks fall on whole pixels, so the points are rounded away from the middle of the
		// character. For one from 20 to 28, 22.4 becomes 22 and 25.6 becomes 26, on either side of
		// 24.
		Click(BPoint(std::floor(from + (to - from) * 0.3f), middle));
		EXPECT_EQ(GetSelection(), Selection(i, i)) << "first half: before it";
		Click(BPoint(std::ceil(from + (to - from) * 0.7f), middle));
		EXPECT_EQ(GetSelection(), Selection(i + 1, i + 1)) << "second half: after it";
	}
	Click(BPoint(kFrame.right - 5, middle));
	EXPECT_EQ(GetSelection(), Selection((int32)text.size(), (int32)text.size()))
	    << "past the end: at the end";
}

TEST_F(TextViewTest, DraggingSelectsBetweenThePressAndThePointerEitherWay)
{
	StartFocused();
	SetText("alpha beta gamma", 0, 0);
	Press(CaretPoint(2));
	// The pointer goes on to 9 but the button is let go at 8, and the selection must end at the
	// release, not at the last move.
	Display().InjectMouseMoved(fId, CaretPoint(9), B_PRIMARY_MOUSE_BUTTON);
	Release(CaretPoint(8));
	EXPECT_EQ(GetSelection(), Selection(2, 8));

	// There is no move between press and release here, so the release alone must extend the
	// selection. It is still reported with the smaller offset first.
	Press(CaretPoint(8));
	Release(CaretPoint(3));
	EXPECT_EQ(GetSelection(), Selection(3, 8)) << "dragged leftwards";

	// The press was at 8, so that end stays fixed and 3 to 8 becomes 8 to 12, not 3 to 12.
	Click(CaretPoint(12), B_SHIFT_KEY);
	EXPECT_EQ(GetSelection(), Selection(8, 12)) << "Shift+click extends from where the press was";
}

TEST_F(TextViewTest, DoubleClickSelectsAWordAndTripleClickTheLine)
{
	StartFocused();
	SetText("alpha beta gamma", 0, 0);
	BPoint inBeta = CaretPoint(8);
	// Offset 8 is the edge between e and t; two pixels to the left put the pointer on a letter
	// instead of between two.
	inBeta.x -= 2;
	Press(inBeta, 2);
	Release(inBeta);
	EXPECT_EQ(GetSelection(), Selection(6, 10)) << "the word under the pointer";

	// The 2 is the click count. The word first hit, 6 to 10, stays selected, and the drag to 14,
	// inside "gamma", takes that word up to its end at 16.
	Press(inBeta, 2);
	Display().InjectMouseMoved(fId, CaretPoint(14), B_PRIMARY_MOUSE_BUTTON);
	Release(CaretPoint(14));
	EXPECT_EQ(GetSelection(), Selection(6, 16)) << "a drag after a double click goes by words";

	BPoint inAlpha = CaretPoint(1);
	Press(inAlpha, 2);
	Release(inAlpha);
	EXPECT_EQ(GetSelection(), Selection(0, 5)) << "the first word";

	Press(inBeta, 3);
	Release(inBeta);
	EXPECT_EQ(GetSelection(), Selection(0, 16)) << "the whole line";
}

TEST_F(TextViewTest, TheFieldIsWhiteAndTheCaretShowsOnlyInTheActiveFocus)
{
	Start();
	// The caret stands between two spaces, so no letter's stroke is near the column that
	// CaretShownAt reads.
	SetText("ab  cd", 3, 3);
	BRect text = TextRectInWindow();
	EXPECT_EQ(Hex(Pixel((int32)text.right - 2, (int32)text.top + 4)), Hex(kWhite));
	EXPECT_EQ(Hex(Pixel((int32)kFrame.left, (int32)kFrame.top)), Hex(kWhite)) << "no frame";
	Settle();
	EXPECT_FALSE(CaretShownAt(3)) << "not focused";

	Activate();
	ASSERT_TRUE(fProbe->Run([&] {
		fView->MakeFocus();
		fView->Select(3, 3);
	}));
	Settle();
	EXPECT_TRUE(CaretShownAt(3)) << "focused in the active window";

	Display().InjectActivated(fId, false);
	Settle();
	EXPECT_FALSE(CaretShownAt(3)) << "the window went inactive";
	Activate();
	Settle();
	EXPECT_TRUE(CaretShownAt(3));

	// The focus and the active window stay as they were, so only the change to read-only can have
	// hidden the caret.
	ASSERT_TRUE(fProbe->Run([&] { fView->MakeEditable(false); }));
	Settle();
	EXPECT_FALSE(CaretShownAt(3)) << "no caret in a text that cannot be edited";
}

TEST_F(TextViewTest, TheSelectionIsHighlightedOnlyWhileFocused)
{
	StartFocused();
	SetText("selected", 0, 8);
	Settle();
	BRect text = TextRectInWindow();
	BPoint end = CaretPoint(8);
	// The rectangles include their last column and row, hence the 1 taken off. The one after the
	// selection starts two pixels on, to keep clear of the boundary itself.
	BRect selected(text.left, text.top, end.x - 1, text.top + LineHeight() - 1);
	BRect after(end.x + 2, text.top, text.right, text.top + LineHeight() - 1);
	// More than two full rows' worth of pure highlight, a low bar that leaves room for the letters
	// drawn over it.
	EXPECT_GT(CountColour(selected, kHighlight), selected.IntegerWidth() * 2)
	    << "the highlight lies behind the selected text";
	EXPECT_GT(Ink(selected), 20) << "and the text over it";
	EXPECT_EQ(CountColour(after, kHighlight), 0) << "nothing past the selection";

	ASSERT_TRUE(fProbe->Run([&] { fView->MakeFocus(false); }));
	Settle();
	EXPECT_EQ(CountColour(selected, kHighlight), 0) << "hidden once the focus left";
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fView->IsFocus(), false); }));
	EXPECT_EQ(GetSelection(), Selection(0, 8)) << "but kept";
}

TEST_F(TextViewTest, ALongTextScrollsToKeepTheCaretInView)
{
	// A hundred digits, so that the line is wider than the field and each offset is also a count
	// of digits.
	std::string text;
	for (int i = 0; i < 10; i++)
		text += "0123456789";
	StartFocused();
	SetText(text, 0, 0);
	Settle();
	BRect rect = TextRectInWindow();
	EXPECT_EQ(CaretPoint(0).x, rect.left) << "the start shows first";

	Key(KeyByte(B_END));
	Settle();
	float caret = CaretPoint(100).x;
	EXPECT_GE(caret, rect.left);
	EXPECT_LE(caret, rect.right) << "the caret at the end stays in view";
	// Within three pixels of the right edge: the line must scroll no further than needed, leaving
	// no wide gap after its end.
	EXPECT_GT(caret, rect.right - 3) << "with the line's end at the right edge";
	EXPECT_GT(Ink(BRect(rect.right - 8, rect.top, rect.right - 1, rect.bottom)), 5)
	    << "the last digit shows";
	// One pixel left of the caret on the screen. It can only give 100 if the view adds the
	// scrolled distance before looking up the offset.
	Click(BPoint(caret - 1, CaretPoint(100).y));
	EXPECT_EQ(GetSelection(), Selection(100, 100)) << "hit tests see the scrolled line";

	Type("ab");
	caret = CaretPoint(102).x;
	EXPECT_LE(caret, rect.right) << "typing at the end scrolls along";
	for (int i = 0; i < 20; i++)
		Key(KeyByte(B_LEFT_ARROW));
	Key(KeyByte(B_HOME));
	EXPECT_EQ(CaretPoint(0).x, rect.left) << "Home scrolls back";
	// The field is narrowed before scrolling, so the text rectangle is read afresh in the checks
	// below; the one saved above is out of date.
	ASSERT_TRUE(fProbe->Run([&] {
		fView->ResizeBy(-100, 0);
		fView->ScrollToOffset(80);
	}));
	EXPECT_LE(CaretPoint(80).x, TextRectInWindow().right);
	EXPECT_GE(CaretPoint(80).x, TextRectInWindow().left) << "ScrollToOffset";
}

TEST_F(TextViewTest, AShortTextIsAlignedInTheTextRectangle)
{
	StartFocused();
	SetText("mid", 0, 0);
	BRect rect = TextRectInWindow();
	BTextLayout layout(*be_plain_font);
	layout.SetText("mid");
	// The view places the line by its width rounded up. With a width of 21.4 the line starts 22
	// before the right edge, and the caret at its end stands 0.6 short of that edge, which is what
	// the expected value below allows for.
	float width = std::ceil(layout.Width());
	EXPECT_EQ(CaretPoint(0).x, rect.left);
	ASSERT_TRUE(fProbe->Run([&] { fView->SetAlignment(B_ALIGN_RIGHT); }));
	EXPECT_FLOAT_EQ(CaretPoint(3).x, rect.right - width + layout.CaretX(3))
	    << "the end (and the caret after it) at the right";
	ASSERT_TRUE(fProbe->Run([&] { fView->SetAlignment(B_ALIGN_CENTER); }));
	float left = CaretPoint(0).x - rect.left;
	float right = rect.right - CaretPoint(3).x;
	EXPECT_LE(std::fabs(left - right), 2.0f) << "centred";
}

TEST_F(TextViewTest, TheCaretBlinksRedrawingOnlyItsOwnPixels)
{
	BPrivate::CaretBlinker::SetInterval(20 * 1000);
	StartFocused();
	SetText("ab  cd", 3, 3);
	Settle();
	// Polls the display until the caret is in the wanted state or the deadline passes, so the test
	// does not depend on catching a blink at a set moment.
	auto waitFor = [&](bool shown) {
		return WaitFor([&] { return CaretShownAt(3) == shown; }, kThreadDeadline);
	};
	// Waiting for the caret to go out, after everything has settled, makes the latest frame one
	// drawn by blinking, so the damage read next is the caret's and not that of the text.
	ASSERT_TRUE(waitFor(false)) << "the caret goes out";
	int32 frames = Display().FrameCount(fId);
	std::vector<display::PixelRect> damage = Display().LastDamage(fId);
	ASSERT_EQ(damage.size(), 1u);
	EXPECT_EQ(damage[0].width, 1) << "one pixel wide";
	EXPECT_EQ(damage[0].height, (int32)LineHeight()) << "the line's height";
	ASSERT_TRUE(waitFor(true)) << "and comes back";
	EXPECT_GT(Display().FrameCount(fId), frames);

	Display().InjectActivated(fId, false);
	// Lets the redraw caused by going inactive finish before the frames are counted; otherwise it
	// would be taken for a blink.
	Settle();
	frames = Display().FrameCount(fId);
	snooze(100 * 1000);
	EXPECT_TRUE(fProbe->Sync());
	EXPECT_EQ(Display().FrameCount(fId), frames) << "no blinking in an inactive window";
}

TEST_F(TextViewTest, HiddenTypingShowsABulletPerCharacterAndNeverTheText)
{
	// A second field of the same kind, 30 pixels below the tested one, to compare against pixel by
	// pixel. The window is only started, not focused, so no caret shows in one field and not in
	// the other.
	auto* plain = new BTextView(BRect(10, 40, 209, 61), "bullets", kTextRect,
	                            B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	plain->SetViewColor(255, 255, 255);
	fWindow->AddChild(plain);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		fView->HideTyping(true);
		fView->SetText("pa\xc3\x9f w\xe2\x82\xac");  // six characters, nine bytes
		// Six bullets of three bytes each, one for every character above and not one for every
		// byte.
		plain->SetText("\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2");
	}));
	Settle();
	BRect hidden = TextRectInWindow();
	BRect shown = hidden.OffsetByCopy(0, 30);
	EXPECT_GT(Ink(hidden), 10);
	EXPECT_EQ(Differing(hidden, shown), 0) << "the same pixels as six bullets";
	EXPECT_EQ(Text(), "pa\xc3\x9f w\xe2\x82\xac") << "the text itself is kept";

	// With the real text in the second field the two must differ, which shows that the match above
	// was no accident of two blank areas. The same text then serves to check that the letters
	// return.
	ASSERT_TRUE(fProbe->Run([&] { plain->SetText("pa\xc3\x9f w\xe2\x82\xac"); }));
	Settle();
	EXPECT_GT(Differing(hidden, shown), 20) << "and differ from the text";
	ASSERT_TRUE(fProbe->Run([&] { fView->HideTyping(false); }));
	Settle();
	EXPECT_EQ(Differing(hidden, shown), 0) << "shown again when no longer hidden";
}
