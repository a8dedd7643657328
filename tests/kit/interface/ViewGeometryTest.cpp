// Frames, bounds, conversions and resizing modes of views, without a window.

#include <View.h>

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic of view frames: how children follow a parent's resize, how moves and
// scrolling change frame and bounds, and how points convert between views. No window is involved,
// so everything runs directly in the test's thread. A table of modes feeds one parameterised test,
// and the others build their own small trees. The root view lives on the stack and its children on
// the heap; once added they belong to the parent, which deletes them.
struct FollowCase
{
	const char* name;
	uint32 mode;
	BRect expected;  // the child's frame after the parent grows by 100 x 60
};

// A 401 x 301 pixel parent with a child at 100, 50, 199, 149; the parent
// grows to 501 x 361.
const FollowCase kFollowCases[] = {
    {"none acts as left and top", B_FOLLOW_NONE, BRect(100, 50, 199, 149)},
    {"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(100, 50, 199, 149)},
    {"right", B_FOLLOW_RIGHT | B_FOLLOW_TOP, BRect(200, 50, 299, 149)},
    {"left right", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(100, 50, 299, 149)},
    {"h centre", B_FOLLOW_H_CENTER | B_FOLLOW_TOP, BRect(150, 50, 249, 149)},
    {"bottom", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, BRect(100, 110, 199, 209)},
    {"top bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(100, 50, 199, 209)},
    {"v centre", B_FOLLOW_LEFT | B_FOLLOW_V_CENTER, BRect(100, 80, 199, 179)},
    {"all sides", B_FOLLOW_ALL_SIDES, BRect(100, 50, 299, 209)},
    {"right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(200, 110, 299, 209)},
    {"left right, v centre", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_V_CENTER, BRect(100, 80, 299, 179)},
};

class FollowTest : public ::testing::TestWithParam<FollowCase>
{
};

}  // namespace

TEST_P(FollowTest, ChildFollowsItsParentsResize)
{
	const FollowCase& c = GetParam();
	BView parent(BRect(0, 0, 400, 300), "parent", B_FOLLOW_NONE, 0);
	BView* child = new BView(BRect(100, 50, 199, 149), "child", c.mode, 0);
	parent.AddChild(child);

	// An edge tied to the right or bottom moves by the full 100 or 60, a centred view by half, 50
	// or 30, and one tied to both sides is stretched.
	parent.ResizeBy(100, 60);
	EXPECT_EQ(child->Frame(), c.expected) << c.name;

	parent.ResizeBy(-100, -60);
	EXPECT_EQ(child->Frame(), BRect(100, 50, 199, 149)) << c.name << ": back to the start";
}

INSTANTIATE_TEST_SUITE_P(EveryRule, FollowTest, ::testing::ValuesIn(kFollowCases));

TEST(ViewGeometryTest, CentredViewsDoNotDriftOverManySmallResizes)
{
	BView parent(BRect(0, 0, 400, 300), "parent", B_FOLLOW_NONE, 0);
	BView* child =
	    new BView(BRect(150, 100, 249, 199), "child", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, 0);
	parent.AddChild(child);
	// Each step moves a centred view by half a pixel, so rounding at every step could add up.
	// Eleven is odd, which makes the turning point a half as well, 5.5.
	for (int i = 0; i < 11; i++)
		parent.ResizeBy(1, 1);
	for (int i = 0; i < 11; i++)
		parent.ResizeBy(-1, -1);
	EXPECT_EQ(child->Frame(), BRect(150, 100, 249, 199));
}

TEST(ViewGeometryTest, ResizingPassesDownThroughNestedViews)
{
	BView top(BRect(0, 0, 99, 99), "top", B_FOLLOW_NONE, 0);
	BView* middle = new BView(BRect(10, 10, 89, 89), "middle", B_FOLLOW_ALL_SIDES, 0);
	BView* leaf = new BView(BRect(5, 5, 20, 20), "leaf", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
	top.AddChild(middle);
	middle->AddChild(leaf);
	// The middle view takes up the whole growth, 50 x 20, and so passes the same amount on to the
	// leaf, which moves from 5, 5 to 55, 25.
	top.ResizeBy(50, 20);
	EXPECT_EQ(middle->Frame(), BRect(10, 10, 139, 109));
	EXPECT_EQ(leaf->Frame(), BRect(55, 25, 70, 40));
}

TEST(ViewGeometryTest, FrameBoundsAndMoves)
{
	BView view(BRect(13, 40, 741, 646), "view", B_FOLLOW_NONE, 0);
	EXPECT_EQ(view.Bounds(), BRect(0, 0, 728, 606));
	view.MoveBy(7, -10);
	EXPECT_EQ(view.Frame(), BRect(20, 30, 748, 636));
	view.MoveTo(0, 0);
	// Sizes are right minus left, one less than the pixel count: 99 x 49 means 100 x 50 pixels.
	view.ResizeTo(99, 49);
	EXPECT_EQ(view.Frame(), BRect(0, 0, 99, 49));
	view.ResizeBy(1, 1);
	EXPECT_EQ(view.Bounds(), BRect(0, 0, 100, 50));
}

TEST(ViewGeometryTest, ScrollingMovesTheBoundsOriginAndConversions)
{
	BView parent(BRect(0, 0, 300, 300), "parent", B_FOLLOW_NONE, 0);
	BView* child = new BView(BRect(20, 30, 119, 129), "child", B_FOLLOW_NONE, 0);
	parent.AddChild(child);

	EXPECT_EQ(child->ConvertToParent(BPoint(0, 0)), BPoint(20, 30));
	EXPECT_EQ(child->ConvertFromParent(BPoint(25, 35)), BPoint(5, 5));

	// Only the bounds origin moves. Converting to the parent now subtracts it before adding the
	// frame's corner: 10 - 10 + 20 = 20 and 40 - 40 + 30 = 30.
	child->ScrollTo(10, 40);
	EXPECT_EQ(child->Bounds(), BRect(10, 40, 109, 139));
	EXPECT_EQ(child->Frame(), BRect(20, 30, 119, 129)) << "scrolling keeps the frame";
	EXPECT_EQ(child->ConvertToParent(BPoint(10, 40)), BPoint(20, 30));
	EXPECT_EQ(child->ConvertFromParent(BRect(20, 30, 21, 31)), BRect(10, 40, 11, 41));

	parent.ScrollBy(5, 5);
	// The parent's own scroll is subtracted on the way up: 20 - 5 = 15 and 30 - 5 = 25.
	EXPECT_EQ(child->ConvertToWindow(BPoint(10, 40)), BPoint(15, 25))
	    << "a scrolled parent shifts its children";
	EXPECT_EQ(child->ConvertFromWindow(BPoint(15, 25)), BPoint(10, 40));
}
