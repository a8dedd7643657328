// A list's rows stay the caller's: adding appends, removing and emptying
// hand rows back without deleting them, and the selection follows its row
// through removals and sorts.

#include <gtest/gtest.h>

#include "ListHarness.h"

namespace {

// Works on the list without calling Start, so the calls run directly in the test's thread. SetUp
// adds four names out of alphabetical order, which gives a later sort something to move, while
// fRows in the harness keeps ownership throughout. The tests then follow indexes and the selection
// through removal, sorting and emptying.
class ListRowsTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		AddList(BRect(20, 30, 299, 230), {{"Name", 100, CLV_SORT_KEYABLE, 20}});
		for (const char* name : {"delta", "alpha", "charlie", "bravo"})
			fList->AddItem(MakeRow({name}));
	}

	std::string SelectedName()
	{
		// With nothing selected the index is -1, ItemAt returns null and the cast passes that on,
		// which gives "none".
		auto* row = dynamic_cast<CLVEasyItem*>(fList->ItemAt(fList->CurrentSelection()));
		return row != nullptr ? row->GetColumnContentText(0) : "none";
	}
};

}  // namespace

TEST_F(ListRowsTest, RemovingAndEmptyingHandTheRowsBack)
{
	CLVListItem* second = fList->ItemAt(1);
	EXPECT_EQ(fList->IndexOf(second), 1);
	EXPECT_EQ(fList->ItemAt(4), nullptr);
	EXPECT_EQ(fList->ItemAt(-1), nullptr);
	EXPECT_FALSE(fList->AddItem(nullptr));
	EXPECT_EQ(fList->RemoveItem(1), second);
	EXPECT_EQ(fList->CountItems(), 3);
	EXPECT_EQ(fList->IndexOf(second), -1);
	EXPECT_EQ(fList->RemoveItem(7), nullptr);
	EXPECT_FALSE(fList->RemoveItem(second)) << "no longer in the list";
	fList->MakeEmpty();
	EXPECT_TRUE(fList->IsEmpty());
	EXPECT_EQ(fList->FirstVisibleRow(), 0);
	// fRows still holds the row removed earlier as well as those emptied out, so reading the texts
	// covers both ways of leaving the list.
	for (const auto& row : fRows)
		EXPECT_NE(static_cast<CLVEasyItem*>(row.get())->GetColumnContentText(0), nullptr)
		    << "every row is still whole";
	fList->AddItem(second);
	EXPECT_EQ(fList->ItemAt(0), second) << "a row can go back in";
}

TEST_F(ListRowsTest, TheSelectionFollowsItsRow)
{
	fList->Select(2);
	EXPECT_EQ(SelectedName(), "charlie");
	// Taking out delta above it shifts charlie from index 2 to 1.
	fList->RemoveItem(0);
	EXPECT_EQ(fList->CurrentSelection(), 1);
	EXPECT_EQ(SelectedName(), "charlie");
	fList->SetSortKey(0);
	EXPECT_EQ(fList->CurrentSelection(), 2) << "alpha, bravo, charlie";
	EXPECT_EQ(SelectedName(), "charlie");
	fList->RemoveItem(2);
	EXPECT_EQ(fList->CurrentSelection(), -1) << "the selected row went";
	// Two rows are left, so 5 is out of range.
	fList->Select(5);
	EXPECT_EQ(fList->CurrentSelection(), -1) << "no such row";
	fList->Select(0);
	fList->MakeEmpty();
	EXPECT_EQ(fList->CurrentSelection(), -1);
}
