// The control painter's primitives, drawn into a window and read back.

#include <ControlPainter.h>
#include <View.h>
#include <Window.h>

#include <functional>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

using harness::RgbAt;

namespace {

// The alpha differs between these two colours, but rgb() drops it, so comparisons see only red,
// green and blue: kBarBlue reads back as 0x7796ff.
constexpr rgb_color kPanel = {216, 216, 216, 255};
constexpr rgb_color kBarBlue = {119, 150, 255, 0};

// Runs a drawing function in its Draw, on a panel-grey background.
class PaintView : public BView
{
public:
	explicit PaintView(std::function<void(BView*)> paint)
	    : BView(BRect(0, 0, 199, 149), "paint", B_FOLLOW_NONE, B_WILL_DRAW), fPaint(paint)
	{
		SetViewColor(kPanel);
	}
	void Draw(BRect) override
	{
		// An unusual colour set before painting; a painter that left its own high colour behind
		// would show in highAfter.
		SetHighColor(1, 2, 3);
		fPaint(this);
		highAfter = HighColor();
	}
	rgb_color highAfter = {};

private:
	// Called on each Draw, in the window's thread and after Paint has been entered, so whatever it
	// captures by reference has to live as long as the view can draw.
	std::function<void(BView*)> fPaint;
};

class ControlPainterTest : public harness::ShownWindowTest
{
protected:
	// The view sits at the window's origin, so coordinates used in the drawing function are also
	// the ones RgbAt reads. It is added before Start, to be part of the first frame.
	PaintView* Paint(std::function<void(BView*)> paint)
	{
		auto* view = new PaintView(paint);
		fWindow->AddChild(view);
		Start();
		return view;
	}

	const ControlPainter& fPainter = ControlPainter::Default();
};

// Packs a colour the way RgbAt gives it: 216, 216, 216 becomes 0xd8d8d8.
uint32 rgb(rgb_color color)
{
	return (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
}

}  // namespace

TEST_F(ControlPainterTest, CheckBoxesShowTheirMarkOnlyWhenChecked)
{
	Paint([&](BView* view) {
		fPainter.DrawCheckBox(view, BRect(10, 10, 22, 22), kPanel, false, 0);
		fPainter.DrawCheckBox(view, BRect(40, 10, 52, 22), kPanel, true, 0);
	});
	EXPECT_EQ(RgbAt(fId, 16, 16), rgb(fPainter.FieldColor())) << "an empty box is white";
	// The tick crosses the box's middle column.
	bool marked = false;
	// Column 46 is the middle of 40 to 52. Rows 13 to 19 stay clear of the box's frame, which
	// would otherwise count as a mark.
	for (int32 y = 13; y <= 19; y++)
		marked = marked || RgbAt(fId, 46, y) != rgb(fPainter.FieldColor());
	EXPECT_TRUE(marked) << "a checked box is marked";
	EXPECT_EQ(RgbAt(fId, 9, 16), rgb(kPanel)) << "nothing outside the box";
}

TEST_F(ControlPainterTest, StatusBarsFillTheirShareWithTheBarColour)
{
	Paint([&](BView* view) {
		fPainter.DrawStatusBar(view, BRect(10, 40, 113, 55), kPanel, kBarBlue, 0.5f);
		// A share above 1 has to be held to the full well, with nothing drawn past it.
		fPainter.DrawStatusBar(view, BRect(10, 70, 113, 85), kPanel, kBarBlue, 2.0f);
	});
	// The well inside the two-pixel frame runs from 12 to 111: 100 pixels.
	EXPECT_EQ(RgbAt(fId, 12, 47), 0x7796ffu);
	// Half of 100 pixels is 50, so columns 12 to 61 are filled and 62 is the first one left white.
	EXPECT_EQ(RgbAt(fId, 61, 47), 0x7796ffu) << "half of the well";
	EXPECT_EQ(RgbAt(fId, 62, 47), 0xffffffu);
	EXPECT_EQ(RgbAt(fId, 111, 47), 0xffffffu);
	EXPECT_EQ(RgbAt(fId, 111, 77), 0x7796ffu) << "more than full is full";
}

TEST_F(ControlPainterTest, FramesInsetTheirRectAndMarkTheFocus)
{
	// The painter changes these rectangles to what is left inside the frame. Two pixels go from
	// each side of plain, 10, 10, 59, 29 to 12, 12, 57, 27, and three from deflt.
	BRect plain(10, 10, 59, 29), deflt(70, 10, 119, 29), field(10, 40, 59, 59);
	PaintView* view = Paint([&](BView* v) {
		fPainter.DrawButtonFrame(v, plain, kPanel, 0);
		fPainter.DrawButtonFrame(v, deflt, kPanel, ControlPainter::kDefault);
		fPainter.DrawTextFieldFrame(v, field, kPanel, ControlPainter::kFocused);
		fPainter.DrawFocusMark(v, BRect(130, 40, 149, 59));
	});
	EXPECT_EQ(plain, BRect(12, 12, 57, 27));
	EXPECT_EQ(deflt, BRect(73, 13, 116, 26)) << "a default button has one more ring";
	EXPECT_EQ(field, BRect(12, 42, 57, 57));
	// Column 11 is the inner of the frame's two pixels, 10 and 11.
	EXPECT_EQ(RgbAt(fId, 11, 45), rgb(fPainter.FocusColor())) << "a focused field's border";
	EXPECT_EQ(RgbAt(fId, 30, 50), 0xffffffu) << "the field's inside";
	EXPECT_EQ(RgbAt(fId, 130, 50), rgb(fPainter.FocusColor()));
	EXPECT_EQ(RgbAt(fId, 140, 50), rgb(kPanel));
	// highAfter is written by Draw in the window's thread, so it is read there too.
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(view->highAfter, make_color(1, 2, 3)); }))
	    << "the painter leaves the view's state alone";
}

TEST_F(ControlPainterTest, BoxBordersSetTheirLabelIntoTheTopEdge)
{
	float top = 0;
	Paint([&](BView* view) {
		// The inset is asked for during Draw, where the view is at hand, and kept for the checks
		// after the frame.
		top = fPainter.BoxTopInset(view, "Top Sources");
		fPainter.DrawBoxBorder(view, BRect(10, 10, 179, 139), B_FANCY_BORDER, "Top Sources");
	});
	EXPECT_GT(top, 3);
	// The inset counts from the box's top at 10 and its fraction is cut off: 6.5 would give row
	// 16.
	int32 edge = 10 + (int32)top;
	EXPECT_NE(RgbAt(fId, 10, 80), rgb(kPanel)) << "the left edge is drawn";
	EXPECT_NE(RgbAt(fId, 150, edge), rgb(kPanel)) << "the top edge right of the label";
	int dark = 0;
	for (int32 x = 10; x < 60; x++) {
		// Tests the lowest byte, blue. The panel's 216 is well above 100, so bare background does
		// not count as ink.
		for (int32 y = 10; y < 24; y++)
			dark += (RgbAt(fId, x, y) & 0xff) < 100;
	}
	EXPECT_GT(dark, 10) << "the label's ink";
	EXPECT_EQ(RgbAt(fId, 100, 80), rgb(kPanel)) << "the inside is left alone";
}
