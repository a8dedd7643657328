// Selecting rows: a click, a drag over the rows, the arrow, page and
// Home/End keys (keeping the selected row in view), the wheel, and the
// focus mark around a focused list.

#include <ScrollBar.h>

#include <string>

#include <gtest/gtest.h>

#include "ListHarness.h"

using harness::Display;
using harness::Hex;

namespace {

constexpr int32 kRows = 20;
constexpr int32 kRowsInView = 5;

class SelectionTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		float header = ColumnListView::HeaderHeightFor(be_plain_font);
		// Rows exactly five rows of 20 pixels tall.
		AddList(BRect(20, 30, 299, 30 + header + 20 * kRowsInView - 1),
		        {{"Row", 100, CLV_SORT_KEYABLE, 20}});
		for (int32 i = 0; i < kRows; i++) {
			fTexts.push_back("row " + std::to_string(i));
			fList->AddItem(MakeRow({fTexts.back().c_str()}));
		}
		ASSERT_NO_FATAL_FAILURE(Start());
		Activate();
	}

	// "selected/first".
	std::string State()
	{
		std::string state;
		InList([&] {
			state = std::to_string(fList->CurrentSelection()) + "/" +
			        std::to_string(fList->FirstVisibleRow());
		});
		return state;
	}

	BPoint RowPoint(int32 inView) { return RowsOrigin() + BPoint(50, 20 * inView + 10); }

	std::vector<std::string> fTexts;
};

}  // namespace

TEST_F(SelectionTest, TheKeysMoveTheSelectionAndKeepItInView)
{
	struct Step
	{
		const char* key;
		const char* after;
	};
	const Step steps[] = {
	    {"\x1f", "0/0"},    // down, nothing selected: the first row in view
	    {"\x1f", "1/0"},    // down
	    {"\x04", "19/15"},  // End: the last row, shown at the bottom
	    {"\x1e", "18/15"},  // up
	    {"\x01", "0/0"},    // Home
	    {"\x1e", "0/0"},    // up at the top stays
	    {"\x0c", "4/0"},    // Page Down: a page less one row
	    {"\x0c", "8/4"},    // and again, now at the bottom of the view
	    {"\x0b", "4/4"},    // Page Up
	    {"\x0b", "0/0"},    // Page Up past the top
	    {"\x04", "19/15"},  // End
	    {"\x0c", "19/15"},  // Page Down at the end stays
	};
	Click(RowPoint(0));
	InList([&] { fList->DeselectAll(); });
	for (const Step& step : steps) {
		Key(step.key);
		EXPECT_EQ(State(), step.after) << "after key " << (int)step.key[0];
	}
}

TEST_F(SelectionTest, UpWithNothingSelectedStartsAtTheLastRowInView)
{
	Click(RowPoint(0));
	InList([&] {
		fList->DeselectAll();
		fList->ScrollToRow(7);
	});
	Key("\x1e");
	EXPECT_EQ(State(), "11/7");
}

TEST_F(SelectionTest, AClickSelectsAndFocusesADragFollowsThePointer)
{
	Click(RowPoint(2));
	EXPECT_EQ(State(), "2/0");
	bool focus = false;
	InList([&] { focus = fList->IsFocus(); });
	EXPECT_TRUE(focus);
	Drag(RowPoint(1), {RowPoint(3), RowPoint(4)});
	EXPECT_EQ(State(), "4/0");
	Click(RowsOrigin() + BPoint(50, 20 * kRowsInView + 30));
	EXPECT_EQ(State(), "4/0") << "a click outside the rows keeps the selection";
}

TEST_F(SelectionTest, TheWheelScrollsThreeRowsANotch)
{
	Display().InjectMouseMoved(fId, RowPoint(2));
	Display().InjectWheel(fId, 0, 1);
	Settle();
	EXPECT_EQ(State(), "-1/3");
	float value = 0;
	InList([&] { value = fList->ScrollBar(B_VERTICAL)->Value(); });
	EXPECT_EQ(value, 3) << "the bar's value is the first row";
	Display().InjectWheel(fId, 0, 10);
	Settle();
	EXPECT_EQ(State(), "-1/15") << "no further than the last page";
	Display().InjectWheel(fId, 0, -10);
	Display().InjectMouseMoved(fId, HeaderPoint(0));
	Display().InjectWheel(fId, 0, 1);
	Settle();
	EXPECT_EQ(State(), "-1/3") << "the wheel over the header scrolls the rows too";
}

TEST_F(SelectionTest, AFocusedListInAnActiveWindowHasAFocusMark)
{
	BRect frame;
	InList([&] { frame = fContainer->Frame(); });
	auto markPixel = [&] { return Hex(Pixel((int32)frame.left + 1, (int32)frame.top + 60)); };
	EXPECT_NE(markPixel(), Hex(kFocusBlue));
	Click(RowPoint(0));
	Settle();
	EXPECT_EQ(markPixel(), Hex(kFocusBlue));
	Display().InjectActivated(fId, false);
	Settle();
	EXPECT_NE(markPixel(), Hex(kFocusBlue)) << "not while the window is inactive";
}

TEST_F(SelectionTest, TheSelectedRowIsHighlighted)
{
	Click(RowPoint(1));
	Settle();
	BPoint row = RowPoint(1);
	EXPECT_EQ(Hex(Pixel((int32)row.x + 150, (int32)row.y)), Hex(kSelection));
	EXPECT_EQ(Hex(Pixel((int32)row.x + 150, (int32)row.y + 20)), Hex(kWhite));
	Key("\x1f");
	Settle();
	EXPECT_EQ(Hex(Pixel((int32)row.x + 150, (int32)row.y)), Hex(kWhite));
	EXPECT_EQ(Hex(Pixel((int32)row.x + 150, (int32)row.y + 20)), Hex(kSelection));
}
