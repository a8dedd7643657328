// CLVEasyItem's cells: copied texts, empty cells, one block per row that
// does not grow without end, and the comparison the lists sort by.

#include <CLVEasyItem.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "CLVCellTexts.h"

using BPrivate::CLVCellTexts;

namespace {

// A row that keeps no texts.
class BareRow : public CLVListItem
{
public:
	void DrawItemColumn(BView*, BRect, int32, bool) override {}
};

std::string text_of(const CLVEasyItem& row, int32 column)
{
	// A std::string cannot be built from a null pointer, so an empty cell becomes a text that a
	// failed check can print.
	const char* text = row.GetColumnContentText(column);
	return text != nullptr ? text : "(empty)";
}

}  // namespace

TEST(EasyItemTest, ACellKeepsItsCopyAfterTheBufferIsReused)
{
	char buffer[32];
	strcpy(buffer, "192.168.1.1");
	CLVEasyItem row(0, false, false, 20);
	row.SetColumnContent(0, buffer);
	// Both texts have 11 characters, so this replaces the whole address; a row that held on to the
	// pointer would now read "overwritten".
	strcpy(buffer, "overwritten");
	EXPECT_EQ(text_of(row, 0), "192.168.1.1");
}

TEST(EasyItemTest, NullAndEmptyTextsLeaveTheCellEmpty)
{
	CLVEasyItem row;
	row.SetColumnContent(0, nullptr);
	row.SetColumnContent(1, "");
	// Setting cell 3 leaves a gap at cell 2, which must read as null just like the cells given
	// null or an empty text.
	row.SetColumnContent(3, "three");
	EXPECT_EQ(row.GetColumnContentText(0), nullptr);
	EXPECT_EQ(row.GetColumnContentText(1), nullptr);
	EXPECT_EQ(row.GetColumnContentText(2), nullptr) << "never set";
	EXPECT_EQ(text_of(row, 3), "three");
	EXPECT_EQ(row.GetColumnContentText(4), nullptr) << "past the last cell";
	row.SetColumnContent(3, nullptr);
	EXPECT_EQ(row.GetColumnContentText(3), nullptr) << "a text taken away";
}

TEST(EasyItemTest, CellsSetInAnyOrderKeepTheirOwnTexts)
{
	CLVEasyItem row;
	// The highest cell is set first, so the later ones fill gaps below it. Cells 0 and 5 are then
	// replaced by a longer and a shorter text, and neither change may disturb cell 2.
	row.SetColumnContent(5, "five");
	row.SetColumnContent(0, "zero");
	row.SetColumnContent(2, "two");
	row.SetColumnContent(0, "a much longer zero than before");
	row.SetColumnContent(5, "5");
	// -1 and kMaxCells lie just outside the accepted columns; the checks below show that the
	// stored texts survive both calls.
	row.SetColumnContent(-1, "refused");
	row.SetColumnContent(CLVCellTexts::kMaxCells, "refused");
	EXPECT_EQ(text_of(row, 0), "a much longer zero than before");
	EXPECT_EQ(text_of(row, 2), "two");
	EXPECT_EQ(text_of(row, 5), "5");
	EXPECT_EQ(text_of(row, 1), "(empty)");
}

TEST(EasyItemTest, RowsKeepTheirTextsInOneBlockThatDoesNotGrowWithoutEnd)
{
	CLVCellTexts cells;
	std::string live;
	for (int32 i = 0; i < 2000; i++) {
		// Lengths run from 1 to 40 over eight cells, 41000 characters in total, so a block that
		// kept replaced texts would far exceed the limit below. The last round, i = 1999, puts 40
		// times x into cell 7, which is what live still holds.
		live.assign((size_t)(i % 40) + 1, (char)('a' + i % 26));
		ASSERT_TRUE(cells.Set(i % 8, live, CLVCellTexts::kTruncate));
	}
	EXPECT_EQ(cells.CountCells(), 8);
	EXPECT_EQ(cells.Text(7), live);
	EXPECT_EQ(cells.Flags(7), CLVCellTexts::kTruncate);
	EXPECT_LT(cells.BlockBytes(), 1024u) << "replaced texts' room is reclaimed";

	CLVCellTexts alert;
	const char* texts[] = {"1",     "ET SCAN Suspicious inbound to MSSQL port 1433",
	                       "TCP",   "192.168.100.200",
	                       "51234", "10.0.0.1",
	                       "1433",  "2024-05-01 13:45:12.123456+00"};
	size_t bytes = 0;
	for (int32 i = 0; i < 8; i++) {
		ASSERT_TRUE(alert.Set(i, texts[i], 0));
		// The terminators count too: the texts come to 118 bytes, which makes the limit 2 * (118 +
		// 16 + 64) = 396.
		bytes += strlen(texts[i]) + 1;
	}
	EXPECT_LT(alert.BlockBytes(), 2 * (bytes + 16 + 8 * 8)) << "an alert row stays compact";
}

TEST(EasyItemTest, CompareItemsIsStrcasecmpOfTheWholeTexts)
{
	struct Case
	{
		const char* a;
		const char* b;
		int sign;
	};
	// "Zeta" against "alpha" tells case folding from a plain byte comparison, where Z sorts before
	// a. A null or empty text on either side gives 0, so this function alone does not put empty
	// cells first.
	const Case cases[] = {
	    {"10", "9", -1},
	    {"9", "10", 1},
	    {"abc", "ABC", 0},
	    {"Zeta", "alpha", 1},
	    {"2024-05-01 09:00", "2024-05-01 10:00", -1},
	    {"same start, longer", "same start", 1},
	    {nullptr, "x", 0},
	    {"", "x", 0},
	    {nullptr, nullptr, 0},
	};
	for (const Case& c : cases) {
		CLVEasyItem a, b;
		a.SetColumnContent(1, c.a);
		b.SetColumnContent(1, c.b);
		int result = CLVEasyItem::CompareItems(&a, &b, 1);
		// strcasecmp promises a sign but no magnitude, so the result is reduced to -1, 0 or 1.
		EXPECT_EQ((result > 0) - (result < 0), c.sign)
		    << (c.a ? c.a : "NULL") << " vs " << (c.b ? c.b : "NULL");
	}
	CLVEasyItem easy;
	easy.SetColumnContent(0, "text");
	BareRow bare;
	EXPECT_EQ(CLVEasyItem::CompareItems(&easy, &bare, 0), 0) << "not both CLVEasyItems";
	EXPECT_EQ(CLVEasyItem::CompareItems(&easy, &easy, 7), 0) << "no text in the key column";
}
