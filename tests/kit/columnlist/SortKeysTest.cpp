// What header clicks do to a list's sort keys: the cycle of the first key
// (ascending, descending, none, ascending), another column becoming the
// only key in the direction it kept, and Shift adding and stepping further
// keys. The rows' order is ListSortTest's.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CLVSortKeys.h"

using BPrivate::CLVSortKeys;

namespace {

struct Click
{
	int32 column;
	bool shift;
};

// "0+ 2-": column 0 ascending first, then column 2 descending.
std::string describe(const CLVSortKeys& keys, const std::map<int32, CLVSortMode>& modes)
{
	// A mode other than Ascending prints as "-", so a key left at NoSort would look descending
	// here. at() throws for a column that has no entry in modes.
	std::string text;
	for (int32 column : keys.Keys()) {
		if (!text.empty())
			text += ' ';
		text += std::to_string(column) + (modes.at(column) == Ascending ? "+" : "-");
	}
	return text;
}

// after[i] is the text describe gives once clicks[i] has been made, so both lists need the same
// length. An empty string means no keys are left.
struct Case
{
	const char* name;
	std::vector<Click> clicks;
	std::vector<std::string> after;
};

// In "shift steps the first key too", column 0 turns from ascending to descending and then to
// none: "0+ 1+" becomes "0- 1+", then "1+", with column 1 moving up to first place.
const Case kCases[] = {
    {"the first key cycles",
     {{0, false}, {0, false}, {0, false}, {0, false}},
     {"0+", "0-", "", "0+"}},
    {"another column becomes the only key",
     {{0, false}, {1, false}, {0, false}},
     {"0+", "1+", "0+"}},
    {"a column keeps its direction when it leaves the keys",
     {{0, false}, {0, false}, {1, false}, {0, false}},
     {"0+", "0-", "1+", "0-"}},
    {"shift adds further keys", {{0, false}, {2, true}, {1, true}}, {"0+", "0+ 2+", "0+ 2+ 1+"}},
    {"shift steps a further key and drops it at none",
     {{0, false}, {2, true}, {2, true}, {2, true}},
     {"0+", "0+ 2+", "0+ 2-", "0+"}},
    {"shift steps the first key too",
     {{0, false}, {1, true}, {0, true}, {0, true}},
     {"0+", "0+ 1+", "0- 1+", "1+"}},
    {"a plain click on a further key makes it the only one",
     {{0, false}, {1, true}, {1, true}, {1, false}},
     {"0+", "0+ 1+", "0+ 1-", "1-"}},
    {"the first key going to none leaves the others",
     {{0, false}, {1, true}, {0, false}, {0, false}},
     {"0+", "0+ 1+", "0- 1+", "1+"}},
};

}  // namespace

TEST(SortKeysTest, ClicksStepTheKeysAsTheHeaderPromises)
{
	for (const Case& c : kCases) {
		CLVSortKeys keys;
		// The directions live outside the keys, one map for a whole case. That is how a column
		// that left the keys can return as "0-" after "1+". All three columns are entered up front
		// because describe looks them up with at().
		std::map<int32, CLVSortMode> modes = {{0, NoSort}, {1, NoSort}, {2, NoSort}};
		for (size_t i = 0; i < c.clicks.size(); i++) {
			keys.Click(c.clicks[i].column, c.clicks[i].shift, &modes[c.clicks[i].column]);
			EXPECT_EQ(describe(keys, modes), c.after[i]) << c.name << ", after click " << i + 1;
		}
	}
}

TEST(SortKeysTest, ATurnedKeyIsAFlipAndEverythingElseASort)
{
	CLVSortKeys keys;
	CLVSortMode first = NoSort, second = NoSort;
	// Click steps the mode it is given a pointer to, so first and second must keep their values
	// from one call to the next.
	EXPECT_EQ(keys.Click(0, false, &first).kind, CLVSortKeys::Step::kSort);
	EXPECT_EQ(keys.Click(1, true, &second).kind, CLVSortKeys::Step::kSort);
	CLVSortKeys::Step step = keys.Click(1, true, &second);
	EXPECT_EQ(step.kind, CLVSortKeys::Step::kFlip);
	EXPECT_EQ(step.flipped, 1) << "the second key turned round";
	step = keys.Click(0, false, &first);
	EXPECT_EQ(step.kind, CLVSortKeys::Step::kFlip);
	EXPECT_EQ(step.flipped, 0);
	// This is the third plain click on column 0: ascending, descending, now none. Dropping a key
	// changes more than a direction, so a sort is expected and not a flip.
	EXPECT_EQ(keys.Click(0, false, &first).kind, CLVSortKeys::Step::kSort)
	    << "none: sorted by key 1";
	EXPECT_EQ(keys.ModeChanged(2, Descending).kind, CLVSortKeys::Step::kNothing)
	    << "a column that is no key changes nothing";
	EXPECT_EQ(keys.Keys(), (std::vector<int32>{1}));
	// Column 1 was left descending by the second Shift click, so Ascending is a real turn.
	step = keys.ModeChanged(1, Ascending);
	EXPECT_EQ(step.kind, CLVSortKeys::Step::kFlip) << "a key set to the other direction";
	// Removing the last key also reports a sort, even though no key is left to sort by.
	EXPECT_EQ(keys.ModeChanged(1, NoSort).kind, CLVSortKeys::Step::kSort);
	EXPECT_TRUE(keys.Keys().empty());
}
