// Scroll views: the frame they take around their target, where the bars go
// for each border, the hook the target hears, and the border as drawn.

#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Hex;

namespace {

// Remembers the scroll view that announced itself. It follows all sides, so it grows with the
// scroll view, and its white is what the pixel checks look for.
class TargetView : public BView
{
public:
	TargetView(BRect frame) : BView(frame, "target", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		SetViewColor(255, 255, 255);
	}
	void TargetedByScrollView(BScrollView* scrollView) override { targetedBy = scrollView; }

	BScrollView* targetedBy = NULL;
};

class ScrollViewTest : public harness::ControlWindowTest
{
protected:
	// Makes a new target of 100 x 80 pixels each time and points fTarget at it, so after a second
	// call fTarget no longer means the first scroll view's target. The scroll view becomes the
	// target's parent, so the target's frame is then in the scroll view's coordinates.
	BScrollView* Wrap(bool horizontal, bool vertical, border_style border)
	{
		fTarget = new TargetView(BRect(20, 20, 119, 99));
		auto* scroll =
		    new BScrollView("scroll", fTarget, B_FOLLOW_NONE, 0, horizontal, vertical, border);
		fWindow->AddChild(scroll);
		return scroll;
	}

	TargetView* fTarget = NULL;
};

}  // namespace

TEST_F(ScrollViewTest, ItTakesTheTargetsPlaceGrownByBorderAndBars)
{
	BScrollView* scroll = Wrap(true, true, B_FANCY_BORDER);
	EXPECT_EQ(fTarget->targetedBy, scroll) << "the target hears of it";
	EXPECT_EQ(scroll->Target(), fTarget);
	// Across: 2 of border, 100 of target, 15 of bar and 1 outer line make 118 pixels, 18 to 135.
	// Down: 2 + 80 + 15 + 1 = 98, 18 to 115.
	EXPECT_EQ(scroll->Frame(), BRect(18, 18, 135, 115));
	EXPECT_EQ(fTarget->Frame(), BRect(2, 2, 101, 81)) << "the target keeps its size";
	BScrollBar* vertical = scroll->ScrollBar(B_VERTICAL);
	BScrollBar* horizontal = scroll->ScrollBar(B_HORIZONTAL);
	ASSERT_NE(vertical, nullptr);
	ASSERT_NE(horizontal, nullptr);
	EXPECT_EQ(vertical->Orientation(), B_VERTICAL);
	EXPECT_EQ(vertical->Target(), fTarget);
	EXPECT_EQ(horizontal->Target(), fTarget);
	EXPECT_EQ(fTarget->ScrollBar(B_VERTICAL), vertical);
	EXPECT_EQ(vertical->Frame(), BRect(102, 1, 116, 82)) << "over the border's inner line";
	// The bars meet in the single pixel 102, 82; the corner right of and below it belongs to
	// neither.
	EXPECT_EQ(horizontal->Frame(), BRect(1, 82, 102, 96)) << "stopping short of the corner";
}

TEST_F(ScrollViewTest, EachBorderLeavesTheRestToTheTarget)
{
	struct Case
	{
		border_style border;
		BRect frame;
		BRect target;
		BRect bar;
	};
	// With a vertical bar only, the height is the target's 80 plus the border twice: 84, 82 and
	// 80. The bar covers the border's innermost line on the right, so the widths are 118, 116 and
	// 115.
	const Case cases[] = {
	    {B_FANCY_BORDER, BRect(18, 18, 135, 101), BRect(2, 2, 101, 81), BRect(102, 1, 116, 82)},
	    {B_PLAIN_BORDER, BRect(19, 19, 134, 100), BRect(1, 1, 100, 80), BRect(101, 0, 115, 81)},
	    {B_NO_BORDER, BRect(20, 20, 134, 99), BRect(0, 0, 99, 79), BRect(100, 0, 114, 79)},
	};
	for (const Case& c : cases) {
		BScrollView* scroll = Wrap(false, true, c.border);
		EXPECT_EQ(scroll->Frame(), c.frame) << "border " << c.border;
		EXPECT_EQ(fTarget->Frame(), c.target) << "border " << c.border;
		EXPECT_EQ(scroll->ScrollBar(B_VERTICAL)->Frame(), c.bar) << "border " << c.border;
		EXPECT_EQ(scroll->ScrollBar(B_HORIZONTAL), nullptr);
		// Taken out of the window before it is deleted; its target and bar go with it as its
		// children.
		fWindow->RemoveChild(scroll);
		delete scroll;
	}
	BScrollView* scroll = Wrap(false, true, B_FANCY_BORDER);
	scroll->SetBorder(B_NO_BORDER);
	// SetBorder keeps the outer size of 118 x 84: less 15 for the bar, the target gets 103 x 84.
	EXPECT_EQ(fTarget->Frame(), BRect(0, 0, 102, 83)) << "the target takes the border's room";
	EXPECT_EQ(scroll->ScrollBar(B_VERTICAL)->Frame(), BRect(103, 0, 117, 83));
}

TEST_F(ScrollViewTest, TheSunkenBorderAndItsHighlight)
{
	BScrollView* scroll = Wrap(false, true, B_FANCY_BORDER);
	Start();
	// The frame starts at 18, 18, so column 18 is the border's outer line, 19 its inner one, and
	// row 101 is the bottom line.
	EXPECT_EQ(Hex(Pixel(18, 50)), "b8b8b8") << "the shadowed outer line";
	EXPECT_EQ(Hex(Pixel(19, 50)), "808080") << "the dark inner line";
	EXPECT_EQ(Hex(Pixel(50, 18)), "b8b8b8");
	EXPECT_EQ(Hex(Pixel(50, 101)), Hex(kWhite)) << "lit from above: the bottom is light";
	EXPECT_EQ(Hex(Pixel(50, 50)), Hex(kWhite)) << "the target";
	ASSERT_TRUE(fProbe->Run([&] {
		// The highlight recolours the border's inner line.
		scroll->SetBorderHighlighted(true);
		EXPECT_TRUE(scroll->IsBorderHighlighted());
	}));
	Settle();
	EXPECT_EQ(Hex(Pixel(19, 50)), Hex(kFocusBlue));
}

TEST_F(ScrollViewTest, BarsFollowTheRightAndBottomEdgesWhenItGrows)
{
	BScrollView* scroll = Wrap(true, true, B_FANCY_BORDER);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		scroll->ResizeBy(40, 30);
		// The right edge moves by 40 and the bottom by 30: the vertical bar shifts from 102 to 142
		// and its lower end from 82 to 112.
		EXPECT_EQ(scroll->ScrollBar(B_VERTICAL)->Frame(), BRect(142, 1, 156, 112));
		EXPECT_EQ(scroll->ScrollBar(B_HORIZONTAL)->Frame(), BRect(1, 112, 142, 126));
		EXPECT_EQ(fTarget->Frame(), BRect(2, 2, 141, 111)) << "a target that follows all sides";
	}));
	Settle();
	// The last column was 18 + 117 = 135 and is now 175, which only a redraw after the resize can
	// make light.
	EXPECT_EQ(Hex(Pixel(18 + 40 + 117, 60)), Hex(kWhite)) << "the right edge drawn anew";
}
