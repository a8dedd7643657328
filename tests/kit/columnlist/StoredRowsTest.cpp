// Rows the list keeps itself (AddRow): they read back, sort, copy and draw
// as CLVEasyItems with the same texts do, the columns' cell flags standing
// in for the items' own; long texts and wider rows keep every byte; and a
// row taken back or a list emptied gives its memory back.

#include <ClipboardText.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ListHarness.h"

using harness::Display;
using Texts = std::vector<std::string>;

namespace {

constexpr uint32 kCtrl = B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
constexpr const char* kLong = "ET SCAN Suspicious inbound to MSSQL port 1433 (2010935)";

bool AddStored(ColumnListView* list, const std::vector<std::string>& texts)
{
	std::vector<std::string_view> cells(texts.begin(), texts.end());
	return list->AddRow(cells);
}

class StoredRowsTest : public harness::ListWindowTest
{
protected:
	void SetUp() override
	{
		ListWindowTest::SetUp();
		AddList(BRect(20, 30, 419, 230), {{"Name", 60, CLV_SORT_KEYABLE | CLV_TELL_ITEMS_WIDTH, 20},
		                                  {"Count", 60, CLV_SORT_KEYABLE, 20},
		                                  {"Right", 120, 0, 20}});
		fList->SetRowMinHeight(20);
	}

	Texts Column(int32 column)
	{
		Texts texts;
		InList([&] {
			for (int32 i = 0; i < fList->CountItems(); i++)
				texts.emplace_back(fList->CellText(i, column));
		});
		return texts;
	}

	// The pixels of row index, left to right and top to bottom.
	std::vector<uint32> RowPixels(int32 index)
	{
		std::vector<uint32> pixels;
		BPoint origin = RowsOrigin();
		for (int32 y = 0; y < 20; y++) {
			for (int32 x = 0; x < 240; x++)
				pixels.push_back(Pixel((int32)origin.x + x, (int32)origin.y + 20 * index + y));
		}
		return pixels;
	}

	// Pixels that differ by more than a text drawn afresh and one drawn
	// again from its kept coverage may (a few levels of grey).
	static int32 Unlike(const std::vector<uint32>& a, const std::vector<uint32>& b)
	{
		int32 count = 0;
		for (size_t i = 0; i < a.size(); i++) {
			for (int shift : {0, 8, 16}) {
				int delta = (int)((a[i] >> shift) & 0xff) - (int)((b[i] >> shift) & 0xff);
				if (std::abs(delta) > kGreyLevels) {
					count++;
					break;
				}
			}
		}
		return count;
	}

	static constexpr int kGreyLevels = 24;
};

}  // namespace

// A stored row beside an item of the same texts: the same pixels, cut with
// "..." where the column cuts, against the right edge where it says so.
TEST_F(StoredRowsTest, AStoredRowDrawsAsAnItemOfTheSameTexts)
{
	fList->ColumnAt(2)->SetCellFlags(CLV_CELL_RIGHT_JUSTIFY);
	ASSERT_TRUE(AddStored(fList, {kLong, "12345", "right"}));
	CLVEasyItem* item = MakeRow({kLong, "12345", nullptr});
	item->SetColumnContent(2, "right", false, true);
	fList->AddItem(item);
	ASSERT_NO_FATAL_FAILURE(Start());
	std::vector<uint32> stored = RowPixels(0);
	EXPECT_EQ(Unlike(stored, RowPixels(1)), 0);
	std::string cut;
	InList([&] { cut = fList->FitCellText(0, 0); });
	EXPECT_LT(cut.size(), std::string(kLong).size());
	EXPECT_EQ(cut.substr(cut.size() - 3), "...");
	InList([&] { fList->ColumnAt(0)->SetWidth(200); });
	Settle();
	EXPECT_EQ(Unlike(RowPixels(0), RowPixels(1)), 0) << "both cut again after a resize";
	EXPECT_GT(Unlike(RowPixels(0), stored), 20);
}

// strcasecmp's order with the add order breaking ties, the key turned
// round, the order of adding back, and items among stored rows.
TEST_F(StoredRowsTest, StoredRowsSortAsItemsDo)
{
	for (const char* name : {"beta", "Alpha", "gamma"})
		ASSERT_TRUE(AddStored(fList, {name, "x", ""}));
	fList->AddItem(MakeRow({"alpha", "y", nullptr}));
	ASSERT_TRUE(AddStored(fList, {"", "z", ""}));
	fList->SetSortKey(0);
	EXPECT_EQ(Column(0), (Texts{"", "Alpha", "alpha", "beta", "gamma"}));
	EXPECT_EQ(Column(1), (Texts{"z", "x", "y", "x", "x"}));
	fList->SetSortMode(0, Descending);
	EXPECT_EQ(Column(0), (Texts{"gamma", "beta", "alpha", "Alpha", ""}));
	fList->SetSortMode(0, NoSort);
	EXPECT_EQ(Column(0), (Texts{"beta", "Alpha", "gamma", "alpha", ""}));
	EXPECT_NE(fList->ItemAt(3), nullptr);
	EXPECT_EQ(fList->ItemAt(0), nullptr) << "a stored row is no item";
}

TEST_F(StoredRowsTest, CtrlCCopiesAStoredRowInTheDisplayOrder)
{
	ASSERT_TRUE(AddStored(fList, {"1", kLong, "10.0.0.1"}));
	int32 order[] = {2, 0, 1};
	ASSERT_TRUE(fList->SetDisplayOrder(order));
	ASSERT_NO_FATAL_FAILURE(Start());
	Activate();
	Display().SetClipboardText("before");
	Click(RowsOrigin() + BPoint(10, 10));
	Key("c", kCtrl);
	EXPECT_EQ(Display().ClipboardText(), std::string("10.0.0.1\t1\t") + kLong);
}

// Texts past 65,535 bytes and a row past a chunk; a row of more cells than
// the first widens every row without losing a text.
TEST(StoredRowsStoreTest, LongTextsAndWiderRowsKeepEveryByte)
{
	CLVContainerView* container = nullptr;
	auto* list = new ColumnListView(BRect(0, 0, 99, 99), &container);
	std::string name(70000, 'n');
	std::string huge(3 << 20, 'h');
	name.back() = 'N';
	huge.front() = 'H';
	ASSERT_TRUE(AddStored(list, {"a", name}));
	ASSERT_TRUE(AddStored(list, {huge, "b"}));
	ASSERT_TRUE(AddStored(list, {"c", "d", "e", "f"}));
	ASSERT_TRUE(AddStored(list, {"g"}));
	EXPECT_EQ(list->CellText(0, 1), name);
	EXPECT_EQ(list->CellText(1, 0), huge);
	EXPECT_EQ(list->CellText(1, 1), "b");
	EXPECT_EQ(list->CellText(0, 0), "a");
	EXPECT_EQ(list->CellText(2, 3), "f");
	EXPECT_EQ(list->CellText(0, 3), "") << "a cell never given is empty";
	EXPECT_EQ(list->CellText(3, 1), "");
	EXPECT_EQ(list->CellText(4, 0), "") << "past the rows";
	std::vector<std::string_view> tooMany(1025, "x");
	EXPECT_FALSE(list->AddRow(tooMany));
	EXPECT_EQ(list->CountItems(), 4);
	delete container;
}

// A fetch that fails takes back what it added: the memory goes too, and
// emptying the list frees every stored row.
TEST(StoredRowsStoreTest, RowsTakenBackAndAnEmptiedListGiveTheirMemoryBack)
{
	CLVContainerView* container = nullptr;
	auto* list = new ColumnListView(BRect(0, 0, 99, 99), &container);
	for (int i = 0; i < 5000; i++)
		ASSERT_TRUE(AddStored(list, {"row " + std::to_string(i), "10.0.0.1"}));
	size_t before = list->RowBytes();
	ASSERT_TRUE(AddStored(list, {std::string(2 << 20, 'x'), "y"}));
	ASSERT_TRUE(AddStored(list, {std::string(70000, 'z'), "y"}));
	for (int i = 0; i < 200; i++)
		ASSERT_TRUE(AddStored(list, {"more " + std::to_string(i), "y"}));
	EXPECT_GT(list->RowBytes(), before + (2 << 20));
	for (int i = 0; i < 202; i++)
		ASSERT_TRUE(list->RemoveRow(list->CountItems() - 1));
	EXPECT_EQ(list->CountItems(), 5000);
	EXPECT_EQ(list->RowBytes(), before);
	EXPECT_EQ(list->CellText(4999, 0), "row 4999");
	ASSERT_TRUE(AddStored(list, {"again", "y"}));
	EXPECT_EQ(list->CellText(5000, 0), "again");
	list->MakeEmpty();
	EXPECT_EQ(list->RowBytes(), 0u);
	delete container;
}

// A shared column keeps each distinct text once; its rows read, sort and
// go back as any others.
TEST(StoredRowsStoreTest, ASharedColumnKeepsEachTextOnce)
{
	CLVContainerView* container = nullptr;
	auto* list = new ColumnListView(BRect(0, 0, 99, 99), &container);
	list->AddColumn(new CLVColumn("Name", 50, CLV_SORT_KEYABLE));
	list->AddColumn(new CLVColumn("Own", 50));
	list->ColumnAt(0)->SetCellFlags(CLV_CELL_TRUNCATE | CLV_CELL_SHARED);
	list->SetSortFunction(CLVEasyItem::CompareItems);
	const std::string names[] = {std::string(300, 'b'), std::string(300, 'a'), ""};
	for (int i = 0; i < 3000; i++)
		ASSERT_TRUE(AddStored(list, {names[i % 3], std::to_string(i)}));
	EXPECT_LT(list->RowBytes(), 3000u * 100) << "three hundred bytes a row kept once";
	EXPECT_EQ(list->CellText(0, 0), names[0]);
	EXPECT_EQ(list->CellText(2, 0), "");
	EXPECT_EQ(list->CellText(2999, 1), "2999");
	ASSERT_TRUE(AddStored(list, {std::string(5000, 'c'), "x"}));
	ASSERT_TRUE(list->RemoveRow(list->CountItems() - 1));
	EXPECT_EQ(list->CellText(list->CountItems() - 1, 1), "2999");
	size_t before = list->RowBytes();
	ASSERT_TRUE(AddStored(list, {std::string(5000, 'c'), "y"}));
	EXPECT_EQ(list->RowBytes(), before) << "the text taken back stays, once";
	ASSERT_TRUE(list->RemoveRow(list->CountItems() - 1));
	list->SetSortKey(0);
	EXPECT_EQ(list->CellText(0, 0), "");
	EXPECT_EQ(list->CellText(0, 1), "2");
	EXPECT_EQ(list->CellText(1000, 0), names[1]);
	EXPECT_EQ(list->CellText(1000, 1), "1");
	EXPECT_EQ(list->CellText(2999, 0), names[0]);
	list->MakeEmpty();
	EXPECT_EQ(list->RowBytes(), 0u);
	delete container;
}
