// Scroll bars: range, steps and proportion with whole values exact up to
// ten million, the arrows and page clicks (held, they repeat), the dragged
// thumb, the wheel on the bar and on its target, and the target it scrolls.

#include <AppDefs.h>
#include <OS.h>
#include <ScrollBar.h>
#include <Window.h>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"
#include "support/WaitFor.h"

using harness::Display;
using harness::Hex;
using harness::Log;

namespace {

// A float holds whole numbers exactly up to 2^24 = 16777216, so ten million and its neighbours can
// be compared with EXPECT_EQ.
constexpr float kTenMillion = 10000000;
// A vertical bar along the window's right edge: 15 x 200 pixels, arrows of
// 15 at both ends, the track from 14 to 185.
constexpr BRect kBarFrame(305, 0, 319, 199);
constexpr float kTrackStart = 14;
// 14 + 172 = 186, one past the track's last pixel, 185.
constexpr float kTrackPixels = 172;

// Logs each ValueChanged, then lets the base scroll the target.
class LoggingScrollBar : public BScrollBar
{
public:
	LoggingScrollBar(BRect frame, BView* target, float min, float max, orientation posture,
	                 Log* log)
	    : BScrollBar(frame, "bar", target, min, max, posture), fLog(log)
	{
	}

	void ValueChanged(float value) override
	{
		char text[32];
		// One decimal, so that a value that isn't whole shows up in the log.
		snprintf(text, sizeof(text), "%.1f", value);
		fLog->push_back(text);
		BScrollBar::ValueChanged(value);
	}

private:
	Log* fLog;
};

class ScrollBarTest : public harness::ControlWindowTest
{
protected:
	void SetUp() override
	{
		ControlWindowTest::SetUp();
		fTarget = new BView(BRect(0, 0, 299, 199), "target", B_FOLLOW_NONE, B_WILL_DRAW);
		fWindow->AddChild(fTarget);
		// Naming the target here also makes this the target's vertical bar. With the range 0 to
		// 1000 and the steps left alone, an arrow moves the value by 1.
		fBar = new LoggingScrollBar(kBarFrame, fTarget, 0, 1000, B_VERTICAL, &fLog);
		fWindow->AddChild(fBar);
	}

	float Value()
	{
		// Read in the window's thread, behind the input injected before the call, so tests can ask
		// right after an Inject without a Sync. The -1 remains if Run fails.
		float value = -1;
		EXPECT_TRUE(fProbe->Run([&] { value = fBar->Value(); }));
		return value;
	}

	// A failed ASSERT leaves only this function; the test that called it goes on.
	void Set(std::function<void()> change) { ASSERT_TRUE(fProbe->Run(std::move(change))); }

	// Waits, with the watchdog, until the value passes at least.
	bool WaitForValue(float atLeast)
	{
		return WaitFor([&] { return Value() >= atLeast; }, kThreadDeadline);
	}

	// Where the thumb lies along the bar, from the first and last pixel
	// that shows its light face colour down the bar's middle column.
	std::pair<int32, int32> ThumbSpan()
	{
		// Both stay -1 when no thumb is drawn, which callers can test for.
		int32 first = -1, last = -1;
		// Rows 15 to 184: the first and last pixel of the track are left out, and with them the
		// arrows beyond. Column 312 is the middle of 305 to 319.
		for (int32 y = (int32)kTrackStart + 1; y < (int32)(kTrackStart + kTrackPixels) - 1; y++) {
			if (Pixel(312, y) == kPanel) {
				if (first < 0)
					first = y;
				last = y;
			}
		}
		return {first, last};
	}

	BView* fTarget = NULL;
	LoggingScrollBar* fBar = NULL;
};

}  // namespace

TEST_F(ScrollBarTest, WholeValuesStayExactToTenMillion)
{
	Start();
	Set([&] {
		fBar->SetRange(0, kTenMillion);
		fBar->SetSteps(1, 37);
	});
	struct Case
	{
		float set;
		float expected;
	};
	// Values outside the range end at its nearer limit. 8388609 is 2^23 + 1: from 2^23 on,
	// neighbouring floats are 1 apart, so adding 0.5 to round it would give 8388610.
	const Case cases[] = {
	    {9999999, 9999999}, {kTenMillion + 5, kTenMillion},     {-3, 0}, {8388609, 8388609},
	    {1234567, 1234567}, {kTenMillion - 1, kTenMillion - 1},
	};
	for (const Case& c : cases) {
		Set([&] { fBar->SetValue(c.set); });
		EXPECT_EQ(Value(), c.expected) << "SetValue(" << c.set << ")";
	}
	// Drops the entries of the SetValue calls above; the last case left the value at 9999999, one
	// small step from the end.
	TakeLog();
	Display().InjectMouseDown(fId, BPoint(312, 190), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(fId, BPoint(312, 190));
	// A second click on the same arrow, now at the maximum, changes nothing and so must not appear
	// in the log.
	Click(BPoint(312, 190));
	EXPECT_EQ(Value(), kTenMillion) << "one step to the end, then no further";
	Click(BPoint(312, 5));
	EXPECT_EQ(Value(), kTenMillion - 1);
	Click(BPoint(312, 100));
	EXPECT_EQ(Value(), kTenMillion - 38) << "a page back, by the big step";
	EXPECT_EQ(TakeLog(), (Log{"10000000.0", "9999999.0", "9999962.0"}))
	    << "ValueChanged once per change";
	Set([&] {
		float small = 0, big = 0;
		fBar->GetSteps(&small, &big);
		EXPECT_EQ(small, 1);
		EXPECT_EQ(big, 37);
	});
}

TEST_F(ScrollBarTest, ARangeChangeMovesTheValueIntoIt)
{
	Start();
	Set([&] {
		fBar->SetValue(800);
		fBar->SetRange(0, 500);
		EXPECT_EQ(fBar->Value(), 500);
		fBar->SetRange(900, 100);
		float min = 0, max = 0;
		fBar->GetRange(&min, &max);
		EXPECT_EQ(min, 900);
		EXPECT_EQ(max, 900) << "a max below min counts as min";
		EXPECT_EQ(fBar->Value(), 900);
	});
	// Moving the value into a new range is reported like any other change.
	EXPECT_EQ(TakeLog(), (Log{"800.0", "500.0", "900.0"}));
}

TEST_F(ScrollBarTest, ArrowsStepAndRepeatWhileHeld)
{
	Start();
	// Away from 0, so that the up arrow has room to step back.
	Set([&] { fBar->SetValue(5); });
	Click(BPoint(312, 5));
	EXPECT_EQ(Value(), 4);
	Click(BPoint(312, 195));
	EXPECT_EQ(Value(), 5);

	Display().InjectMouseDown(fId, BPoint(312, 195), B_PRIMARY_MOUSE_BUTTON);
	// From 5 to 9 takes the step of the press itself and at least three repeats.
	EXPECT_TRUE(WaitForValue(9)) << "held, the arrow repeats";
	Display().InjectMouseUp(fId, BPoint(312, 195));
	float released = Value();
	// Long enough for a repeat that went on after the release to show.
	snooze(150000);
	EXPECT_EQ(Value(), released) << "and stops on release";
}

TEST_F(ScrollBarTest, AHeldArrowPausesWhileThePointerIsOffIt)
{
	Start();
	Display().InjectMouseDown(fId, BPoint(312, 195), B_PRIMARY_MOUSE_BUTTON);
	// The button is still reported as down: the pointer leaves the arrow without releasing it.
	Display().InjectMouseMoved(fId, BPoint(200, 100), B_PRIMARY_MOUSE_BUTTON);
	// The move must have been handled before the wait begins, or the arrow could repeat in the
	// meantime.
	EXPECT_TRUE(fProbe->Sync());
	snooze(400000);
	EXPECT_EQ(Value(), 1) << "the first step only";
	Display().InjectMouseUp(fId, BPoint(200, 100));
}

TEST_F(ScrollBarTest, PageClicksMoveByTheBigStepUntilTheThumbReachesThePointer)
{
	Start();
	Set([&] { fBar->SetSteps(1, 50); });
	Click(BPoint(312, 120));
	EXPECT_EQ(Value(), 50);
	Click(BPoint(312, 120));
	EXPECT_EQ(Value(), 100);
	// At 100 the thumb has left the start of the track, so pixel 16 now lies above it.
	Click(BPoint(312, 16));
	EXPECT_EQ(Value(), 50) << "above the thumb, back";

	// Held near the end of the track, the thumb walks there and stops.
	Set([&] { fBar->SetSteps(1, 100); });
	Display().InjectMouseDown(fId, BPoint(312, 170), B_PRIMARY_MOUSE_BUTTON);
	// From 50 in steps of 100 the value goes 150, 250 and so on; 850 is the first to pass 800.
	EXPECT_TRUE(WaitForValue(800));
	snooze(150000);
	float reached = Value();
	Display().InjectMouseUp(fId, BPoint(312, 170));
	EXPECT_LT(reached, 1000) << "it stopped under the pointer, short of the end";
	Settle();
	auto [first, last] = ThumbSpan();
	// The thumb's face must start no lower than the pointer and end at most 15 pixels above it.
	EXPECT_LE(first, 170);
	EXPECT_GE(last, 170 - 15);
}

TEST_F(ScrollBarTest, ADraggedThumbGivesWholeValuesAndReachesBothEnds)
{
	Start();
	Set([&] {
		fBar->SetRange(0, kTenMillion);
		fBar->SetProportion(0.1f);
	});
	Settle();
	auto [first, last] = ThumbSpan();
	ASSERT_GE(first, 0) << "a thumb is drawn";
	// 172 * 0.1 = 17.2 gives 17 pixels, of which 13 are face: two at each end go to the outline
	// and bevel.
	float thumbLength = std::round(kTrackPixels * 0.1f);
	EXPECT_EQ(last - first + 1, thumbLength - 4) << "its face, inside its outline and bevel";

	BPoint grip(312, (float)first + 3);
	Display().InjectMouseDown(fId, grip, B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseMoved(fId, grip + BPoint(0, 31), B_PRIMARY_MOUSE_BUTTON);
	float dragged = Value();
	EXPECT_EQ(dragged, std::round(dragged)) << "whole";
	// The thumb can travel 172 - 17 = 155 pixels, so 31 of them are a fifth of the range: 2000000.
	EXPECT_NEAR(dragged, kTenMillion * 31 / (kTrackPixels - thumbLength), 1);
	// Far outside the window's 200 rows: a drag goes on wherever the pointer is, until the
	// release.
	Display().InjectMouseMoved(fId, grip + BPoint(0, 500), B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Value(), kTenMillion) << "past the end is the end";
	Display().InjectMouseMoved(fId, grip + BPoint(0, -500), B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(Value(), 0);
	Display().InjectMouseUp(fId, grip + BPoint(0, -500));
}

TEST_F(ScrollBarTest, TheWheelTurnsTheBarOnItOrOnItsTarget)
{
	Start();
	// The wheel event carries no position, so the pointer is moved first to choose the view that
	// gets it.
	Display().InjectMouseMoved(fId, BPoint(312, 100));
	Display().InjectWheel(fId, 0, 2);
	EXPECT_EQ(Value(), 6) << "three small steps a notch";
	Display().InjectMouseMoved(fId, BPoint(100, 100));
	Display().InjectWheel(fId, 0, 1);
	EXPECT_EQ(Value(), 9) << "the target hands the wheel to its bar";
	// Five notches back are 15 steps from 9, which stops at 0 instead of -6.
	Display().InjectWheel(fId, 0, -5);
	EXPECT_EQ(Value(), 0);
	Display().InjectWheel(fId, 4, 0);
	EXPECT_EQ(Value(), 0) << "a vertical bar ignores the sideways wheel";
}

TEST_F(ScrollBarTest, TheBarScrollsItsTargetAndFollowsIt)
{
	Start();
	Set([&] {
		fBar->SetValue(40);
		EXPECT_EQ(fTarget->Bounds().top, 40);
		EXPECT_EQ(fTarget->Bounds().left, 0);
	});
	// Drops the entry of SetValue(40), so that the log checked below covers only the target's own
	// scrolling.
	TakeLog();
	Set([&] {
		fTarget->ScrollTo(0, 75);
		EXPECT_EQ(fBar->Value(), 75) << "scrolled by other means, the bar follows";
		// The bar stops at 1000 but must not call ValueChanged, whose base would scroll the target
		// back from 5000 to 1000.
		fTarget->ScrollTo(0, 5000);
		EXPECT_EQ(fBar->Value(), 1000) << "within its range";
		EXPECT_EQ(fTarget->Bounds().top, 5000) << "without pulling the target back";
	});
	EXPECT_EQ(TakeLog(), Log{}) << "following the target is no change of the user's";
}

TEST_F(ScrollBarTest, TargetAndBarForgetEachOtherWhenEitherGoes)
{
	Start();
	Set([&] {
		EXPECT_EQ(fTarget->ScrollBar(B_VERTICAL), fBar);
		EXPECT_EQ(fTarget->ScrollBar(B_HORIZONTAL), nullptr);
		// The orientation argument decides which place the bar takes, not its wide frame, so it
		// competes with fBar. It has no parent and can be deleted directly.
		auto* other = new BScrollBar(BRect(0, 185, 299, 199), "other", fTarget, 0, 10, B_VERTICAL);
		EXPECT_EQ(fTarget->ScrollBar(B_VERTICAL), other) << "the new bar takes the place";
		EXPECT_EQ(fBar->Target(), nullptr);
		delete other;
		EXPECT_EQ(fTarget->ScrollBar(B_VERTICAL), nullptr);
		// Tied together again, to check the other direction: the target goes first and the bar
		// must drop its pointer.
		fBar->SetTarget(fTarget);
		// A view has to leave its parent before it is deleted.
		fTarget->RemoveSelf();
		delete fTarget;
		EXPECT_EQ(fBar->Target(), nullptr);
		// Without a target the value still changes; there is just nothing to scroll.
		fBar->SetValue(10);
	});
	EXPECT_EQ(Value(), 10);
}

TEST_F(ScrollBarTest, HorizontalBarsTakeTheSidewaysWheelAndTheirArrows)
{
	// No target at all, so the wheel can reach this bar only when the pointer is on it.
	auto* bar = new BScrollBar(BRect(0, 185, 199, 199), "across", NULL, 0, 100, B_HORIZONTAL);
	fWindow->AddChild(bar);
	Start();
	auto value = [&] {
		float v = -1;
		EXPECT_TRUE(fProbe->Run([&] { v = bar->Value(); }));
		return v;
	};
	Click(BPoint(195, 192));
	EXPECT_EQ(value(), 1) << "the right arrow";
	Display().InjectMouseMoved(fId, BPoint(100, 192));
	Display().InjectWheel(fId, 1, 0);
	EXPECT_EQ(value(), 4);
	Display().InjectWheel(fId, 0, 1);
	EXPECT_EQ(value(), 7) << "with no vertical bar, the plain wheel too";
	Click(BPoint(5, 192));
	EXPECT_EQ(value(), 6) << "the left arrow";
}

TEST_F(ScrollBarTest, TheLookOfTrackThumbAndArrows)
{
	Start();
	// Half of 172 is a thumb of 86 pixels, with a face of 82 from 16 to 97; pixel 150 below is
	// bare track.
	Set([&] { fBar->SetProportion(0.5f); });
	Settle();
	auto [first, last] = ThumbSpan();
	EXPECT_EQ(first, (int32)kTrackStart + 2) << "at the value 0, the thumb starts the track";
	EXPECT_EQ(last - first + 1, kTrackPixels / 2 - 4);
	EXPECT_EQ(Hex(Pixel(312, 150)), "b8b8b8") << "the track beside the thumb is darker";
	EXPECT_EQ(Hex(Pixel(305, 100)), "808080") << "the bar's outline";
	// The dark pixels inside the up arrow's button, without its outermost lines.
	int dark = 0;
	for (int32 x = 306; x < 319; x++) {
		for (int32 y = 1; y < 14; y++)
			dark += (Pixel(x, y) & 0xff) < 0x40;
	}
	EXPECT_GT(dark, 3) << "the up arrow's mark";

	Set([&] { fBar->SetRange(0, 0); });
	Settle();
	int outline = 0;
	// Any thumb would cross the middle column with its grey outline at top and bottom.
	for (int32 y = 16; y < 184; y++)
		outline += Pixel(312, y) == 0x808080;
	EXPECT_EQ(outline, 0) << "nothing to scroll, no thumb";
	EXPECT_EQ(Hex(Pixel(312, 100)), Hex(kPanel)) << "and a plain track";
}
