// Sorting through the header: the click cycle on one column, Shift for
// further keys, what a non-sortable column and a missing sort function do,
// the key labels' underlines and direction marks, the order strcasecmp
// gives (numbers as text, case ignored, empty cells first) and rows added
// after a sort.

#include <gtest/gtest.h>

#include "ListHarness.h"

using harness::ColumnSpec;
using Texts = std::vector<std::string>;

namespace {

// Sends clicks to the header of a running window and reads back the keys and the rows' texts in
// their current order. The sample rows hold duplicates, mixed case and empty cells, so that ties
// show. Tests start from the unsorted list SetUp builds, and what a click does depends on the
// clicks before it, so their order within a test matters. The last two tests read the header's
// pixels instead of the row order.
enum { kName = 0, kCount = 1, kPlain = 2 };

const std::vector<ColumnSpec> kColumns = {
    {"Name", 100, CLV_SORT_KEYABLE, 20},
    {"Count", 60, CLV_SORT_KEYABLE, 20},
    {"Plain", 80, 0, 20},
};

class ListSortTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		AddList(BRect(20, 30, 299, 230), kColumns);
		// Added in this order; the order "none" returns to.
		AddRow({"beta", "10", "p"});
		AddRow({"Alpha", "9", "p"});
		AddRow({"gamma", "2", "p"});
		AddRow({"alpha", "10", "p"});
		// One name is null and the next is empty, to show that both sort alike; ColumnTexts turns
		// either into an empty string.
		AddRow({nullptr, "1", "p"});
		AddRow({"", "3", "p"});
		ASSERT_NO_FATAL_FAILURE(Start());
	}

	std::string Keys()
	{
		std::string text;
		InList([&] {
			int32 keys[8];
			CLVSortMode modes[8];
			int32 count = fList->GetSorting(keys, modes);
			// Keys are written from the first to the last, so "1+ 0-" means by count ascending,
			// then equal counts by name descending.
			for (int32 i = 0; i < count; i++) {
				if (i > 0)
					text += ' ';
				text += std::to_string(keys[i]);
				text += modes[i] == Ascending ? '+' : '-';
			}
		});
		return text;
	}

	// Black pixels along the row where a key label's underline runs.
	int32 UnderlinePixels(int32 column, float labelWidth)
	{
		font_height height;
		be_plain_font->GetHeight(&height);
		BPoint cell = HeaderPoint(column, 0);
		// The list starts at y 30, and the underline is looked for 4 pixels plus the ascent below
		// that. Neither label has a letter that reaches below the baseline and could add to the
		// count.
		int32 y = (int32)(30 + 4 + height.ascent);
		int32 black = 0;
		// A label 30 pixels wide is scanned over 29 pixels, which stays within the bound the tests
		// use, the width less 2.
		for (int32 x = (int32)cell.x + 2; x < (int32)(cell.x + 2 + labelWidth) - 1; x++)
			black += Pixel(x, y) == 0 ? 1 : 0;
		return black;
	}
};

const Texts kNamesAdded = {"beta", "Alpha", "gamma", "alpha", "", ""};
// "Alpha" stands before "alpha" because the two compare equal and it was added first.
const Texts kNamesAscending = {"", "", "Alpha", "alpha", "beta", "gamma"};
const Texts kNamesDescending = {"gamma", "beta", "alpha", "alpha", "", ""};

// Equal rows keep no fixed order, so texts that differ only in case are
// compared folded.
Texts folded(Texts texts)
{
	for (std::string& text : texts) {
		// tolower is undefined for most negative values, which a plain char can hold, hence the
		// cast.
		for (char& c : text)
			c = (char)tolower((unsigned char)c);
	}
	return texts;
}

}  // namespace

TEST_F(ListSortTest, AClickCyclesAscendingDescendingNoneAscending)
{
	EXPECT_EQ(ColumnTexts(kName), kNamesAdded) << "rows come in unsorted";
	ClickHeader(kName);
	EXPECT_EQ(Keys(), "0+");
	EXPECT_EQ(ColumnTexts(kName), kNamesAscending);
	// The counts identify rows whose names look alike: 1 and 3 belong to the two empty names, 9 to
	// "Alpha" and 10 to "alpha".
	EXPECT_EQ(ColumnTexts(kCount), (Texts{"1", "3", "9", "10", "10", "2"}))
	    << "empty cells first, equal names in the order they were added";
	ClickHeader(kName);
	EXPECT_EQ(Keys(), "0-");
	EXPECT_EQ(folded(ColumnTexts(kName)), kNamesDescending) << "the ascending order reversed";
	ClickHeader(kName);
	EXPECT_EQ(Keys(), "");
	EXPECT_EQ(ColumnTexts(kName), kNamesAdded) << "no key: the order the rows came in";
	ClickHeader(kName);
	EXPECT_EQ(Keys(), "0+");
	EXPECT_EQ(ColumnTexts(kName), kNamesAscending);
}

TEST_F(ListSortTest, NumbersAndDatesCompareAsText)
{
	ClickHeader(kCount);
	EXPECT_EQ(ColumnTexts(kCount), (Texts{"1", "10", "10", "2", "3", "9"}))
	    << "\"10\" before \"9\"";
	// The two rows with count 10 are beta and alpha, in the order they were added.
	EXPECT_EQ(ColumnTexts(kName), (Texts{"", "beta", "alpha", "gamma", "", "Alpha"}));
}

TEST_F(ListSortTest, AnotherColumnBecomesTheOnlyKeyInTheDirectionItKept)
{
	// Two clicks leave the name column descending; the click on Count then drops it as a key but
	// not its direction.
	ClickHeader(kName);
	ClickHeader(kName);
	ClickHeader(kCount);
	EXPECT_EQ(Keys(), "1+");
	ClickHeader(kName);
	EXPECT_EQ(Keys(), "0-") << "the name column kept its descending direction";
	EXPECT_EQ(folded(ColumnTexts(kName)), kNamesDescending);
}

TEST_F(ListSortTest, ShiftAddsFurtherKeysAndStepsThem)
{
	ClickHeader(kCount);
	ClickHeader(kName, B_SHIFT_KEY);
	EXPECT_EQ(Keys(), "1+ 0+");
	EXPECT_EQ(ColumnTexts(kName), (Texts{"", "alpha", "beta", "gamma", "", "Alpha"}))
	    << "equal counts by name";
	ClickHeader(kName, B_SHIFT_KEY);
	EXPECT_EQ(Keys(), "1+ 0-");
	EXPECT_EQ(ColumnTexts(kName), (Texts{"", "beta", "alpha", "gamma", "", "Alpha"}))
	    << "only the second key turned round";
	// A plain click on a column that is already a key steps that key and leaves the other in
	// place, unlike a click on a column outside the keys, which replaces them.
	ClickHeader(kCount);
	EXPECT_EQ(Keys(), "1- 0-");
	EXPECT_EQ(ColumnTexts(kCount), (Texts{"9", "3", "2", "10", "10", "1"}));
	EXPECT_EQ(ColumnTexts(kName), (Texts{"Alpha", "", "gamma", "beta", "alpha", ""}))
	    << "the first key turned round, equal counts still by name descending";
	ClickHeader(kCount);
	EXPECT_EQ(Keys(), "0-") << "the first key left; the rows are sorted by the other";
	EXPECT_EQ(folded(ColumnTexts(kName)), kNamesDescending);
}

TEST_F(ListSortTest, AColumnWithoutTheFlagDoesNotSort)
{
	ClickHeader(kPlain);
	EXPECT_EQ(Keys(), "");
	EXPECT_EQ(ColumnTexts(kName), kNamesAdded);
}

TEST_F(ListSortTest, WithoutASortFunctionTheKeysChangeButNotTheRows)
{
	// The window is running by now, so the change has to be made in its thread.
	InList([&] { fList->SetSortFunction(nullptr); });
	ClickHeader(kName);
	EXPECT_EQ(Keys(), "0+");
	EXPECT_EQ(ColumnTexts(kName), kNamesAdded);
}

TEST_F(ListSortTest, RowsAddedAfterASortComeLastUntilTheNextSort)
{
	ClickHeader(kName);
	AddRow({"Aardvark", "5", "p"});
	// Sorted in, it would stand third, behind the two empty cells.
	EXPECT_EQ(ColumnTexts(kName).back(), "Aardvark") << "appended, not sorted in";
	EXPECT_EQ(Keys(), "0+");
	ClickHeader(kName);
	EXPECT_EQ(folded(ColumnTexts(kName)),
	          (Texts{"gamma", "beta", "alpha", "alpha", "aardvark", "", ""}))
	    << "turning the key round sorts the new row in too";
}

TEST_F(ListSortTest, ASortUsesTheTextsRowsHoldNow)
{
	ClickHeader(kName);
	InList([&] {
		// After the ascending sort gamma is the last row.
		auto* gamma = static_cast<CLVEasyItem*>(fList->ItemAt(fList->CountItems() - 1));
		gamma->SetColumnContent(kName, "aardvark");
	});
	// A second click on Name would turn it descending. Going through Count makes Name the sole key
	// again with its ascending direction kept, so the changed row has to move up from last to
	// third place.
	ClickHeader(kCount);
	ClickHeader(kName);
	EXPECT_EQ(folded(ColumnTexts(kName)), (Texts{"", "", "aardvark", "alpha", "alpha", "beta"}));
}

TEST_F(ListSortTest, KeyLabelsAreUnderlinedWithTheirDirection)
{
	float nameWidth = be_plain_font->StringWidth("Name");
	float countWidth = be_plain_font->StringWidth("Count");
	// Lets the first drawing finish, or the pixels read may not show the header yet.
	Settle();
	EXPECT_EQ(UnderlinePixels(kName, nameWidth), 0) << "no key yet";
	ClickHeader(kName);
	ClickHeader(kCount, B_SHIFT_KEY);
	EXPECT_GE(UnderlinePixels(kName, nameWidth), (int32)nameWidth - 2);
	EXPECT_GE(UnderlinePixels(kCount, countWidth), (int32)countWidth - 2) << "further keys too";
	// Name goes from ascending to descending and then out of the keys, while Count stays.
	ClickHeader(kName);
	ClickHeader(kName);
	EXPECT_EQ(UnderlinePixels(kName, nameWidth), 0) << "it left the keys";
	EXPECT_GE(UnderlinePixels(kCount, countWidth), (int32)countWidth - 2);
}

TEST_F(ListSortTest, TheDirectionMarkPointsUpAscendingAndDownDescending)
{
	BPoint cell = HeaderPoint(kName, 0);
	// The name column is 100 pixels wide: with its left edge at 20, right is 115 and centre is
	// 112.
	int32 right = (int32)cell.x + 100 - 1 - 4;
	int32 centre = right - 6 + 3;
	int32 middle = (int32)cell.y;
	auto dark = [&](int32 x, int32 y) { return Pixel(x, y) < 0xa0a0a0; };
	ClickHeader(kName);
	EXPECT_TRUE(dark(centre, middle + 1)) << "the base at the bottom";
	// The narrow end is tested beside its tip: the upper left must be blank when ascending, the
	// lower left when descending.
	EXPECT_FALSE(dark(centre - 3, middle - 2));
	ClickHeader(kName);
	EXPECT_TRUE(dark(centre, middle - 2)) << "the base at the top";
	EXPECT_FALSE(dark(centre - 3, middle + 1));
}
