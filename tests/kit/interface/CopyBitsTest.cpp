// BView::CopyBits: pixels already drawn move within the window's picture,
// only what had nothing to move from is drawn again, and the frame tells the
// display of the move instead of carrying the moved pixels as damage.

#include <View.h>
#include <Window.h>

#include <vector>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

using harness::Display;
using harness::RgbAt;

namespace {

// Bands 10 pixels tall whose colour says which band of the content they
// are; scrolling the content by whole bands is what CopyBits is for.
class BandView : public BView
{
public:
	explicit BandView(BRect frame) : BView(frame, "bands", B_FOLLOW_NONE, B_WILL_DRAW) {}

	static uint32 BandColor(int32 band)
	{
		return (uint32)((band * 37 % 256) << 16 | (band * 91 % 256) << 8 | (band * 53 % 256));
	}

	// The colour of the band at content row y; a marked band is white.
	uint32 ColorAt(int32 y) const
	{
		int32 band = (y + offset) / 10;
		return band == marked ? 0xffffff : BandColor(band);
	}

	void Draw(BRect update) override
	{
		updates.push_back(update);
		for (int32 y = (int32)update.top; y <= (int32)update.bottom; y++) {
			uint32 color = ColorAt(y);
			SetHighColor(color >> 16, (color >> 8) & 0xff, color & 0xff);
			FillRect(BRect(update.left, y, update.right, y));
		}
	}

	// Moves the content up by dy pixels, as a list scrolled down does.
	void ScrollContent(int32 dy)
	{
		offset += dy;
		BRect bounds = Bounds();
		BRect kept(bounds.left, bounds.top, bounds.right, bounds.bottom - dy);
		CopyBits(kept.OffsetByCopy(0, dy), kept);
		Invalidate(BRect(bounds.left, kept.bottom + 1, bounds.right, bounds.bottom));
	}

	// Content rows start at 100, so bands are never negative.
	int32 offset = 100;
	int32 marked = -1;
	std::vector<BRect> updates;
};

class CopyBitsTest : public harness::ShownWindowTest
{
protected:
	void SetUp() override
	{
		ShownWindowTest::SetUp();
		fBands = new BandView(BRect(20, 10, 119, 109));
		fWindow->AddChild(fBands);
		ASSERT_NO_FATAL_FAILURE(Start());
	}

	// Every pixel of the view shows the band its content row belongs to.
	void ExpectBands(const char* when)
	{
		int32 wrong = 0;
		for (int32 y = 0; y < 100; y++) {
			for (int32 x = 0; x < 100; x += 9)
				wrong += RgbAt(fId, 20 + x, 10 + y) != fBands->ColorAt(y);
		}
		EXPECT_EQ(wrong, 0) << when;
	}

	BandView* fBands = NULL;
};

}  // namespace

TEST_F(CopyBitsTest, AScrolledViewDrawsOnlyWhatCameIntoView)
{
	ExpectBands("first frame");
	fBands->updates.clear();
	EXPECT_EQ(Redraw([&] { fBands->ScrollContent(30); }), 1);
	ExpectBands("after the move");
	ASSERT_EQ(fBands->updates.size(), 1u);
	EXPECT_EQ(fBands->updates[0], BRect(0, 70, 99, 99)) << "only the 30 rows that came into view";
	std::vector<display::PixelMove> moves = Display().LastMoves(fId);
	ASSERT_EQ(moves.size(), 1u);
	EXPECT_EQ(moves[0].source.x, 20);
	EXPECT_EQ(moves[0].source.y, 40);
	EXPECT_EQ(moves[0].source.width, 100);
	EXPECT_EQ(moves[0].source.height, 70);
	EXPECT_EQ(moves[0].dx, 0);
	EXPECT_EQ(moves[0].dy, -30);
	std::vector<display::PixelRect> damage = Display().LastDamage(fId);
	ASSERT_EQ(damage.size(), 1u) << "the moved pixels are not damage";
	EXPECT_EQ(damage[0].y, 80);
	EXPECT_EQ(damage[0].height, 30);
}

TEST_F(CopyBitsTest, DamageWaitingInTheSourceMovesWithIt)
{
	EXPECT_EQ(Redraw([&] {
		          // The band at rows 50-59 changes, but is drawn only after
		          // the move has taken its old pixels to rows 30-39.
		          fBands->marked = (50 + fBands->offset) / 10;
		          fBands->Invalidate(BRect(0, 50, 99, 59));
		          fBands->ScrollContent(20);
	          }),
	          1);
	ExpectBands("the waiting band drawn where it went");
	EXPECT_EQ(RgbAt(fId, 50, 10 + 35), 0xffffffu);
}

TEST_F(CopyBitsTest, WhatHadNothingToMoveFromIsDrawnAgain)
{
	EXPECT_EQ(Redraw([&] {
		          // The content moves down: the source starts above the view.
		          fBands->offset -= 20;
		          fBands->CopyBits(BRect(0, -20, 99, 79), BRect(0, 0, 99, 99));
	          }),
	          1);
	ExpectBands("the top 20 rows drawn anew");
	EXPECT_EQ(fBands->updates.back(), BRect(0, 0, 99, 19));
}

TEST_F(CopyBitsTest, SeveralMovesBeforeOneFrame)
{
	EXPECT_EQ(Redraw([&] {
		          fBands->ScrollContent(10);
		          fBands->ScrollContent(20);
		          fBands->ScrollContent(-10);
	          }),
	          1);
	ExpectBands("three moves in one frame");
	EXPECT_EQ(Display().LastMoves(fId).size(), 3u);
}
