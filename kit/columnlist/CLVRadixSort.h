#ifndef _CLV_RADIX_SORT_H
#define _CLV_RADIX_SORT_H

// Sorting by 64-bit keys in linear time: a least-significant-digit radix
// sort, a byte at a time, that skips the bytes every key shares (text and
// small ranks share most), stable, with std::sort for short runs.
//
// Thread: any; no state of its own.

#include <cstddef>
#include <vector>

#include <SupportDefs.h>

namespace BPrivate {

struct KeyedIndex
{
	uint64 key;
	uint32 index;
};

// Sorts entries[begin, end) by key; scratch is resized as needed and may be
// reused across calls. Equal keys keep their order.
void radix_sort(std::vector<KeyedIndex>& entries, size_t begin, size_t end,
                std::vector<KeyedIndex>& scratch);

}  // namespace BPrivate

#endif  // _CLV_RADIX_SORT_H
