#include "CLVTextRanker.h"

#include <algorithm>
#include <cstring>

#include "CLVFoldedTexts.h"
#include "CLVRadixSort.h"

namespace BPrivate {

namespace {

constexpr size_t kChunk = CLVFoldedTexts::kChunk;

uint64 hash_of(std::string_view text)
{
	uint64 hash = 0x9E3779B97F4A7C15ull ^ text.size();
	size_t i = 0;
	for (; i + kChunk <= text.size(); i += kChunk) {
		uint64 word;
		memcpy(&word, text.data() + i, kChunk);
		hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
		hash ^= hash >> 29;
	}
	uint64 tail = 0;
	if (i < text.size())
		memcpy(&tail, text.data() + i, text.size() - i);
	hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
	return hash ^ (hash >> 32);
}

// The distinct texts, by exact bytes, and which one each text is. A slot
// holds the upper half of its text's hash beside the distinct text's
// number, so a probe costs one read of the table and a text is compared
// only on a match. Texts that differ only in case are told apart here and
// get one rank later.
//
// A column where nearly every text is new (time stamps) gains nothing from
// this: once most texts of a good sample are new, the search gives up and
// every text is sorted.
class DistinctTexts
{
public:
	explicit DistinctTexts(const std::vector<std::string_view>& texts)
	{
		fNumberOf.reserve(texts.size());
		_Resize(kSample * 2);
		for (size_t i = 0; i < texts.size(); i++) {
			if (i + kLookAhead < texts.size())
				__builtin_prefetch(texts[i + kLookAhead].data());
			fNumberOf.push_back(_Find(texts[i]));
			if ((i + 1) % kSample == 0 && fTexts.size() * 4 > (i + 1) * 3) {
				fGaveUp = true;
				return;
			}
		}
	}

	bool GaveUp() const { return fGaveUp; }
	const std::vector<std::string_view>& Texts() const { return fTexts; }
	// Which distinct text each text is.
	const std::vector<uint32>& NumberOf() const { return fNumberOf; }

private:
	static constexpr size_t kSample = 1 << 16;
	static constexpr size_t kLookAhead = 8;
	static constexpr uint64 kEmpty = 0;
	static constexpr uint64 kTagMask = ~0xFFFFFFFFull;

	uint32 _Find(std::string_view text)
	{
		uint64 hash = hash_of(text);
		size_t at = hash & fMask;
		while (uint64 slot = fSlots[at]) {
			uint32 number = (uint32)slot - 1;
			if ((slot & kTagMask) == (hash & kTagMask) && fTexts[number] == text)
				return number;
			at = (at + 1) & fMask;
		}
		uint32 number = (uint32)fTexts.size();
		fTexts.push_back(text);
		fHashes.push_back(hash);
		fSlots[at] = (hash & kTagMask) | (number + 1);
		if (fTexts.size() * 2 > fSlots.size())
			_Resize(fSlots.size() * 2);
		return number;
	}

	// The kept hashes place the texts again without reading them.
	void _Resize(size_t slots)
	{
		fSlots.assign(slots, kEmpty);
		fMask = slots - 1;
		for (uint32 number = 0; number < fHashes.size(); number++) {
			size_t at = fHashes[number] & fMask;
			while (fSlots[at] != kEmpty)
				at = (at + 1) & fMask;
			fSlots[at] = (fHashes[number] & kTagMask) | (number + 1);
		}
	}

	std::vector<std::string_view> fTexts;
	std::vector<uint64> fHashes;
	std::vector<uint64> fSlots;
	size_t fMask = 0;
	std::vector<uint32> fNumberOf;
	bool fGaveUp = false;
};

// Texts in folded order, and which of them equal the one before.
struct FoldedOrder
{
	std::vector<KeyedIndex> entries;
	std::vector<uint8> sameAsPrevious;
};

// Each level sorts the groups still tied by their next eight bytes; those
// are read in one pass in the buffer's order rather than by a jump into the
// buffer for every entry, unless only a few entries are still tied.
FoldedOrder sorted_by_folded_text(const CLVFoldedTexts& texts)
{
	size_t count = texts.Count();
	FoldedOrder result;
	std::vector<KeyedIndex>& entries = result.entries;
	entries.resize(count);
	for (uint32 entry = 0; entry < count; entry++)
		entries[entry] = KeyedIndex{texts.Chunk(entry, 0), entry};
	result.sameAsPrevious.assign(count, 0);
	struct Group
	{
		size_t begin, end;
	};
	std::vector<Group> groups = {{0, count}};
	std::vector<Group> tied;
	std::vector<uint64> chunks;
	std::vector<KeyedIndex> scratch;
	for (size_t offset = 0; !groups.empty(); offset += kChunk) {
		size_t active = 0;
		for (const Group& group : groups)
			active += group.end - group.begin;
		bool pass = offset > 0 && active * 8 > count;
		if (pass) {
			chunks.resize(count);
			for (uint32 entry = 0; entry < count; entry++)
				chunks[entry] = texts.Chunk(entry, offset);
		}
		tied.clear();
		for (const Group& group : groups) {
			for (size_t i = group.begin; offset > 0 && i < group.end; i++) {
				uint32 entry = entries[i].index;
				entries[i].key = pass ? chunks[entry] : texts.Chunk(entry, offset);
			}
			radix_sort(entries, group.begin, group.end, scratch);
			for (size_t start = group.begin; start < group.end;) {
				size_t stop = start + 1;
				while (stop < group.end && entries[stop].key == entries[start].key)
					stop++;
				// A last byte of 0 means the texts ended inside this chunk:
				// the whole run is one folded text.
				if (stop - start > 1 && (entries[start].key & 0xFF) != 0)
					tied.push_back(Group{start, stop});
				else
					std::fill(result.sameAsPrevious.begin() + start + 1,
					          result.sameAsPrevious.begin() + stop, 1);
				start = stop;
			}
		}
		groups.swap(tied);
	}
	return result;
}

}  // namespace

uint32 CLVTextRanker::Rank(const std::vector<std::string_view>& texts, std::vector<uint32>* ranks)
{
	ranks->assign(texts.size(), 0);
	if (texts.empty())
		return 0;
	DistinctTexts distinct(texts);
	bool deduplicated = !distinct.GaveUp();
	FoldedOrder order =
	    sorted_by_folded_text(CLVFoldedTexts(deduplicated ? distinct.Texts() : texts));
	std::vector<uint32> rankOf(order.entries.size());
	uint32 rank = 0;
	for (size_t i = 0; i < order.entries.size(); i++) {
		if (i > 0 && !order.sameAsPrevious[i])
			rank++;
		rankOf[order.entries[i].index] = rank;
	}
	if (!deduplicated) {
		ranks->swap(rankOf);
		return rank + 1;
	}
	const std::vector<uint32>& numberOf = distinct.NumberOf();
	for (size_t i = 0; i < texts.size(); i++)
		(*ranks)[i] = rankOf[numberOf[i]];
	return rank + 1;
}

}  // namespace BPrivate
