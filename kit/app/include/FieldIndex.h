#ifndef _FIELD_INDEX_H
#define _FIELD_INDEX_H

// Private to the app kit: names by position in an open-addressed table, so
// that a message of many fields finds one without walking them all, and a
// reader finds a repeated field name, without a heap node per name.
//
// The table keeps positions and the hashes of their names, not the names:
// the caller's nameOf(position) gives the name at a position. Positions are
// only ever added; a caller that moves them starts a new table.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace BPrivate {

class FieldIndex
{
public:
	static constexpr uint32_t kNone = UINT32_MAX;

	bool IsEmpty() const { return fCount == 0; }
	void Clear()
	{
		fSlots.clear();
		fCount = 0;
	}
	// Makes room for count positions in all.
	void Reserve(size_t count)
	{
		while (fSlots.size() < 2 * count)
			_Grow();
	}

	// Adds position under name, unless a position has the name already:
	// then that one is returned and nothing added; otherwise kNone.
	template <typename NameOf>
	uint32_t Insert(std::string_view name, uint32_t position, NameOf nameOf)
	{
		if (2 * (fCount + 1) > fSlots.size())
			_Grow();
		uint32_t hash = _Hash(name);
		size_t at = _Probe(name, hash, nameOf);
		if (fSlots[at].position != kNone)
			return fSlots[at].position;
		fSlots[at] = {hash, position};
		fCount++;
		return kNone;
	}

	// The position of name, or kNone.
	template <typename NameOf>
	uint32_t Find(std::string_view name, NameOf nameOf) const
	{
		if (fSlots.empty())
			return kNone;
		return fSlots[_Probe(name, _Hash(name), nameOf)].position;
	}

private:
	struct Slot
	{
		uint32_t hash;
		uint32_t position;
	};

	static uint32_t _Hash(std::string_view name)
	{
		return uint32_t(std::hash<std::string_view>{}(name));
	}

	// The slot that holds name, or the empty one where it would go.
	template <typename NameOf>
	size_t _Probe(std::string_view name, uint32_t hash, NameOf nameOf) const
	{
		size_t mask = fSlots.size() - 1;
		size_t at = hash & mask;
		while (fSlots[at].position != kNone &&
		       (fSlots[at].hash != hash || nameOf(fSlots[at].position) != name))
			at = (at + 1) & mask;
		return at;
	}

	// Doubles the table; the hashes kept place every position again.
	void _Grow()
	{
		std::vector<Slot> old(fSlots.empty() ? 32 : 2 * fSlots.size(), Slot{0, kNone});
		old.swap(fSlots);
		size_t mask = fSlots.size() - 1;
		for (const Slot& slot : old) {
			if (slot.position == kNone)
				continue;
			size_t at = slot.hash & mask;
			while (fSlots[at].position != kNone)
				at = (at + 1) & mask;
			fSlots[at] = slot;
		}
	}

	std::vector<Slot> fSlots;
	size_t fCount = 0;
};

}  // namespace BPrivate

#endif  // _FIELD_INDEX_H
