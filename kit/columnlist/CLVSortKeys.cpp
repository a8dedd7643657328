/*
 * Keeps the ordered key columns and answers each click or change with what the rows need next. The
 * keys and the column's mode are already up to date when a Step is returned, so only the rows are
 * left to reorder.
 */
#include "CLVSortKeys.h"

#include <algorithm>

namespace BPrivate {

int32 CLVSortKeys::PositionOf(int32 column) const
{
	auto found = std::find(fKeys.begin(), fKeys.end(), column);
	return found == fKeys.end() ? -1 : (int32)(found - fKeys.begin());
}

CLVSortKeys::Step CLVSortKeys::Click(int32 column, bool shift, CLVSortMode* mode)
{
	int32 position = PositionOf(column);
	if (shift)
		return position >= 0 ? _StepDirection(position, mode) : AddKey(column, mode);
	if (position == 0)
		return _StepDirection(0, mode);
	// With keys {3, 5}, a plain click on 5 drops 3 and leaves {5}.
	return MakeOnlyKey(column, mode);
}

CLVSortKeys::Step CLVSortKeys::MakeOnlyKey(int32 column, CLVSortMode* mode)
{
	fKeys.assign(1, column);
	if (*mode == NoSort)
		*mode = Ascending;
	return Step{Step::kSort};
}

CLVSortKeys::Step CLVSortKeys::AddKey(int32 column, CLVSortMode* mode)
{
	// An existing key keeps its place and direction.
	if (IsKey(column))
		return Step{};
	fKeys.push_back(column);
	if (*mode == NoSort)
		*mode = Ascending;
	return Step{Step::kSort};
}

// Ascending turns round; descending leaves the keys.
CLVSortKeys::Step CLVSortKeys::_StepDirection(int32 position, CLVSortMode* mode)
{
	if (*mode == Ascending) {
		*mode = Descending;
		return Step{Step::kFlip, position};
	}
	*mode = NoSort;
	// Later keys move up one: {3, 5, 7} without position 1 is {3, 7}.
	fKeys.erase(fKeys.begin() + position);
	return Step{Step::kSort};
}

// A key that keeps a direction has turned round.
CLVSortKeys::Step CLVSortKeys::ModeChanged(int32 column, CLVSortMode mode)
{
	int32 position = PositionOf(column);
	if (position < 0)
		return Step{};
	// Call this only for a real change: the same direction again would still be answered with a
	// flip.
	if (mode != NoSort)
		return Step{Step::kFlip, position};
	fKeys.erase(fKeys.begin() + position);
	return Step{Step::kSort};
}

}  // namespace BPrivate
