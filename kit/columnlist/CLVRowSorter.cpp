#include "CLVRowSorter.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <string_view>

#include <CLVEasyItem.h>

#include "CLVRadixSort.h"
#include "CLVRowStore.h"
#include "CLVTextRanker.h"

namespace BPrivate {

namespace {

// Bits that hold every value below count.
int bits_below(uint32 count)
{
	return count <= 1 ? 0 : std::bit_width(count - 1);
}

int sign_of(int value)
{
	return (value > 0) - (value < 0);
}

}  // namespace

void CLVRowSorter::Order(const CLVRowStore& rows, const std::vector<uint32>& addOrder,
                         const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare,
                         std::vector<uint32>* order)
{
	if (compare == CLVEasyItem::CompareItems || keys.empty())
		_OrderByRanks(rows, addOrder, keys, order);
	else
		_OrderByFunction(rows, addOrder, keys, compare, order);
}

// An empty cell, or a row that keeps no texts, ranks as the empty text:
// such rows gather before all others instead of lying anywhere. The rows
// are read in the order they were added, which is the order their texts
// lie in the store: a million rows are read at memory's pace. Rows taken
// out of the list are ranked too; they are simply not in any order.
const CLVRowSorter::Ranks& CLVRowSorter::_Ranks(const CLVRowStore& rows, int32 column)
{
	auto found = fRanks.find(column);
	if (found != fRanks.end())
		return found->second;
	std::vector<std::string_view> texts(rows.Count());
	for (uint32 i = 0; i < rows.Count(); i++)
		texts[i] = rows.Text(i, column);
	Ranks& ranks = fRanks[column];
	ranks.count = CLVTextRanker::Rank(texts, &ranks.byAddOrder);
	return ranks;
}

// Each row's ranks, turned round for descending keys, and its add number
// make one number; when they need more than 64 bits, a comparison sort of
// the same keys does.
void CLVRowSorter::_OrderByRanks(const CLVRowStore& rows, const std::vector<uint32>& addOrder,
                                 const std::vector<CLVSortKey>& keys, std::vector<uint32>* order)
{
	uint32 addLimit = rows.Count();
	std::vector<const Ranks*> ranks;
	int bits = bits_below(addLimit);
	for (const CLVSortKey& key : keys) {
		ranks.push_back(&_Ranks(rows, key.column));
		bits += bits_below(ranks.back()->count);
	}
	auto value = [&](size_t key, size_t position) {
		uint32 rank = ranks[key]->byAddOrder[addOrder[position]];
		return keys[key].descending ? ranks[key]->count - 1 - rank : rank;
	};
	size_t count = addOrder.size();
	order->resize(count);
	if (bits > 64) {
		std::iota(order->begin(), order->end(), 0);
		std::sort(order->begin(), order->end(), [&](uint32 a, uint32 b) {
			for (size_t key = 0; key < keys.size(); key++) {
				if (value(key, a) != value(key, b))
					return value(key, a) < value(key, b);
			}
			return addOrder[a] < addOrder[b];
		});
		return;
	}
	std::vector<KeyedIndex> entries(count);
	for (size_t position = 0; position < count; position++) {
		uint64 packed = 0;
		for (size_t key = 0; key < keys.size(); key++)
			packed = (packed << bits_below(ranks[key]->count)) | value(key, position);
		packed = (packed << bits_below(addLimit)) | addOrder[position];
		entries[position] = KeyedIndex{packed, (uint32)position};
	}
	std::vector<KeyedIndex> scratch;
	radix_sort(entries, 0, count, scratch);
	for (size_t i = 0; i < count; i++)
		(*order)[i] = entries[i].index;
}

void CLVRowSorter::_OrderByFunction(const CLVRowStore& rows, const std::vector<uint32>& addOrder,
                                    const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare,
                                    std::vector<uint32>* order)
{
	order->resize(addOrder.size());
	std::iota(order->begin(), order->end(), 0);
	std::stable_sort(order->begin(), order->end(), [&](uint32 a, uint32 b) {
		for (const CLVSortKey& key : keys) {
			int result =
			    sign_of(compare(rows.Item(addOrder[a]), rows.Item(addOrder[b]), key.column));
			if (key.descending)
				result = -result;
			if (result != 0)
				return result < 0;
		}
		return addOrder[a] < addOrder[b];
	});
}

// With one key the order is simply reversed. With more, each run of rows
// equal in the keys before the turned one keeps its place, and the groups
// of the turned key inside it swap ends, each keeping its inner order.
bool CLVRowSorter::FlipOrder(const std::vector<uint32>& addOrder,
                             const std::vector<CLVSortKey>& keys, int32 position,
                             std::vector<uint32>* order) const
{
	size_t count = addOrder.size();
	order->resize(count);
	if (keys.size() == 1) {
		for (size_t i = 0; i < count; i++)
			(*order)[i] = (uint32)(count - 1 - i);
		return true;
	}
	std::vector<const std::vector<uint32>*> ranks;
	for (int32 key = 0; key <= position; key++) {
		auto found = fRanks.find(keys[key].column);
		if (found == fRanks.end())
			return false;
		ranks.push_back(&found->second.byAddOrder);
	}
	auto rank = [&](int32 key, size_t at) { return (*ranks[key])[addOrder[at]]; };
	auto sameRun = [&](size_t a, size_t b) {
		for (int32 key = 0; key < position; key++) {
			if (rank(key, a) != rank(key, b))
				return false;
		}
		return true;
	};
	std::vector<size_t> starts;
	size_t written = 0;
	for (size_t begin = 0; begin < count;) {
		size_t end = begin + 1;
		while (end < count && sameRun(begin, end))
			end++;
		starts.assign(1, begin);
		for (size_t at = begin + 1; at < end; at++) {
			if (rank(position, at) != rank(position, at - 1))
				starts.push_back(at);
		}
		size_t groupEnd = end;
		for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
			for (size_t at = *start; at < groupEnd; at++)
				(*order)[written++] = (uint32)at;
			groupEnd = *start;
		}
		begin = end;
	}
	return true;
}

}  // namespace BPrivate
