#ifndef _CLV_SORT_KEYS_H
#define _CLV_SORT_KEYS_H

// A list's sort keys: the columns the rows are sorted by, first key first,
// and what a click on a column's header does to them. The directions are
// the columns' own (CLVColumn::SortMode); a click changes the clicked
// column's direction through the mode it is handed.
//
// A click without Shift on the first key steps its direction: ascending,
// descending, then none, which takes it out of the keys (the rows are
// sorted by any others); on any other column it makes that column the only
// key, in the direction it kept, else ascending. With Shift a key steps its
// direction the same way, and another column is added as a further key.
//
// Thread: the list's.

#include <vector>

#include <CLVColumn.h>
#include <SupportDefs.h>

namespace BPrivate {

class CLVSortKeys
{
public:
	// What a change asks of the rows: nothing, that one key's direction be
	// turned round (at position flipped), or a new sort.
	struct Step
	{
		enum Kind { kNothing, kFlip, kSort } kind = kNothing;
		int32 flipped = -1;
	};

	Step Click(int32 column, bool shift, CLVSortMode* mode);
	Step MakeOnlyKey(int32 column, CLVSortMode* mode);
	Step AddKey(int32 column, CLVSortMode* mode);
	// The column's direction was changed to mode from outside.
	Step ModeChanged(int32 column, CLVSortMode mode);

	const std::vector<int32>& Keys() const { return fKeys; }
	int32 PositionOf(int32 column) const;
	bool IsKey(int32 column) const { return PositionOf(column) >= 0; }

private:
	Step _StepDirection(int32 position, CLVSortMode* mode);

	std::vector<int32> fKeys;
};

}  // namespace BPrivate

#endif  // _CLV_SORT_KEYS_H
