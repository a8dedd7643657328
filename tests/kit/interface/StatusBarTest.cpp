// Status bars: the value held within its maximum, the texts that Update
// and SetTo change or keep, Reset, the messages that drive it, and the bar
// as drawn.

#include <ControlPainter.h>
#include <Message.h>
#include <StatusBar.h>
#include <Window.h>

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Hex;

namespace {

// Drives one BStatusBar through its setters and through posted messages, then checks both its
// state and its pixels. SetUp puts the bar into the harness window, and each test calls Start
// itself, so what is set before Start belongs to the bar before the window runs. After that,
// changes and reads go through fProbe->Run, and Read brings the state back as copies. The drawing
// tests sample pixels with Pixel, after Settle when they changed a running bar.
constexpr rgb_color kBarBlue = {119, 150, 255, 0};

// Holds the strings by value, so the results stay good when a later update replaces the bar's own.
struct Texts
{
	std::string text;
	std::string trailing;
	float value;
};

class StatusBarTest : public harness::ControlWindowTest
{
protected:
	void SetUp() override
	{
		ControlWindowTest::SetUp();
		// The width and place of the main window's hourly bars.
		fBar = new BStatusBar(BRect(10, 16, 140, 50), "sb1");
		fWindow->AddChild(fBar);
	}

	// EXPECT_TRUE, as the ASSERT macros return nothing and so cannot stand in a function that
	// returns a value.
	Texts Read()
	{
		Texts texts;
		EXPECT_TRUE(fProbe->Run([&] {
			texts = {fBar->Text(), fBar->TrailingText(), fBar->CurrentValue()};
		}));
		return texts;
	}

	BStatusBar* fBar = NULL;
};

}  // namespace

TEST_F(StatusBarTest, UpdateAddsToTheValueAndKeepsTextsGivenAsNull)
{
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		fBar->SetText("(leading)");
		fBar->SetTrailingText("(trailing)");
		fBar->Update(30);
	}));
	Texts texts = Read();
	EXPECT_EQ(texts.text, "(leading)");
	EXPECT_EQ(texts.trailing, "(trailing)");
	EXPECT_EQ(texts.value, 30);

	// 30 + 12.5 is 42.5, which a float holds exactly, so the plain comparison below is sound.
	ASSERT_TRUE(fProbe->Run([&] { fBar->Update(12.5f, "2 PM", NULL); }));
	texts = Read();
	EXPECT_EQ(texts.text, "2 PM");
	EXPECT_EQ(texts.trailing, "(trailing)") << "a NULL trailing text is kept";
	EXPECT_EQ(texts.value, 42.5f);

	// SetTo replaces the value where Update adds to it: 42.5 becomes 7, not 49.5.
	ASSERT_TRUE(fProbe->Run([&] { fBar->SetTo(7, NULL, ""); }));
	texts = Read();
	EXPECT_EQ(texts.text, "2 PM");
	EXPECT_EQ(texts.trailing, "") << "\"\" clears where NULL keeps";
	EXPECT_EQ(texts.value, 7);
}

TEST_F(StatusBarTest, TheValueStaysWithinZeroAndTheMaximum)
{
	Start();
	struct Step
	{
		const char* what;
		std::function<void()> act;
		float expected;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// The steps share one bar, so their order matters: each starts from the value the step before
	// it left. The last lowers the maximum under a value of 12, which falls to 0 with it.
	const Step steps[] = {
	    {"past the maximum", [&] { fBar->Update(250); }, 100},
	    {"below zero", [&] { fBar->Update(-1000); }, 0},
	    {"SetTo past the maximum", [&] { fBar->SetTo(101); }, 100},
	    {"a lower maximum pulls the value down", [&] { fBar->SetMaxValue(40); }, 40},
	    {"SetTo below zero", [&] { fBar->SetTo(-3); }, 0},
	    {"NaN changes nothing", [&] { fBar->SetTo(12), fBar->Update(nan); }, 12},
	    {"a negative maximum is zero", [&] { fBar->SetMaxValue(-5); }, 0},
	};
	for (const Step& step : steps) {
		ASSERT_TRUE(fProbe->Run(step.act));
		EXPECT_EQ(Read().value, step.expected) << step.what;
	}
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fBar->MaxValue(), 0); }));
}

TEST_F(StatusBarTest, ResetStartsAfreshWithNewLabels)
{
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		fBar->SetMaxValue(500);
		fBar->Update(80, "text", "trailing");
		// Reset undoes the maximum of 500 as well as the value and the texts; its arguments are
		// labels, not texts.
		fBar->Reset("Label", "Trailing label");
		EXPECT_EQ(fBar->CurrentValue(), 0);
		EXPECT_EQ(fBar->MaxValue(), 100);
		EXPECT_STREQ(fBar->Text(), "");
		EXPECT_STREQ(fBar->TrailingText(), "");
		EXPECT_STREQ(fBar->Label(), "Label");
		EXPECT_STREQ(fBar->TrailingLabel(), "Trailing label");
		fBar->Reset();
		EXPECT_STREQ(fBar->Label(), "");
	}));
}

TEST_F(StatusBarTest, MessagesDriveItFromAnotherThread)
{
	Start();
	BMessage update(B_UPDATE_STATUS_BAR);
	ASSERT_EQ(update.AddFloat("delta", 25), B_OK);
	ASSERT_EQ(update.AddString("text", "from a message"), B_OK);
	ASSERT_EQ(fWindow->PostMessage(&update, fBar), B_OK);
	// The same message posted again adds its delta again: 25 + 25 = 50. The reads below count on
	// the probe's work running after the messages already posted.
	ASSERT_EQ(fWindow->PostMessage(&update, fBar), B_OK);
	Texts texts = Read();
	EXPECT_EQ(texts.value, 50);
	EXPECT_EQ(texts.text, "from a message");
	BMessage reset(B_RESET_STATUS_BAR);
	ASSERT_EQ(reset.AddString("label", "again"), B_OK);
	ASSERT_EQ(fWindow->PostMessage(&reset, fBar), B_OK);
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fBar->CurrentValue(), 0);
		EXPECT_STREQ(fBar->Label(), "again");
	}));
}

TEST_F(StatusBarTest, TheBarIsFilledToItsShareUnderTheTexts)
{
	fBar->SetBarColor(kBarBlue);
	fBar->SetBarHeight(16);
	fBar->SetText("2 PM");
	fBar->SetTrailingText("40%");
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fBar->BarColor(), kBarBlue);
		EXPECT_EQ(fBar->BarHeight(), 16);
	}));
	// Find the bar's well: the first run of rows where the empty bar's
	// right end shows white.
	int32 top = 16;
	while (top <= 50 && Pixel(130, top) != kWhite)
		top++;
	int32 bottom = top;
	while (bottom + 1 <= 50 && Pixel(130, bottom + 1) == kWhite)
		bottom++;
	ASSERT_GT(top, 16 + 8) << "the bar lies below the text line";
	EXPECT_LE(bottom, 50);
	// A bar height of 16 less two pixels of frame above and below leaves 12 white rows.
	EXPECT_EQ(bottom - top + 1, 16 - 4) << "the well inside the bar's two-pixel frame";
	int32 middle = (top + bottom) / 2;
	EXPECT_EQ(Hex(Pixel(14, middle)), Hex(kWhite)) << "empty at 0";

	ASSERT_TRUE(fProbe->Run([&] { fBar->SetTo(50); }));
	Settle();
	// The well runs from 12 to 138: 127 pixels, half of them blue.
	EXPECT_EQ(Hex(Pixel(12, middle)), "7796ff");
	// Half of 127 is 63.5, so the fill ends within column 75. Columns 74 and 76 are tested on
	// either side of it, which leaves the rounding open.
	EXPECT_EQ(Hex(Pixel(74, middle)), "7796ff");
	EXPECT_EQ(Hex(Pixel(76, middle)), Hex(kWhite));

	int ink = 0;
	for (int32 x = 10; x <= 140; x++) {
		// Stops above the bar's frame, which starts two rows over the well, so that only the
		// texts' dark pixels count.
		for (int32 y = 16; y < top - 2; y++)
			ink += (Pixel(x, y) & 0xff) < 0x60;
	}
	EXPECT_GT(ink, 20) << "the texts above the bar";
}

TEST_F(StatusBarTest, ALongTextMakesRoomForTheTrailingText)
{
	fBar->SetText("a text far too long for the bar to hold");
	fBar->SetTrailingText("END");
	Start();
	float endWidth = be_plain_font->StringWidth("END");
	// The trailing text ends at the bar's right edge, 140; rounding its width up gives the
	// leftmost column it can touch.
	int32 endLeft = 140 - (int32)std::ceil(endWidth);
	// Between the shortened text and the trailing text stays a gap.
	int gap = 0;
	// Looks at the four columns from endLeft - 5 to endLeft - 2 and leaves out the one next to the
	// text. A column is blank when none of its rows is dark.
	for (int32 x = endLeft - 5; x < endLeft - 1; x++) {
		bool blank = true;
		for (int32 y = 16; y < 30; y++)
			blank = blank && (Pixel(x, y) & 0xff) >= 0x80;
		gap += blank;
	}
	EXPECT_EQ(gap, 4);
}
