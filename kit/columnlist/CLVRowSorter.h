#ifndef _CLV_ROW_SORTER_H
#define _CLV_ROW_SORTER_H

// Orders a list's rows by its sort keys. With CLVEasyItem::CompareItems as
// the comparison, each key column's texts are ranked once (CLVTextRanker)
// and the rows are ordered by those ranks, their add order breaking ties,
// in linear time; the ranks are kept until they are forgotten, so turning
// one of several keys round costs no ranking. Any other comparison is
// called through a merge sort, which stays sound whatever the function
// answers.
//
// The rows are named by their numbers in the store (the order they were
// added in); addOrder lists those in the list's order. An order is a
// permutation: position i of the new order holds the row at position
// order[i] of the old. A comparison function sees NULL for a row the list
// stores itself. Thread: the list's.

#include <map>
#include <vector>

#include <CLVListItem.h>
#include <SupportDefs.h>

namespace BPrivate {

class CLVRowStore;

struct CLVSortKey
{
	int32 column;
	bool descending;
};

class CLVRowSorter
{
public:
	// The rows or their texts changed: every rank is forgotten.
	void Forget() { fRanks.clear(); }

	void Order(const CLVRowStore& rows, const std::vector<uint32>& addOrder,
	           const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare,
	           std::vector<uint32>* order);
	// The order after the key at position turned round, for rows that stand
	// sorted by keys with that key's old direction (keys holds the new
	// one). False when it needs ranks it no longer has; then sort anew.
	bool FlipOrder(const std::vector<uint32>& addOrder, const std::vector<CLVSortKey>& keys,
	               int32 position, std::vector<uint32>* order) const;

private:
	struct Ranks
	{
		std::vector<uint32> byAddOrder;
		uint32 count = 0;
	};

	const Ranks& _Ranks(const CLVRowStore& rows, int32 column);
	void _OrderByRanks(const CLVRowStore& rows, const std::vector<uint32>& addOrder,
	                   const std::vector<CLVSortKey>& keys, std::vector<uint32>* order);
	static void _OrderByFunction(const CLVRowStore& rows, const std::vector<uint32>& addOrder,
	                             const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare,
	                             std::vector<uint32>* order);

	std::map<int32, Ranks> fRanks;
};

}  // namespace BPrivate

#endif  // _CLV_ROW_SORTER_H
