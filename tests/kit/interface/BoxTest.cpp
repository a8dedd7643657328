// Boxes: the three borders, the label set into the top edge, and the views
// inside.

#include <Box.h>
#include <ControlPainter.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Hex;

namespace {

// The etched border on panel grey: a shadow line with a light line inside
// it, as if cut into the panel.
constexpr uint32 kShadow = 0x989898;

// Tests add their boxes before Start and then read pixels in window coordinates. Later changes to
// a box go through fProbe->Run, with Settle before the pixels are read again.
class BoxTest : public harness::ControlWindowTest
{
protected:
	BBox* Add(BRect frame, border_style border, const char* label)
	{
		auto* box = new BBox(frame, "box", B_FOLLOW_NONE, B_WILL_DRAW, border);
		box->SetLabel(label);
		fWindow->AddChild(box);
		return box;
	}

	// Counts the pixels whose low byte is under 0x60, both ends of each range included. The
	// border's 0x98 is over that limit, so a region may cross the box's edge and still count only
	// text.
	int LabelInk(int32 left, int32 right, int32 top, int32 bottom)
	{
		int ink = 0;
		for (int32 x = left; x <= right; x++) {
			for (int32 y = top; y <= bottom; y++)
				ink += (Pixel(x, y) & 0xff) < 0x60;
		}
		return ink;
	}
};

}  // namespace

TEST_F(BoxTest, TheThreeBordersAsDrawn)
{
	Add(BRect(10, 10, 99, 89), B_FANCY_BORDER, NULL);
	Add(BRect(110, 10, 199, 89), B_PLAIN_BORDER, NULL);
	Add(BRect(210, 10, 299, 89), B_NO_BORDER, NULL);
	Start();
	EXPECT_EQ(Hex(Pixel(10, 50)), Hex(kShadow)) << "fancy: the shadow line";
	EXPECT_EQ(Hex(Pixel(11, 50)), Hex(kWhite)) << "fancy: the light line inside it";
	// The two lines are not mirrored. From the left, columns 10 and 11 are shadow then light, and
	// so are 98 and 99, which puts the right shadow one column inside the frame.
	EXPECT_EQ(Hex(Pixel(98, 50)), Hex(kShadow));
	EXPECT_EQ(Hex(Pixel(99, 50)), Hex(kWhite)) << "the light line runs outside on the right";
	EXPECT_EQ(Hex(Pixel(50, 10)), Hex(kShadow)) << "no label: the edge runs along the top";
	EXPECT_EQ(Hex(Pixel(50, 50)), Hex(kPanel)) << "the inside is the panel";

	EXPECT_EQ(Hex(Pixel(110, 50)), Hex(kShadow)) << "plain: one line";
	EXPECT_EQ(Hex(Pixel(111, 50)), Hex(kPanel));
	EXPECT_EQ(Hex(Pixel(199, 50)), Hex(kShadow));

	EXPECT_EQ(Hex(Pixel(210, 50)), Hex(kPanel)) << "none: nothing";
	EXPECT_EQ(Hex(Pixel(250, 10)), Hex(kPanel));
}

TEST_F(BoxTest, TheLabelSitsInAGapOfTheTopEdge)
{
	BBox* box = Add(BRect(10, 10, 189, 129), B_FANCY_BORDER, "Top Sources");
	Start();
	float inset = 0;
	// The painter is asked with "x" and not the box's own label, so the rows below hold only while
	// the inset does not depend on the label's text.
	ASSERT_TRUE(fProbe->Run([&] { inset = ControlPainter::Default().BoxTopInset(box, "x"); }));
	int32 edge = 10 + (int32)inset;
	EXPECT_EQ(Hex(Pixel(10, edge + 20)), Hex(kShadow));
	EXPECT_EQ(Hex(Pixel(180, edge)), Hex(kShadow)) << "the edge right of the label";
	// Column 12 is just past the two lines of the left side (10 and 11), so this reads the top
	// edge and not the side.
	EXPECT_EQ(Hex(Pixel(12, edge)), Hex(kShadow)) << "the edge left of the label";
	EXPECT_GT(LabelInk(18, 90, 10, edge + 6), 20) << "the label's ink";
	EXPECT_EQ(Hex(Pixel(10, 10)), Hex(kPanel)) << "above the edge, the panel";

	ASSERT_TRUE(fProbe->Run([&] {
		box->SetLabel(NULL);
		EXPECT_EQ(box->Label(), nullptr);
	}));
	Settle();
	// The region now holds the top edge itself, on row 10, and still counts zero because the
	// shadow is too light to be ink.
	EXPECT_EQ(LabelInk(18, 90, 10, edge + 6), 0) << "the label is gone";
	EXPECT_EQ(Hex(Pixel(50, 10)), Hex(kShadow)) << "and the edge moves up";
}

TEST_F(BoxTest, ChildrenLieInsideInTheBoxsCoordinates)
{
	BBox* box = Add(BRect(40, 30, 239, 169), B_FANCY_BORDER, "Group");
	auto* child = new BView(BRect(10, 20, 29, 39), "child", B_FOLLOW_NONE, B_WILL_DRAW);
	child->SetViewColor(255, 0, 0);
	box->AddChild(child);
	Start();
	// The child's (10, 20) to (29, 39) inside a box at (40, 30) covers (50, 50) to (69, 69) in the
	// window; these are its two opposite corners.
	EXPECT_EQ(Hex(Pixel(50, 50)), "ff0000");
	EXPECT_EQ(Hex(Pixel(69, 69)), "ff0000");
	ASSERT_TRUE(fProbe->Run([&] {
		BRect inner = box->InnerFrame();
		font_height height;
		box->GetFontHeight(&height);
		EXPECT_EQ(inner.left, 2) << "inside the etched border";
		EXPECT_EQ(inner.top, height.ascent + height.descent) << "below the whole label";
		EXPECT_LT(inner.right, box->Bounds().right);
		box->SetBorder(B_PLAIN_BORDER);
		EXPECT_EQ(box->Border(), B_PLAIN_BORDER);
	}));
	Settle();
	// Column 41 held the light line of the fancy border. Row 120 is well below both the label and
	// the child.
	EXPECT_EQ(Hex(Pixel(41, 120)), Hex(kPanel)) << "the plain border has no light line";
}

TEST_F(BoxTest, ALabelWiderThanTheBoxStopsShortOfItsEdge)
{
	Add(BRect(10, 10, 79, 89), B_FANCY_BORDER, "Alerts (Last 5 hours) and more");
	Start();
	EXPECT_GT(LabelInk(15, 70, 10, 24), 10);
	// The range takes in the box's right border at 78 and 79, which is not ink, and 41 columns
	// beyond the frame.
	EXPECT_EQ(LabelInk(72, 120, 10, 24), 0) << "no ink at the box's right edge or past it";
}
