// Sorting gives exactly the order strcasecmp gives: the ranks of texts
// around the eight-byte chunks the ranking works in, mixed case and bytes
// above 127, and whole lists sorted by one, two and five keys, turned round
// and compared with a plain sort by strcasecmp.

#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <strings.h>
#include <algorithm>
#include <clocale>
#include <memory>
#include <numeric>

#include <gtest/gtest.h>

#include "CLVTextRanker.h"
#include "support/AlertTexts.h"

using BPrivate::CLVTextRanker;

namespace {

// strcasecmp promises only the sign of its result, not its size, so results are brought to -1, 0
// or 1 before they are compared or turned round: 32 gives 1 - 0 = 1, and -5 gives 0 - 1 = -1.
int sign(int value)
{
	return (value > 0) - (value < 0);
}

// Ranks agree with strcasecmp when, in rank order, neighbours of equal
// rank compare equal and the others strictly ascending; strcasecmp's order
// is transitive, so that covers every pair.
void expect_strcasecmp_order(const std::vector<std::string>& texts, const char* what)
{
	// The views only point into texts, which the caller keeps alive for the whole check.
	std::vector<std::string_view> views(texts.begin(), texts.end());
	std::vector<uint32> ranks;
	uint32 count = CLVTextRanker::Rank(views, &ranks);
	std::vector<size_t> order(texts.size());
	std::iota(order.begin(), order.end(), 0);
	// order[i] becomes the index of the text in place i by rank. Texts of equal rank may land
	// either way round, which does no harm because they must compare equal.
	std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });
	int32 wrong = 0;
	for (size_t i = 1; i < order.size(); i++) {
		// Ranks ascend along order, so a neighbour pair is either a tie (0) or strictly rising
		// (-1); a 1 from strcasecmp is wrong in both cases.
		int expected = ranks[order[i]] == ranks[order[i - 1]] ? 0 : -1;
		wrong += sign(strcasecmp(texts[order[i - 1]].c_str(), texts[order[i]].c_str())) != expected;
	}
	EXPECT_EQ(wrong, 0) << what;
	// The returned count must be one more than the highest rank. The eight number texts hold six
	// distinct ones, "", "09", "1", "10", "100" and "9", so the highest rank is 5 and the count 6.
	EXPECT_EQ(count, texts.empty() ? 0 : ranks[order.back()] + 1) << what;
}

std::vector<std::string> random_texts(size_t count, size_t maxLength, const std::string& alphabet,
                                      uint64 seed)
{
	alerts::AlertTexts random(seed);
	std::vector<std::string> texts;
	// The remainder by maxLength + 1 lets both 0 and maxLength itself come up as lengths.
	for (size_t i = 0; i < count; i++)
		texts.push_back(random.Random(random.Next() % (maxLength + 1), alphabet));
	return texts;
}

}  // namespace

TEST(TextRankerTest, RanksFollowStrcasecmp)
{
	struct Case
	{
		const char* what;
		std::vector<std::string> texts;
	};
	// Each length comes in lower and upper case, so every such pair must tie, while a shorter text
	// must rank before a longer one that starts with it.
	std::vector<std::string> chunks;
	for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 24, 25})
		for (const char* start : {"abcdefghijklmnopqrstuvwxy", "ABCDEFGHIJKLMNOPQRSTUVWXY"})
			chunks.push_back(std::string(start).substr(0, length));
	// These two share their first eight bytes with the longer texts and differ only in the ninth:
	// a space sorts before "i", 0x7f after it.
	chunks.push_back("abcdefgh\x7f");
	chunks.push_back("abcdefgh ");
	// In ASCII "_" stands between the upper and the lower case letters, so the third case would
	// come out differently if letters were folded to upper case instead of lower.
	const Case cases[] = {
	    {"ends around the chunk boundaries", chunks},
	    {"numbers as text", {"10", "9", "100", "1", "", "09", "9", "10"}},
	    {"mixed case with shared starts", random_texts(5000, 20, "aAbB_ ", 1)},
	    {"long shared starts", random_texts(3000, 40, "ab", 2)},
	    {"bytes above 127", random_texts(3000, 12, "a\xc3\xa9\xe2\x80\xa6Z\xff", 3)},
	};
	for (const Case& c : cases)
		expect_strcasecmp_order(c.texts, c.what);
}

TEST(TextRankerTest, RanksFollowStrcasecmpInAUtf8Locale)
{
	const char* old = setlocale(LC_CTYPE, NULL);
	// A later setlocale call may overwrite the string old points to, so it is copied before the
	// locale changes.
	std::string saved = old != NULL ? old : "C";
	if (setlocale(LC_CTYPE, "C.UTF-8") == NULL)
		GTEST_SKIP() << "no C.UTF-8 locale here";
	expect_strcasecmp_order(random_texts(3000, 10, "aA\xc3\x89\xc3\xa9\xd0\x96z", 4), "UTF-8");
	// The locale belongs to the whole process, so it is put back for the tests that run after this
	// one.
	setlocale(LC_CTYPE, saved.c_str());
}

namespace {

class ListOrderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fList = new ColumnListView(BRect(0, 0, 300, 200), &fContainer, NULL, B_FOLLOW_NONE,
		                           B_WILL_DRAW);
		for (int32 i = 0; i < alerts::kColumns; i++)
			fList->AddColumn(new CLVColumn("column", 60, CLV_SORT_KEYABLE));
		fList->SetSortFunction(CLVEasyItem::CompareItems);
		alerts::AlertTexts texts(7);
		for (uint32 i = 0; i < kRows; i++) {
			auto row = std::make_unique<CLVEasyItem>();
			std::vector<std::string> cells = texts.Row(i);
			// Some empty cells and case changes among the signatures.
			if (i % 97 == 0)
				cells[alerts::kSignature].clear();
			// A change of case alone must not alter where a signature sorts.
			if (i % 5 == 0)
				std::transform(cells[alerts::kSignature].begin(), cells[alerts::kSignature].end(),
				               cells[alerts::kSignature].begin(), ::tolower);
			for (int32 c = 0; c < alerts::kColumns; c++)
				row->SetColumnContent(c, cells[c].c_str());
			// The list gets the bare pointer while fRows keeps ownership. The pointer has to be
			// taken before the move, which leaves row null.
			fList->AddItem(row.get());
			fRows.push_back(std::move(row));
		}
	}

	void TearDown() override { delete fContainer; }

	std::string Text(int32 index, int32 column)
	{
		const char* text =
		    static_cast<CLVEasyItem*>(fList->ItemAt(index))->GetColumnContentText(column);
		return text != nullptr ? text : "";
	}

	// Neighbours never break the keys' order.
	int32 Disorder(const std::vector<std::pair<int32, bool>>& keys)
	{
		int32 wrong = 0;
		for (int32 i = 1; i < fList->CountItems(); i++) {
			for (auto [column, descending] : keys) {
				int result = sign(strcasecmp(Text(i - 1, column).c_str(), Text(i, column).c_str()));
				if (descending)
					result = -result;
				// The first key that tells the two rows apart decides and later keys are not
				// looked at; rows equal in every key count as ordered.
				if (result != 0) {
					wrong += result > 0;
					break;
				}
			}
		}
		return wrong;
	}

	static constexpr uint32 kRows = 4000;
	CLVContainerView* fContainer = NULL;
	ColumnListView* fList = NULL;
	std::vector<std::unique_ptr<CLVEasyItem>> fRows;
};

}  // namespace

TEST_F(ListOrderTest, OneKeyBothWays)
{
	fList->SetSortKey(alerts::kSignature);
	EXPECT_EQ(Disorder({{alerts::kSignature, false}}), 0);
	EXPECT_EQ(Text(0, alerts::kSignature), "") << "empty cells first";
	fList->SetSortMode(alerts::kSignature, Descending);
	EXPECT_EQ(Disorder({{alerts::kSignature, true}}), 0);
	EXPECT_EQ(fList->CountItems(), (int32)kRows);
}

TEST_F(ListOrderTest, TwoKeysAndEachTurnedRound)
{
	fList->SetSortKey(alerts::kProtocol);
	fList->AddSortKey(alerts::kTime);
	EXPECT_EQ(Disorder({{alerts::kProtocol, false}, {alerts::kTime, false}}), 0);
	// The mode is set on the column itself this time, and the list must still be in the new order
	// when it is next read.
	fList->ColumnAt(alerts::kTime)->SetSortMode(Descending);
	EXPECT_EQ(Disorder({{alerts::kProtocol, false}, {alerts::kTime, true}}), 0);
	fList->ColumnAt(alerts::kProtocol)->SetSortMode(Descending);
	EXPECT_EQ(Disorder({{alerts::kProtocol, true}, {alerts::kTime, true}}), 0);
}

TEST_F(ListOrderTest, FiveKeysNeedMoreThanOneNumberAndStillSort)
{
	int32 columns[] = {alerts::kSource, alerts::kTime, alerts::kSourcePort, alerts::kDestination,
	                   alerts::kSignature};
	fList->SetSortKey(columns[0]);
	for (int32 i = 1; i < 5; i++)
		fList->AddSortKey(columns[i]);
	std::vector<std::pair<int32, bool>> keys;
	for (int32 column : columns)
		keys.push_back({column, false});
	EXPECT_EQ(Disorder(keys), 0);
}

TEST_F(ListOrderTest, NoKeysGoBackToTheOrderRowsCameIn)
{
	fList->SetSortKey(alerts::kSource);
	fList->SetSortMode(alerts::kSource, NoSort);
	int32 wrong = 0;
	// Pointers are compared rather than texts, so two rows with equal cells that changed places
	// would be noticed.
	for (uint32 i = 0; i < kRows; i++)
		wrong += fList->ItemAt((int32)i) != fRows[i].get();
	EXPECT_EQ(wrong, 0);
}
