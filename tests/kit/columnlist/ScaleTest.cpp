// Lists far longer than floats can place in pixels: the last of ten million
// rows is reached and drawn exactly where it belongs, and a scroll by a few
// rows moves the pixels already drawn and draws only the rows that came in.

#include <ScrollBar.h>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "ListHarness.h"

using harness::Display;
using harness::Hex;

namespace {

constexpr int32 kRowsInView = 5;

// A row that fills its first cell with a colour of its own and counts how
// often it was drawn.
class ColourRow : public CLVListItem
{
public:
	explicit ColourRow(int32 index) : CLVListItem(0, false, false, 20), fIndex(index) {}

	static uint32 ColourOf(int32 index)
	{
		return 0x101010 + ((uint32)index * 2654435761u & 0x7f7f7f);
	}

	void DrawItemColumn(BView* owner, BRect rect, int32 column, bool) override
	{
		draws++;
		if (column != 0)
			return;
		uint32 colour = ColourOf(fIndex);
		owner->SetHighColor(colour >> 16, (colour >> 8) & 0xff, colour & 0xff);
		owner->FillRect(rect);
	}

	int32 draws = 0;

private:
	int32 fIndex;
};

class ScaleTest : public harness::ListWindowTest
{
protected:
	// A list five rows tall: rows of 20 pixels, two columns.
	void MakeList()
	{
		float header = ColumnListView::HeaderHeightFor(be_plain_font);
		AddList(BRect(20, 30, 299, 30 + header + 20 * kRowsInView - 1),
		        {{"Colour", 100, 0, 20}, {"Rest", 100, 0, 20}});
	}

	// count rows; only the last `distinct` are rows of their own, the rest
	// one shared row, so ten million cost the list's pointers alone.
	void AddRows(int32 count, int32 distinct)
	{
		fFiller = std::make_unique<ColourRow>(-1);
		for (int32 i = 0; i < count - distinct; i++)
			fList->AddItem(fFiller.get());
		for (int32 i = count - distinct; i < count; i++) {
			fColoured[i] = std::make_unique<ColourRow>(i);
			fList->AddItem(fColoured[i].get());
		}
	}

	// Each row band in view shows the colour of the row that should be
	// there.
	void ExpectRowsFrom(int32 first, const char* when)
	{
		BPoint rows = RowsOrigin();
		for (int32 k = 0; k < kRowsInView; k++) {
			int32 y = (int32)rows.y + 20 * k;
			EXPECT_EQ(Hex(Pixel((int32)rows.x + 50, y)), Hex(ColourRow::ColourOf(first + k)))
			    << when << ": top of row " << first + k;
			EXPECT_EQ(Hex(Pixel((int32)rows.x + 50, y + 19)), Hex(ColourRow::ColourOf(first + k)))
			    << when << ": bottom of row " << first + k;
		}
	}

	int32 FirstRow()
	{
		int32 first = 0;
		InList([&] { first = fList->FirstVisibleRow(); });
		return first;
	}

	std::unique_ptr<ColourRow> fFiller;
	std::map<int32, std::unique_ptr<ColourRow>> fColoured;
};

}  // namespace

TEST_F(ScaleTest, TheLastOfTenMillionRowsIsReachedAndDrawnExactly)
{
	constexpr int32 kCount = 10000000;
	MakeList();
	AddRows(kCount, 40);
	ASSERT_NO_FATAL_FAILURE(Start());
	Click(RowsOrigin() + BPoint(150, 10));
	Key("\x04");  // End
	Settle();
	EXPECT_EQ(FirstRow(), kCount - kRowsInView);
	ExpectRowsFrom(kCount - kRowsInView, "at the end");
	BPoint last = RowsOrigin() + BPoint(150, 20 * (kRowsInView - 1));
	EXPECT_EQ(Hex(Pixel((int32)last.x, (int32)last.y)), Hex(kSelection))
	    << "the selected last row, at the bottom";
	EXPECT_EQ(Hex(Pixel((int32)last.x, (int32)last.y + 19)), Hex(kSelection));
	float value = 0, max = 0;
	InList([&] {
		BScrollBar* bar = fList->ScrollBar(B_VERTICAL);
		value = bar->Value();
		bar->GetRange(NULL, &max);
	});
	EXPECT_EQ(value, (float)(kCount - kRowsInView)) << "the bar's value is the first row, exactly";
	EXPECT_EQ(max, value);
	// Page Up: the selection goes four rows back, to the top row; the
	// second takes the view with it.
	Key("\x0b");
	Key("\x0b");
	Settle();
	ExpectRowsFrom(kCount - kRowsInView - 4, "two pages back");
	InList([&] { fList->ScrollBar(B_VERTICAL)->SetValue((float)(kCount - 30)); });
	Settle();
	ExpectRowsFrom(kCount - 30, "the bar set to a row near the end");
}

TEST_F(ScaleTest, AScrollByAFewRowsDrawsOnlyTheRowsThatCameIntoView)
{
	MakeList();
	AddRows(1000, 1000);
	ASSERT_NO_FATAL_FAILURE(Start());
	InList([&] { fList->ScrollToRow(100); });
	Settle();
	ExpectRowsFrom(100, "before");
	for (auto& [index, row] : fColoured)
		row->draws = 0;
	BRect barFrame;
	InList([&] {
		fList->ScrollBar(B_VERTICAL)->SetValue(102);
		barFrame =
		    fList->ScrollBar(B_VERTICAL)->ConvertToWindow(fList->ScrollBar(B_VERTICAL)->Bounds());
	});
	Settle();
	ExpectRowsFrom(102, "after two rows");
	std::map<int32, int32> drawn;
	for (auto& [index, row] : fColoured) {
		if (row->draws > 0)
			drawn[index] = row->draws;
	}
	EXPECT_EQ(drawn, (std::map<int32, int32>{{105, 2}, {106, 2}}))
	    << "only the two rows that came into view, each cell once";

	BPoint rows = RowsOrigin();
	std::vector<display::PixelMove> moves = Display().LastMoves(fId);
	ASSERT_EQ(moves.size(), 1u);
	EXPECT_EQ(moves[0].dy, -40);
	EXPECT_EQ(moves[0].source.y, (int32)rows.y + 40);
	EXPECT_EQ(moves[0].source.height, 20 * (kRowsInView - 2));
	int32 exposedTop = (int32)rows.y + 20 * (kRowsInView - 2);
	bool exposedPresented = false;
	for (const display::PixelRect& rect : Display().LastDamage(fId)) {
		bool inBar = rect.x >= barFrame.left && rect.x + rect.width - 1 <= barFrame.right;
		bool inExposed = rect.y >= exposedTop && rect.y + rect.height <= exposedTop + 40;
		EXPECT_TRUE(inBar || inExposed) << "damage at " << rect.x << ", " << rect.y << " size "
		                                << rect.width << " x " << rect.height;
		exposedPresented |= inExposed && rect.height == 40;
	}
	EXPECT_TRUE(exposedPresented) << "the two new rows are presented";

	std::optional<display::Picture> moved = Display().LastFrame(fId);
	EXPECT_EQ(Redraw([&] { fList->Invalidate(); }), 1);
	std::optional<display::Picture> redrawn = Display().LastFrame(fId);
	ASSERT_TRUE(moved.has_value() && redrawn.has_value());
	EXPECT_TRUE(moved->pixels == redrawn->pixels) << "moving the pixels drew what a redraw draws";
}
