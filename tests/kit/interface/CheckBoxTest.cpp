// Checkboxes: clicks and Space toggle and invoke, any value but
// B_CONTROL_OFF shows the tick, and the box's look.

#include <CheckBox.h>
#include <ControlPainter.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Display;
using harness::Hex;
using harness::Log;

namespace {

// It is logged with the box's new value: "togl 1" when switched on, "togl 0" when switched off.
constexpr uint32 kMsgToggled = 'togl';

class CheckBoxTest : public harness::ControlWindowTest
{
protected:
	void SetUp() override
	{
		ControlWindowTest::SetUp();
		BHandler* inbox = MakeInbox();
		fBox = new BCheckBox(BRect(10, 10, 109, 28), "tcp", "TCP", new BMessage(kMsgToggled));
		fWindow->AddChild(fBox);
		EXPECT_EQ(fBox->SetTarget(inbox), B_OK);
	}

	// The box's square in window coordinates.
	BRect Square()
	{
		BRect square;
		EXPECT_TRUE(fProbe->Run([&] {
			// The painter gives the square in the checkbox's coordinates. The checkbox is a direct
			// child of the window, so one conversion to the parent yields the coordinates Pixel
			// takes.
			square = ControlPainter::Default().CheckBoxSquare(fBox, fBox->Bounds());
			square = fBox->ConvertToParent(square);
		}));
		return square;
	}

	int32 Value()
	{
		// -1 is neither on nor off, so a read that never ran cannot pass for either. Tests call
		// this straight after injecting input, which relies on that input being handled first.
		int32 value = -1;
		EXPECT_TRUE(fProbe->Run([&] { value = fBox->Value(); }));
		return value;
	}

	BCheckBox* fBox = NULL;
};

}  // namespace

TEST_F(CheckBoxTest, AClickTogglesAndInvokesWithTheNewValue)
{
	Start();
	Click(BPoint(60, 19));
	EXPECT_EQ(Value(), B_CONTROL_ON);
	// The first click was on the label and this one is on the square; the whole frame toggles the
	// box.
	Click(BPoint(14, 19));
	EXPECT_EQ(Value(), B_CONTROL_OFF);
	EXPECT_EQ(TakeLog(), (Log{"togl 1", "togl 0"}));
}

TEST_F(CheckBoxTest, AReleaseOutsideOrADisabledBoxChangesNothing)
{
	Start();
	Display().InjectMouseDown(fId, BPoint(20, 19), B_PRIMARY_MOUSE_BUTTON);
	// The point is outside the frame, which ends at (109, 28), so the press that began inside is
	// dropped.
	Display().InjectMouseUp(fId, BPoint(200, 150));
	EXPECT_EQ(Value(), B_CONTROL_OFF);
	ASSERT_TRUE(fProbe->Run([&] { fBox->SetEnabled(false); }));
	Click(BPoint(20, 19));
	EXPECT_EQ(Value(), B_CONTROL_OFF);
	EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(CheckBoxTest, SpaceTogglesTheFocusedBox)
{
	Start();
	Key(" ");
	EXPECT_EQ(Value(), B_CONTROL_OFF) << "not focused";
	ASSERT_TRUE(fProbe->Run([&] { fBox->MakeFocus(); }));
	Key(" ");
	EXPECT_EQ(Value(), B_CONTROL_ON);
	Key(" ");
	EXPECT_EQ(Value(), B_CONTROL_OFF);
	// Three keys but two entries: the Space sent before the box had the focus left nothing.
	EXPECT_EQ(TakeLog(), (Log{"togl 1", "togl 0"}));
}

TEST_F(CheckBoxTest, SettingTheValueRedrawsWithoutInvoking)
{
	Start();
	BRect square = Square();
	int32 cx = (int32)((square.left + square.right) / 2);
	int32 cy = (int32)((square.top + square.bottom) / 2);
	EXPECT_EQ(Hex(Pixel(cx, cy)), Hex(kWhite)) << "an empty box is white";
	EXPECT_EQ(Hex(Pixel((int32)square.left + 3, (int32)square.top + 3)), Hex(kWhite));

	// The tick crosses the square's middle column somewhere.
	auto darkestInMiddleColumn = [&] {
		// Starts at white, so a result of 0xff means that no pixel in the column was darker.
		uint32 darkest = 0xff;
		// Two rows are left out at the top and the bottom, to keep the square's own outline from
		// passing for a tick.
		for (int32 y = (int32)square.top + 2; y <= (int32)square.bottom - 2; y++)
			darkest = std::min(darkest, Pixel(cx, y) & 0xff);
		return darkest;
	};
	// 7 and -1 stand for values that are neither on nor off. The box is not cleared between them,
	// so each must keep the tick showing.
	for (int32 value : {(int32)B_CONTROL_ON, 7, -1}) {
		ASSERT_TRUE(fProbe->Run([&] { fBox->SetValue(value); }));
		Settle();
		EXPECT_LT(darkestInMiddleColumn(), 0xd0u) << "value " << value << " shows a dark tick";
	}
	ASSERT_TRUE(fProbe->Run([&] { fBox->SetValue(B_CONTROL_OFF); }));
	Settle();
	EXPECT_EQ(Hex(Pixel(cx, cy)), Hex(kWhite));
	EXPECT_EQ(darkestInMiddleColumn(), 0xffu) << "an empty box has no tick";
	EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(CheckBoxTest, TheSquareSitsLeftOfTheLabelOnThePanel)
{
	Start();
	BRect square = Square();
	EXPECT_EQ(square.left, 10);
	EXPECT_EQ(square.Width(), square.Height()) << "a square";
	EXPECT_GE(square.Width(), 9);
	EXPECT_EQ(Hex(Pixel((int32)square.left - 1, 19)), Hex(kPanel));
	int ink = 0;
	// Starts two columns past the square, so its outline cannot count as label ink.
	for (int32 x = (int32)square.right + 2; x < 60; x++) {
		for (int32 y = 10; y <= 28; y++)
			ink += (Pixel(x, y) & 0xff) < 0x60;
	}
	EXPECT_GT(ink, 10) << "the label right of the square";
	// Column 100 is still inside the checkbox, whose frame ends at 109, so this checks that its
	// own background matches the panel.
	EXPECT_EQ(Hex(Pixel(100, 19)), Hex(kPanel)) << "nothing past the label";
}
