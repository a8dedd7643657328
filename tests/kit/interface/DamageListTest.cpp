// The damage list windows and menu pop-ups share: it stays short and never
// loses a pixel, whatever order the rectangles come in.

#include <gtest/gtest.h>

#include "DamageList.h"

using BPrivate::DamageList;

namespace {

// Whether some rectangle of rects holds the pixel at x, y.
bool covers(const std::vector<BRect>& rects, float x, float y)
{
	// Contains includes the edges, so a rectangle's last row and column count as covered; an empty
	// list covers nothing.
	for (const BRect& rect : rects) {
		if (rect.Contains(BPoint(x, y)))
			return true;
	}
	return false;
}

}  // namespace

TEST(DamageListTest, ARectangleInsideOneListedAddsNothingAndOneAroundReplacesThem)
{
	DamageList damage;
	EXPECT_TRUE(damage.Include(BRect(10, 10, 19, 19)));
	EXPECT_TRUE(damage.Include(BRect(40, 10, 49, 19)));
	EXPECT_FALSE(damage.Include(BRect(12, 12, 15, 15)));
	// Its right edge, 1, lies left of its left edge, 5, so it holds no pixel and the list stays as
	// it was.
	EXPECT_FALSE(damage.Include(BRect(5, 5, 1, 1))) << "not a valid rectangle";
	// Swallows 10, 10, 19, 19 but not the one starting at column 40. The newcomer goes to the end,
	// which is why it is second below.
	EXPECT_TRUE(damage.Include(BRect(0, 0, 29, 29)));
	std::vector<BRect> rects = damage.Take();
	ASSERT_EQ(rects.size(), 2u);
	EXPECT_EQ(rects[0], BRect(40, 10, 49, 19));
	EXPECT_EQ(rects[1], BRect(0, 0, 29, 29));
	EXPECT_TRUE(damage.IsEmpty()) << "taking the list empties it";
}

TEST(DamageListTest, PastItsLimitTheListBecomesOneRectangleHoldingEveryPart)
{
	DamageList damage;
	// The <= adds one rectangle more than the limit. Each is 4 x 4 pixels and 10 further right
	// than the last, so none holds another and the limit alone causes the merging.
	for (size_t i = 0; i <= DamageList::kMaxRects; i++)
		damage.Include(BRect(i * 10, i * 5, i * 10 + 3, i * 5 + 3));
	std::vector<BRect> rects = damage.Take();
	ASSERT_EQ(rects.size(), 1u);
	for (size_t i = 0; i <= DamageList::kMaxRects; i++)
		EXPECT_TRUE(covers(rects, i * 10 + 3, i * 5 + 3)) << "part " << i;
}

TEST(DamageListTest, PartsInGivesOnlyWhatLiesInTheArea)
{
	DamageList damage;
	damage.Include(BRect(0, 0, 9, 9));
	damage.Include(BRect(20, 0, 29, 9));
	damage.Include(BRect(100, 100, 109, 109));
	// Parts are cut to the area: columns 0 to 9 become 5 to 9, and 20 to 29 become 20 to 24. The
	// third rectangle lies wholly outside and gives nothing.
	std::vector<BRect> parts = damage.PartsIn(BRect(5, 0, 24, 50));
	ASSERT_EQ(parts.size(), 2u);
	EXPECT_EQ(parts[0], BRect(5, 0, 9, 9));
	EXPECT_EQ(parts[1], BRect(20, 0, 24, 9));
	EXPECT_FALSE(damage.IsEmpty()) << "asking for parts keeps the list";
}
