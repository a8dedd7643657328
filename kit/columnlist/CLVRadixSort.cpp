#include "CLVRadixSort.h"

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

// Below this a comparison sort is quicker than counting passes.
constexpr size_t kShortRun = 96;
// From this many keys on, two bytes at a time: half the passes, for
// counting tables that no longer cost more than the pass.
constexpr size_t kWideRun = 1 << 16;

// One counting pass per digit of `bits` bits, skipping the digits every
// key shares. Returns whether the result ended in scratch.
template <int bits>
bool counting_passes(KeyedIndex* from, KeyedIndex* to, size_t count)
{
	constexpr int kDigits = 64 / bits;
	constexpr size_t kBuckets = size_t(1) << bits;
	constexpr uint64 kMask = kBuckets - 1;
	std::vector<uint32> counts(kDigits * kBuckets, 0);
	for (size_t i = 0; i < count; i++) {
		uint64 key = from[i].key;
		for (int d = 0; d < kDigits; d++)
			counts[d * kBuckets + ((key >> (d * bits)) & kMask)]++;
	}
	bool inScratch = false;
	for (int d = 0; d < kDigits; d++) {
		uint32* histogram = counts.data() + d * kBuckets;
		int shift = d * bits;
		// A digit every key shares orders nothing.
		if (histogram[(from[0].key >> shift) & kMask] == count)
			continue;
		uint32 offset = 0;
		for (size_t bucket = 0; bucket < kBuckets; bucket++) {
			uint32 size = histogram[bucket];
			histogram[bucket] = offset;
			offset += size;
		}
		for (size_t i = 0; i < count; i++)
			to[histogram[(from[i].key >> shift) & kMask]++] = from[i];
		std::swap(from, to);
		inScratch = !inScratch;
	}
	return inScratch;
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
	if (scratch.size() < count)
		scratch.resize(count);
	KeyedIndex* data = entries.data() + begin;
	bool inScratch = count >= kWideRun ? counting_passes<16>(data, scratch.data(), count)
	                                   : counting_passes<8>(data, scratch.data(), count);
	if (inScratch)
		memcpy(data, scratch.data(), count * sizeof(KeyedIndex));
}

}  // namespace BPrivate
