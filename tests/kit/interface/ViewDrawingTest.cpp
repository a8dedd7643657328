// Drawing through the window's buffer, read back from the headless display:
// background fills, children over parents, clipping, partial redraws and the
// drawing state around Draw.

#include <View.h>
#include <Window.h>

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

using harness::Display;
using harness::RgbAt;

namespace {

// RgbAt packs a pixel as 0xRRGGBB, so the decimal channels here reappear as hex in the
// expectations: 200 is 0xc8 and 160 is 0xa0, which makes kRed 0xc80000, kBlue 0x0000c8 and kGreen
// 0x00a000.
constexpr rgb_color kRed = {200, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 200, 255};
constexpr rgb_color kGreen = {0, 160, 0, 255};

// Counts its Draw calls and keeps the last update rectangle; optionally
// fills far beyond its bounds to show the clipping.
class CountingView : public BView
{
public:
	// Takes flags before the resizing mode, the reverse of the order BView wants, so that tests
	// can pass flags and leave the mode at B_FOLLOW_NONE.
	CountingView(BRect frame, const char* name, rgb_color color, uint32 flags = B_WILL_DRAW,
	             uint32 mode = B_FOLLOW_NONE)
	    : BView(frame, name, mode, flags)
	{
		SetViewColor(color);
	}

	// Records before it paints. Once the window is shown, the tests read these counters through
	// fProbe->Run rather than straight from the test body, because Draw writes them while the
	// window updates.
	void Draw(BRect update) override
	{
		draws++;
		lastUpdate = update;
		if (overdraw) {
			SetHighColor(kGreen);
			FillRect(BRect(-1000, -1000, 1000, 1000));
		}
	}

	int draws = 0;
	BRect lastUpdate;
	bool overdraw = false;
};

// Puts one red view over the whole window, so that any pixel no other view paints reads as
// 0xc80000. Tests hang their own views on fBack and then call Start.
class ViewDrawingTest : public harness::ShownWindowTest
{
protected:
	void SetUp() override
	{
		// The base set-up has to run first, since fWindow is used right after it.
		ShownWindowTest::SetUp();
		fBack = new CountingView(fWindow->Bounds(), "back", kRed);
		fWindow->AddChild(fBack);
	}

	CountingView* fBack = NULL;
};

}  // namespace

TEST_F(ViewDrawingTest, ViewColoursFillAndChildrenCoverTheirParents)
{
	// Frames include both edges: x 10 to 59 is 50 pixels and y 20 to 39 is 20. The checks below
	// therefore probe 59,39 as the last blue pixel, and 60,39 and 59,40 as red again.
	auto* child = new CountingView(BRect(10, 20, 59, 39), "child", kBlue);
	auto* clear = new CountingView(BRect(100, 20, 149, 39), "clear", B_TRANSPARENT_COLOR);
	fBack->AddChild(child);
	fBack->AddChild(clear);
	Start();

	EXPECT_EQ(RgbAt(fId, 0, 0), 0xc80000u);
	EXPECT_EQ(RgbAt(fId, 199, 149), 0xc80000u) << "the last pixel of the window";
	EXPECT_EQ(RgbAt(fId, 10, 20), 0x0000c8u) << "the child's first pixel";
	EXPECT_EQ(RgbAt(fId, 59, 39), 0x0000c8u) << "frames include their right and bottom";
	EXPECT_EQ(RgbAt(fId, 60, 39), 0xc80000u);
	EXPECT_EQ(RgbAt(fId, 59, 40), 0xc80000u);
	EXPECT_EQ(RgbAt(fId, 120, 30), 0xc80000u) << "a transparent view fills nothing";
}

TEST_F(ViewDrawingTest, AViewNeverDrawsOutsideItselfOrItsParent)
{
	auto* box = new CountingView(BRect(20, 20, 79, 79), "box", kBlue);
	// The frame is in box coordinates, so spill would span window pixels 60 to 159. The box ends
	// at 79, which leaves 60 to 79 on both axes as the square that may turn green.
	auto* spill = new CountingView(BRect(40, 40, 139, 139), "spill", kBlue);
	spill->overdraw = true;
	box->AddChild(spill);
	fBack->AddChild(box);
	Start();

	EXPECT_EQ(RgbAt(fId, 60, 60), 0x00a000u) << "box coordinates 40.. start at window 60";
	EXPECT_EQ(RgbAt(fId, 79, 79), 0x00a000u) << "up to the parent's last pixel";
	EXPECT_EQ(RgbAt(fId, 80, 80), 0xc80000u) << "not beyond the parent";
	EXPECT_EQ(RgbAt(fId, 59, 59), 0x0000c8u) << "not left of or above itself";
}

TEST_F(ViewDrawingTest, OnlyTheInvalidatedPartIsRedrawnAndReported)
{
	auto* left = new CountingView(BRect(10, 10, 59, 59), "left", kBlue);
	auto* right = new CountingView(BRect(100, 10, 149, 59), "right", kBlue);
	fBack->AddChild(left);
	fBack->AddChild(right);
	Start();
	// The first showing has already drawn the views, so the counts are taken as a baseline and
	// compared as differences later.
	int backDraws = 0, leftDraws = 0, rightDraws = 0;
	ASSERT_TRUE(fProbe->Run([&] {
		backDraws = fBack->draws;
		leftDraws = left->draws;
		rightDraws = right->draws;
	}));

	// A running total as well, hence the subtraction after the redraw.
	int64 presented = Display().PresentedPixels(fId);
	// The rectangle is in left's coordinates and includes its edges: x 5 to 14 is 10 pixels, y 5
	// to 9 is 5, so 50 pixels are due. Redraw returns the number of frames the calls produced.
	EXPECT_EQ(Redraw([&] { left->Invalidate(BRect(5, 5, 14, 9)); }), 1);
	EXPECT_EQ(Display().PresentedPixels(fId) - presented, 10 * 5)
	    << "the frame hands over the damage only";

	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(left->draws, leftDraws + 1);
		EXPECT_EQ(left->lastUpdate, BRect(5, 5, 14, 9));
		EXPECT_EQ(right->draws, rightDraws) << "a view outside the damage is not drawn";
		EXPECT_EQ(fBack->draws, backDraws + 1) << "the parent below is drawn";
		// The parent has to fill beneath the damaged child. Left sits at 10,10 in fBack, which
		// shifts 5,5,14,9 to 15,15,24,19.
		EXPECT_EQ(fBack->lastUpdate, BRect(15, 15, 24, 19)) << "in the parent's coordinates";
	}));
	// Since fBack starts at the window's origin, the damage in window pixels has the same corner
	// as the parent's update rectangle, now given as a position and size instead of inclusive
	// edges.
	std::vector<display::PixelRect> damage = Display().LastDamage(fId);
	ASSERT_EQ(damage.size(), 1u);
	EXPECT_EQ(damage[0].x, 15);
	EXPECT_EQ(damage[0].y, 15);
	EXPECT_EQ(damage[0].width, 10);
	EXPECT_EQ(damage[0].height, 5);
}

// The display paints the window's background where a resize shows more of
// the window than was drawn: the colour of the view that covers the window.
TEST_F(ViewDrawingTest, FramesCarryTheColourOfTheViewCoveringTheWindow)
{
	// Lies flush with the bottom right corner, next to the area a growing window would expose, yet
	// does not cover the window and so must not supply the colour.
	auto* corner = new CountingView(BRect(150, 100, 199, 149), "corner", kBlue);
	fBack->AddChild(corner);
	Start();
	EXPECT_EQ(Display().LastFrame(fId)->background, 0xFFC80000u) << "the back view, not a corner";

	Redraw([&] { fBack->Hide(); });
	EXPECT_EQ(Display().LastFrame(fId)->background, 0xFFD8D8D8u) << "the window's own grey";

	// Shown again and made transparent in one batch: the view covers the window once more but has
	// no colour to offer, so the grey must stay.
	Redraw([&] {
		fBack->Show();
		fBack->SetViewColor(B_TRANSPARENT_COLOR);
	});
	EXPECT_EQ(Display().LastFrame(fId)->background, 0xFFD8D8D8u) << "a clear view has none";
}

TEST_F(ViewDrawingTest, InvalidationsOfOneBatchMakeOneFrame)
{
	auto* left = new CountingView(BRect(10, 10, 59, 59), "left", kBlue);
	auto* right = new CountingView(BRect(100, 10, 149, 59), "right", kBlue);
	fBack->AddChild(left);
	fBack->AddChild(right);
	Start();

	// Four invalidations touch two separate areas. The last two lie inside areas already marked,
	// so they must not add rectangles: two remain, one for each view.
	int32 frames = Redraw([&] {
		left->Invalidate();
		right->Invalidate(BRect(0, 0, 9, 9));
		right->Invalidate(BRect(2, 2, 5, 5));  // inside the one before
		left->Invalidate(BRect(0, 0, 4, 4));
	});
	EXPECT_EQ(frames, 1);
	EXPECT_EQ(Display().LastDamage(fId).size(), 2u);

	// The back view covers the window, so its damage is a single rectangle 200 pixels wide, x 0 to
	// 199, and the children add none of their own.
	frames = Redraw([&] { fWindow->FindView("back")->Invalidate(); });
	EXPECT_EQ(frames, 1);
	ASSERT_EQ(Display().LastDamage(fId).size(), 1u);
	EXPECT_EQ(Display().LastDamage(fId)[0].width, 200);
}

TEST_F(ViewDrawingTest, FullUpdateOnResizeRedrawsTheWholeViewOthersOnlyTheNewPart)
{
	auto* full = new CountingView(BRect(10, 10, 59, 39), "full", kBlue,
	                              B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE);
	auto* part = new CountingView(BRect(10, 60, 59, 89), "part", kBlue);
	fBack->AddChild(full);
	fBack->AddChild(part);
	Start();

	// Both views grow from 50 to 60 pixels wide, their bounds going from 0..49 to 0..59. For part
	// the new strip is x 50 to 59 over its full height, 0 to 29; full must get all of its bounds
	// because of its flag.
	Redraw([&] {
		full->ResizeBy(10, 0);
		part->ResizeBy(10, 0);
	});
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(full->lastUpdate, full->Bounds());
		EXPECT_EQ(part->lastUpdate, BRect(50, 0, 59, 29)) << "only the exposed strip";
	}));
	EXPECT_EQ(RgbAt(fId, 69, 70), 0x0000c8u) << "the grown part shows the view colour";

	// Part shrinks from 60 to 40 pixels and now covers window x 10 to 49, so 49 is its last blue
	// pixel and 50 shows the red parent.
	Redraw([&] { part->ResizeBy(-20, 0); });
	EXPECT_EQ(RgbAt(fId, 50, 70), 0xc80000u) << "a shrunk view uncovers its parent";
	EXPECT_EQ(RgbAt(fId, 49, 70), 0x0000c8u);
}

TEST_F(ViewDrawingTest, HidingAViewUncoversItsParentAndShowingBringsItBack)
{
	auto* child = new CountingView(BRect(10, 10, 59, 59), "child", kBlue);
	fBack->AddChild(child);
	Start();
	ASSERT_EQ(RgbAt(fId, 30, 30), 0x0000c8u);

	Redraw([&] { child->Hide(); });
	EXPECT_EQ(RgbAt(fId, 30, 30), 0xc80000u);
	Redraw([&] { child->Show(); });
	EXPECT_EQ(RgbAt(fId, 30, 30), 0x0000c8u);
}

TEST_F(ViewDrawingTest, ADrawHookCannotLeakItsStateOrUnbalanceTheStack)
{
	// Leaves the drawing state as untidy as a hook can: a changed colour and pen, one PopState too
	// many, and a PushState with no matching pop, under which a colour and a clip are still set
	// when Draw returns.
	struct Careless : CountingView
	{
		using CountingView::CountingView;
		void Draw(BRect) override
		{
			SetHighColor(kGreen);
			SetPenSize(5);
			PopState();  // one too many: must not pop the saved state
			PushState();
			SetHighColor(kRed);
			BRect clip(0, 0, 4, 4);
			ConstrainClippingRegion(&clip);
			// Asks for the whole view, but the clip of 0 to 4 admits 5 by 5 pixels: window 10 to
			// 14, as the view starts at 10,10.
			FillRect(Bounds());
		}
	};
	auto* careless = new Careless(BRect(10, 10, 59, 59), "careless", kBlue);
	fBack->AddChild(careless);
	// Set before the first drawing, so this is the colour that must be back after Draw. A leak
	// would show as kGreen or kRed, and as a pen size of 5.
	careless->SetHighColor(kBlue);
	Start();

	EXPECT_EQ(RgbAt(fId, 14, 14), 0xc80000u) << "drawn inside the constrained clip";
	EXPECT_EQ(RgbAt(fId, 15, 15), 0x0000c8u) << "and nowhere else";
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(careless->HighColor(), kBlue);
		EXPECT_EQ(careless->PenSize(), 1.0f);
	}));
}

TEST_F(ViewDrawingTest, DrawingCallsPaintTheExpectedPixels)
{
	// The view sits at 0,0 in a parent at 0,0, so the coordinates in Draw are also the window
	// pixels checked below.
	struct Shapes : CountingView
	{
		using CountingView::CountingView;
		void Draw(BRect) override
		{
			SetHighColor(0, 0, 0);
			StrokeRect(BRect(0, 0, 19, 19));
			StrokeLine(BPoint(30, 5), BPoint(39, 5));
			SetLowColor(kGreen);
			FillRect(BRect(50, 0, 59, 9), B_SOLID_LOW);
			SetHighColor(0, 0, 0);
			SetLowColor(255, 255, 255);
			FillRect(BRect(0, 20, 9, 29), B_MIXED_COLORS);
			// Kept for last, because the drawing mode stays in force for whatever is drawn after
			// it.
			SetDrawingMode(B_OP_ALPHA);
			SetHighColor(0, 0, 0, 128);
			FillRect(BRect(70, 0, 79, 9));
		}
	};
	auto* shapes = new Shapes(BRect(0, 0, 99, 29), "shapes", make_color(255, 255, 255));
	fBack->AddChild(shapes);
	Start();

	EXPECT_EQ(RgbAt(fId, 0, 0), 0x000000u) << "a one-pixel outline at the corner";
	EXPECT_EQ(RgbAt(fId, 19, 10), 0x000000u) << "and on the right edge";
	EXPECT_EQ(RgbAt(fId, 10, 10), 0xffffffu) << "the inside stays";
	EXPECT_EQ(RgbAt(fId, 30, 5), 0x000000u) << "a line includes its first pixel";
	EXPECT_EQ(RgbAt(fId, 39, 5), 0x000000u) << "and its last";
	EXPECT_EQ(RgbAt(fId, 40, 5), 0xffffffu);
	EXPECT_EQ(RgbAt(fId, 30, 4), 0xffffffu) << "one pixel wide";
	EXPECT_EQ(RgbAt(fId, 55, 5), 0x00a000u) << "B_SOLID_LOW paints the low colour";
	EXPECT_NE(RgbAt(fId, 0, 20), RgbAt(fId, 1, 20)) << "B_MIXED_COLORS alternates";
	// Diagonal neighbours match while horizontal ones differ: a checkerboard, not vertical
	// stripes.
	EXPECT_EQ(RgbAt(fId, 0, 20), RgbAt(fId, 1, 21));
	EXPECT_EQ(RgbAt(fId, 0, 20) | RgbAt(fId, 1, 20), 0xffffffu) << "black and white";
	// Black at alpha 128 over white leaves 255 * (1 - 128/255) = 127. Checking one channel is
	// enough for a grey, and the tolerance of 3 allows for rounding in the blend.
	uint32 half = RgbAt(fId, 75, 5);
	EXPECT_NEAR((int)(half & 0xff), 127, 3) << "B_OP_ALPHA blends by the colour's alpha";
}

namespace {

// Which pixels a pen of a whole size covers around a coordinate c: c + low
// to c + high, each fully inked.
struct PenCase
{
	float pen;
	int32 low;
	int32 high;
};

// An even pen has no middle pixel, so its extra one goes to the lower side: size 2 at coordinate
// 10 covers 9 and 10, size 3 covers 9 to 11.
constexpr PenCase kPenCases[] = {{1, 0, 0}, {2, -1, 0}, {3, -1, 1}};

// Every pixel of the box around expected is exactly black inside it and
// exactly white outside: crisp, with nothing at half strength.
void ExpectInkedExactly(display::WindowId id, BRect expected)
{
	// A negative inset grows the rectangle, here by 3 pixels a side. That margin must be plain
	// white, so shapes checked with this helper have to keep clear of each other and of the view's
	// edge.
	BRect box = expected.InsetByCopy(-3, -3);
	for (int32 y = (int32)box.top; y <= (int32)box.bottom; y++) {
		for (int32 x = (int32)box.left; x <= (int32)box.right; x++) {
			uint32 want = expected.Contains(BPoint(x, y)) ? 0x000000u : 0xffffffu;
			// In a helper, ASSERT leaves the helper and not the calling test: one bad pixel ends
			// this rectangle, and the next ones are still checked.
			ASSERT_EQ(RgbAt(id, x, y), want) << "pixel " << x << ", " << y;
		}
	}
}

}  // namespace

TEST_F(ViewDrawingTest, LinesOfWholePenSizesCoverWholePixelsAndAPointLineItsPixels)
{
	struct Lines : CountingView
	{
		using CountingView::CountingView;
		void Draw(BRect) override
		{
			SetHighColor(0, 0, 0);
			for (size_t i = 0; i < std::size(kPenCases); i++) {
				// One row for each pen, at y 10, 35 and 60. With the thickest pen the vertical
				// line and its white margin reach 10 pixels up and down, so rows 25 apart do not
				// touch.
				float y = 10 + 25 * i;
				SetPenSize(kPenCases[i].pen);
				StrokeLine(BPoint(10, y), BPoint(29, y));
				StrokeLine(BPoint(50, y - 6), BPoint(50, y + 6));
				// Start and end coincide, which must still leave a dot as large as the pen.
				StrokeLine(BPoint(70, y), BPoint(70, y));
			}
		}
	};
	fBack->AddChild(new Lines(BRect(0, 0, 99, 79), "lines", make_color(255, 255, 255)));
	Start();
	for (size_t i = 0; i < std::size(kPenCases); i++) {
		const PenCase& c = kPenCases[i];
		SCOPED_TRACE("pen size " + std::to_string((int)c.pen));
		int32 y = 10 + 25 * (int32)i;
		// The pen widens a line at its ends too. For size 2 on the row at y 35 this gives 9,34 to
		// 29,35: 21 by 2 pixels.
		ExpectInkedExactly(fId, BRect(10 + c.low, y + c.low, 29 + c.high, y + c.high));
		ExpectInkedExactly(fId, BRect(50 + c.low, y - 6 + c.low, 50 + c.high, y + 6 + c.high));
		ExpectInkedExactly(fId, BRect(70 + c.low, y + c.low, 70 + c.high, y + c.high));
	}
}

TEST_F(ViewDrawingTest, DrawAfterChildrenPaintsOverChildrenOnlyWhenAskedFor)
{
	struct Overlay : CountingView
	{
		using CountingView::CountingView;
		void DrawAfterChildren(BRect) override
		{
			SetHighColor(kGreen);
			FillRect(BRect(0, 0, 4, 4));
		}
	};
	// The two views differ in the B_DRAW_ON_CHILDREN flag and their position. Each has a red child
	// of 10 by 10 pixels at its origin, and the overlay covers the first 5 by 5 of it.
	auto* asks =
	    new Overlay(BRect(10, 10, 59, 59), "asks", kBlue, B_WILL_DRAW | B_DRAW_ON_CHILDREN);
	auto* silent = new Overlay(BRect(100, 10, 149, 59), "silent", kBlue, B_WILL_DRAW);
	asks->AddChild(new CountingView(BRect(0, 0, 9, 9), "under", kRed));
	silent->AddChild(new CountingView(BRect(0, 0, 9, 9), "under", kRed));
	fBack->AddChild(asks);
	fBack->AddChild(silent);
	Start();
	EXPECT_EQ(RgbAt(fId, 12, 12), 0x00a000u) << "over the child";
	EXPECT_EQ(RgbAt(fId, 17, 17), 0xc80000u) << "the child elsewhere";
	EXPECT_EQ(RgbAt(fId, 102, 12), 0xc80000u) << "no B_DRAW_ON_CHILDREN, no overlay";
}

TEST_F(ViewDrawingTest, AScrolledViewDrawsItsContentShifted)
{
	struct Marked : CountingView
	{
		using CountingView::CountingView;
		void Draw(BRect) override
		{
			SetHighColor(kGreen);
			FillRect(BRect(20, 0, 24, 4));
		}
	};
	auto* view = new Marked(BRect(10, 10, 59, 59), "marked", kBlue);
	fBack->AddChild(view);
	Start();
	ASSERT_EQ(RgbAt(fId, 30, 10), 0x00a000u);
	// Scrolling by 20 makes the bounds start at x 20, so the mark drawn at 20 moves from window
	// pixel 10 + 20 = 30 to 10. Window pixel 30 now shows content x 40, where there is just the
	// view colour.
	Redraw([&] { view->ScrollBy(20, 0); });
	EXPECT_EQ(RgbAt(fId, 10, 10), 0x00a000u) << "content at x 20 now shows at the left edge";
	EXPECT_EQ(RgbAt(fId, 30, 10), 0x0000c8u);
}
