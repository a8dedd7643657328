// How a list stands in its container: the header's height from the label
// font, the frame given holding header and rows, the border and bars
// around them, the flags each view gets, and the classic look as drawn.

#include <ScrollBar.h>

#include <cmath>

#include <gtest/gtest.h>

#include "CLVHeaderView.h"
#include "ListHarness.h"

using harness::ColumnSpec;
using harness::Hex;

namespace {

// Checks geometry through frames and heights, and the look through pixels. Tests that read just
// frames, heights or labels leave the window unstarted; those that draw or scroll call Start and
// then go through InList, which moves the work to the window's thread. Many expected numbers
// follow from the frame passed to AddList, 150 pixels wide, and from these two columns, which fill
// 140 of them and leave a strip without text at the right.
const std::vector<ColumnSpec> kTwoColumns = {
    {"Source", 90, 0xC01, 50},
    {"Count", 50, 0xC01, 20},
};

class ListLayoutTest : public harness::ListWindowTest
{
};

float expected_header_height(const BFont& font)
{
	// Ascent and descent are rounded up one by one and leading is left out. With 10.2 and 2.3 this
	// gives 11 + 3 + 4 = 18, where rounding their sum would give 17.
	font_height height;
	font.GetHeight(&height);
	return std::ceil(height.ascent) + std::ceil(height.descent) + 4;
}

}  // namespace

TEST_F(ListLayoutTest, TheFrameHoldsHeaderAndRowsInsideBorderAndBars)
{
	AddList(BRect(20, 30, 169, 212), kTwoColumns);
	float header = expected_header_height(*be_plain_font);
	EXPECT_EQ(fList->HeaderHeight(), header);
	// Left and top move out by the 2 pixels of border, right and bottom by 16, because the bars
	// stand on those sides: 169 + 16 = 185 and 212 + 16 = 228.
	EXPECT_EQ(fContainer->Frame(), BRect(18, 28, 185, 228))
	    << "2 pixels of fancy border, and the bars outside the frame as a scroll view puts them";
	EXPECT_EQ(fList->HeaderView()->Frame(), BRect(2, 2, 151, 2 + header - 1));
	// Frames are in the container's coordinates, so the given right and bottom become 169 - 18 =
	// 151 and 212 - 28 = 184.
	EXPECT_EQ(fList->Frame(), BRect(2, 2 + header, 151, 184));
	EXPECT_EQ(fList->ConvertToWindow(BPoint(0, 0)), BPoint(20, 30 + header));
	BScrollBar* vertical = fList->ScrollBar(B_VERTICAL);
	BScrollBar* horizontal = fContainer->ScrollBar(B_HORIZONTAL);
	ASSERT_NE(vertical, nullptr);
	ASSERT_NE(horizontal, nullptr);
	EXPECT_EQ(vertical->Target(), fList) << "it counts rows";
	EXPECT_EQ(horizontal->Target(), fList->HeaderView()) << "the columns scroll with the header";
	EXPECT_EQ(vertical->Frame().left, 152) << "right of the rows, outside the frame";
	EXPECT_EQ(horizontal->Frame().top, 185) << "below the rows, outside the frame";
	EXPECT_EQ(fList->Flags(), (uint32)(B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE));
	EXPECT_EQ(fContainer->Flags() & B_NAVIGABLE, 0u) << "the container is not navigable";
	EXPECT_EQ(fContainer->ResizingMode(), (uint32)B_FOLLOW_ALL_SIDES);
}

TEST_F(ListLayoutTest, TheHeaderFollowsTheLabelFont)
{
	BFont big(*be_plain_font);
	big.SetSize(18);
	CLVContainerView* container = NULL;
	// Built by hand because AddList turns the bars on and passes no label font.
	ColumnListView* list =
	    new ColumnListView(BRect(10, 10, 200, 200), &container, NULL, B_FOLLOW_NONE, B_WILL_DRAW,
	                       B_SINGLE_SELECTION_LIST, false, false, false, false, B_NO_BORDER, &big);
	EXPECT_EQ(list->HeaderHeight(), expected_header_height(big));
	EXPECT_EQ(container->Frame(), BRect(10, 10, 200, 200)) << "no border, no bars";
	EXPECT_EQ(list->Frame().top, expected_header_height(big));
	EXPECT_EQ(list->ScrollBar(B_VERTICAL), nullptr);
	// The container was not added to a window, so the test must delete it; its child views go with
	// it.
	delete container;
}

TEST_F(ListLayoutTest, ARowIsAtLeastItsMinimumAndALineTall)
{
	AddList(BRect(20, 30, 169, 212), kTwoColumns);
	CLVEasyItem* tall = MakeRow({"a"}, 20);
	CLVEasyItem* flat = MakeRow({"b"}, 0);
	fList->AddItem(tall);
	fList->AddItem(flat);
	font_height height;
	be_plain_font->GetHeight(&height);
	EXPECT_EQ(fList->ItemHeight(0), 20);
	// Unlike the header, a row rounds the sum once and includes leading. A minimum of 0 lets this
	// line height decide.
	EXPECT_EQ(fList->ItemHeight(1), std::ceil(height.ascent + height.descent + height.leading));
}

TEST_F(ListLayoutTest, RowsAndHeaderAreDrawnInTheClassicLook)
{
	AddList(BRect(20, 30, 169, 212), kTwoColumns);
	AddRow({"10.0.0.1", "12"});
	AddRow({"10.0.0.2", "7"});
	ASSERT_NO_FATAL_FAILURE(Start());
	InList([&] { fList->Select(1); });
	Settle();
	BPoint rows = RowsOrigin();
	// x 140 is the first pixel right of the columns, so no cell text can cover it. With rows 20
	// pixels high, y 5, 25 and 45 fall in row 0, in row 1 and in the space below them.
	EXPECT_EQ(Hex(Pixel((int32)rows.x + 140, (int32)rows.y + 5)), Hex(kWhite)) << "a plain row";
	EXPECT_EQ(Hex(Pixel((int32)rows.x + 140, (int32)rows.y + 25)), Hex(kSelection))
	    << "the selected row";
	EXPECT_EQ(Hex(Pixel((int32)rows.x + 140, (int32)rows.y + 45)), Hex(kWhite)) << "below the rows";
	EXPECT_EQ(Hex(Pixel(70, 34)), Hex(kPanel)) << "inside a header cell";
	EXPECT_EQ(Hex(Pixel(20, 31)), Hex(kWhite)) << "a header cell's light left edge";
	EXPECT_NE(Hex(Pixel(109, 34)), Hex(kPanel)) << "the dark line at the first column's right edge";
}

TEST_F(ListLayoutTest, TheColumnsScrollSidewaysWithTheirHeaderAndTheRowsStay)
{
	AddList(BRect(20, 30, 169, 212), {{"Description", 240, 0xC01, 50}, {"Count", 50, 0xC01, 20}});
	for (int32 i = 0; i < 30; i++)
		AddRow({"row", "1"});
	ASSERT_NO_FATAL_FAILURE(Start());
	float range = 0;
	InList([&] {
		// Scrolling down first gives the rows a position that a sideways scroll could lose.
		fList->ScrollToRow(4);
		BScrollBar* bar = fContainer->ScrollBar(B_HORIZONTAL);
		bar->GetRange(NULL, &range);
		bar->SetValue(60);
	});
	EXPECT_EQ(range, 290 - 150) << "the columns' width less the rows' width";
	float rowsLeft = -1, headerLeft = -1, vertical = -1;
	int32 first = -1;
	InList([&] {
		rowsLeft = fList->Bounds().left;
		headerLeft = fList->HeaderView()->Bounds().left;
		first = fList->FirstVisibleRow();
		vertical = fContainer->ScrollBar(B_VERTICAL)->Value();
	});
	EXPECT_EQ(rowsLeft, 60);
	EXPECT_EQ(headerLeft, 60);
	EXPECT_EQ(first, 4) << "a sideways scroll leaves the rows where they were";
	EXPECT_EQ(vertical, 4);
	// The point mixes units: 10 is pixels across and 7 is a row number, matching the vertical bar,
	// which counts rows.
	InList([&] { fList->ScrollTo(BPoint(10, 7)); });
	InList([&] {
		headerLeft = fList->HeaderView()->Bounds().left;
		first = fList->FirstVisibleRow();
	});
	EXPECT_EQ(headerLeft, 10) << "the list's own ScrollTo moves both";
	EXPECT_EQ(first, 7);
}

TEST_F(ListLayoutTest, OnlyAColumnThatAsksHasItsLabelCut)
{
	// Label and width are the same in both columns, so the flag alone accounts for the difference.
	AddList(BRect(20, 30, 169, 212),
	        {{"Description", 40, CLV_HEADER_TRUNCATE, 20}, {"Description", 40, 0, 20}});
	auto* header = static_cast<BPrivate::CLVHeaderView*>(fList->HeaderView());
	std::string cut = header->ShownLabel(0);
	EXPECT_EQ(cut.substr(cut.size() - 3), "...");
	// The 40 pixel cell leaves 36 for the label, dots included.
	EXPECT_LE(be_plain_font->StringWidth(cut.c_str()), 36);
	EXPECT_STREQ(header->ShownLabel(1), "Description") << "drawn whole, clipped by its cell";
	fList->ColumnAt(0)->SetWidth(120);
	EXPECT_STREQ(header->ShownLabel(0), "Description") << "cut again after a resize";
}
