#include "CLVRadixSort.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace BPrivate {

namespace {

constexpr int kDigits = 8;
constexpr int kBuckets = 256;
// Below this a comparison sort is quicker than eight counting passes.
constexpr size_t kShortRun = 96;

uint8 digit(uint64 key, int which)
{
	return (uint8)(key >> (which * 8));
}

}  // namespace

void radix_sort(std::vector<KeyedIndex>& entries, size_t begin, size_t end,
                std::vector<KeyedIndex>& scratch)
{
	size_t count = end - begin;
	if (count < 2)
		return;
	if (count < kShortRun) {
		std::stable_sort(entries.begin() + begin, entries.begin() + end,
		                 [](const KeyedIndex& a, const KeyedIndex& b) { return a.key < b.key; });
		return;
	}
	std::vector<std::array<size_t, kBuckets>> counts(kDigits);
	for (auto& histogram : counts)
		histogram.fill(0);
	for (size_t i = begin; i < end; i++) {
		uint64 key = entries[i].key;
		for (int d = 0; d < kDigits; d++)
			counts[d][digit(key, d)]++;
	}
	if (scratch.size() < count)
		scratch.resize(count);
	KeyedIndex* from = entries.data() + begin;
	KeyedIndex* to = scratch.data();
	bool inScratch = false;
	for (int d = 0; d < kDigits; d++) {
		std::array<size_t, kBuckets>& histogram = counts[d];
		// A byte every key shares orders nothing.
		if (histogram[digit(from[0].key, d)] == count)
			continue;
		size_t offset = 0;
		for (size_t& bucket : histogram) {
			size_t size = bucket;
			bucket = offset;
			offset += size;
		}
		for (size_t i = 0; i < count; i++)
			to[histogram[digit(from[i].key, d)]++] = from[i];
		std::swap(from, to);
		inScratch = !inScratch;
	}
	if (inScratch)
		memcpy(entries.data() + begin, from, count * sizeof(KeyedIndex));
}

}  // namespace BPrivate
