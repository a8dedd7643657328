// Moving columns by dragging their header cells and resizing them by their
// right border: where a move stops, what a column that may not move or be
// resized does, the grip's reach and the minimum width.

#include <gtest/gtest.h>

#include "ListHarness.h"

using harness::ColumnSpec;
using Order = std::vector<int32>;

namespace {

enum { kA, kB, kFixed, kD };

class ColumnDragTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		AddList(BRect(20, 30, 419, 230), {{"A", 100, CLV_SORT_KEYABLE, 20},
		                                  {"B", 60, CLV_SORT_KEYABLE, 20},
		                                  {"Fixed", 80, CLV_SORT_KEYABLE | CLV_NOT_MOVABLE, 20},
		                                  {"D", 60, CLV_SORT_KEYABLE | CLV_NOT_RESIZABLE, 30}});
		MakeRowsAndStart();
	}

	void MakeRowsAndStart()
	{
		AddRow({"a2", "b1", "f1", "d1"});
		AddRow({"a1", "b2", "f2", "d2"});
		ASSERT_NO_FATAL_FAILURE(Start());
	}

	Order DisplayOrder()
	{
		Order order(4);
		InList([&] { fList->GetDisplayOrder(order.data()); });
		return order;
	}

	float Width(int32 column)
	{
		float width = 0;
		InList([&] { width = fList->ColumnAt(column)->Width(); });
		return width;
	}

	int32 Keys()
	{
		int32 keys = 0;
		InList([&] { keys = fList->GetSorting(NULL, NULL); });
		return keys;
	}

	// Drags horizontally from the point in steps of 5 pixels.
	void DragBy(BPoint from, float dx)
	{
		std::vector<BPoint> path;
		float step = dx > 0 ? 5 : -5;
		for (float moved = step; std::fabs(moved) <= std::fabs(dx); moved += step)
			path.push_back(from + BPoint(moved, 0));
		Drag(from, path);
	}
};

}  // namespace

TEST_F(ColumnDragTest, ADraggedColumnSwapsOnceItPassesANeighboursMiddle)
{
	DragBy(HeaderPoint(kA), 20);
	EXPECT_EQ(DisplayOrder(), (Order{kA, kB, kFixed, kD})) << "not past B's middle yet";
	DragBy(HeaderPoint(kA), 85);
	EXPECT_EQ(DisplayOrder(), (Order{kB, kA, kFixed, kD}));
	EXPECT_EQ(Keys(), 0) << "a drag is no click";
	EXPECT_EQ(ColumnTexts(kA), (std::vector<std::string>{"a2", "a1"})) << "nor a sort";
	InList([&] { fList->ColumnAt(kB)->SetWidth(20); });
	Settle();
	BPoint rows = RowsOrigin();
	int32 ink = 0;
	for (int32 y = 0; y < 20; y++) {
		for (int32 x = 0; x < 20; x++)
			ink += Pixel((int32)rows.x + x, (int32)rows.y + y) < 0x808080u;
	}
	EXPECT_GT(ink, 0) << "B's texts are drawn at the left now, in its 20 pixels";
	float left = 0;
	InList([&] { left = fList->ColumnLeft(kA); });
	EXPECT_EQ(left, 20);
}

TEST_F(ColumnDragTest, NothingPassesAColumnThatMayNotMove)
{
	DragBy(HeaderPoint(kA), 250);
	EXPECT_EQ(DisplayOrder(), (Order{kB, kA, kFixed, kD})) << "A stops before Fixed";
	DragBy(HeaderPoint(kD), -200);
	EXPECT_EQ(DisplayOrder(), (Order{kB, kA, kFixed, kD})) << "D stops after Fixed";
	DragBy(HeaderPoint(kFixed), -200);
	EXPECT_EQ(DisplayOrder(), (Order{kB, kA, kFixed, kD})) << "Fixed stays";
	EXPECT_EQ(Keys(), 0) << "dragging Fixed was no click";
}

TEST_F(ColumnDragTest, TheRightBorderResizesWithinTwoPixelsDownToTheMinimum)
{
	struct Case
	{
		float from;  // from B's left edge
		float dx;
		float width;
	};
	const Case cases[] = {
	    {60, 30, 90},    // on the border: the first pixel of the next column
	    {88, -10, 80},   // 2 pixels left of it
	    {81, 10, 90},    // 1 pixel right of it (the border is now at 80)
	    {90, -200, 20},  // never below the minimum
	    {18, 40, 60},    // within 2 pixels right of the border at 20
	};
	for (const Case& c : cases) {
		DragBy(HeaderPoint(kB, c.from), c.dx);
		EXPECT_EQ(Width(kB), c.width) << "pressed at " << c.from << ", dragged " << c.dx;
	}
	EXPECT_EQ(Width(kA), 100) << "its neighbour keeps its width";
}

TEST_F(ColumnDragTest, APressJustOutsideTheGripIsNoResize)
{
	DragBy(HeaderPoint(kB, 57), 20);
	EXPECT_EQ(Width(kB), 60) << "3 pixels in from the border";
	EXPECT_EQ(Width(kA), 100);
}

TEST_F(ColumnDragTest, AColumnThatMayNotBeResizedKeepsItsWidth)
{
	DragBy(HeaderPoint(kD, 59), 30);
	EXPECT_EQ(Width(kD), 60);
	InList([&] { fList->ColumnAt(kD)->SetWidth(10); });
	EXPECT_EQ(Width(kD), 30) << "the program may resize it, not below its minimum";
}

// A drag whose release never came (the pointer went to another window),
// then a press beside the last column: that press ends the old drag, and
// moving the pointer afterwards moves and resizes nothing.
TEST_F(ColumnDragTest, APressBesideTheColumnsEndsADragWhoseReleaseWasLost)
{
	BPoint a = HeaderPoint(kA);
	harness::Display().InjectMouseDown(fId, a, B_PRIMARY_MOUSE_BUTTON);
	harness::Display().InjectMouseMoved(fId, a + BPoint(20, 0), B_PRIMARY_MOUSE_BUTTON);
	BPoint beside = HeaderPoint(kD, 80);
	std::vector<BPoint> back = {beside + BPoint(-100, 0), beside + BPoint(-300, 0)};
	Drag(beside, back);
	EXPECT_EQ(DisplayOrder(), (Order{kA, kB, kFixed, kD}));
	EXPECT_EQ(Width(kA), 100);
	EXPECT_EQ(Width(kD), 60);
}
