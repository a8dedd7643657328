#include "CLVTextRanker.h"

#include <array>
#include <cctype>
#include <cstring>
#include <utility>

#include "CLVRadixSort.h"

namespace BPrivate {

namespace {

constexpr size_t kChunk = sizeof(uint64);

typedef std::array<uint8, 256> FoldTable;

// Each byte as strcasecmp folds it in the current locale.
FoldTable fold_table()
{
	FoldTable table;
	for (int byte = 0; byte < 256; byte++)
		table[byte] = (uint8)tolower(byte);
	return table;
}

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

// The distinct texts, by exact bytes, and which one each text is.
class DistinctTexts
{
public:
	explicit DistinctTexts(const std::vector<std::string_view>& texts) : fIdOf(texts.size())
	{
		_Resize(1024);
		for (size_t i = 0; i < texts.size(); i++)
			fIdOf[i] = _Find(texts[i]);
	}

	const std::vector<std::string_view>& Texts() const { return fTexts; }
	const std::vector<uint32>& IdOf() const { return fIdOf; }

private:
	uint32 _Find(std::string_view text)
	{
		uint64 hash = hash_of(text);
		size_t slot = hash & fMask;
		while (uint32 stored = fSlots[slot]) {
			uint32 id = stored - 1;
			if (fHashes[id] == hash && fTexts[id] == text)
				return id;
			slot = (slot + 1) & fMask;
		}
		uint32 id = (uint32)fTexts.size();
		fTexts.push_back(text);
		fHashes.push_back(hash);
		fSlots[slot] = id + 1;
		if (fTexts.size() * 2 > fSlots.size())
			_Resize(fSlots.size() * 2);
		return id;
	}

	void _Resize(size_t slots)
	{
		fSlots.assign(slots, 0);
		fMask = slots - 1;
		for (uint32 id = 0; id < fTexts.size(); id++) {
			size_t slot = fHashes[id] & fMask;
			while (fSlots[slot] != 0)
				slot = (slot + 1) & fMask;
			fSlots[slot] = id + 1;
		}
	}

	std::vector<std::string_view> fTexts;
	std::vector<uint64> fHashes;
	std::vector<uint32> fSlots;
	size_t fMask = 0;
	std::vector<uint32> fIdOf;
};

// Eight folded bytes of text from offset, the first in the highest byte and
// zeros past the end, so the keys compare as the folded texts do.
uint64 chunk_of(std::string_view text, size_t offset, const FoldTable& fold)
{
	uint64 key = 0;
	for (size_t i = 0; i < kChunk; i++) {
		size_t at = offset + i;
		uint8 byte = at < text.size() ? fold[(uint8)text[at]] : 0;
		key = (key << 8) | byte;
	}
	return key;
}

bool equal_folded(std::string_view a, std::string_view b, const FoldTable& fold)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++) {
		if (fold[(uint8)a[i]] != fold[(uint8)b[i]])
			return false;
	}
	return true;
}

// The distinct texts' ids in folded order. Each tied group whose texts go
// on past the chunk is sorted again by its next eight bytes.
std::vector<KeyedIndex> sorted_by_folded_text(const std::vector<std::string_view>& texts,
                                              const FoldTable& fold)
{
	std::vector<KeyedIndex> entries(texts.size());
	for (uint32 id = 0; id < texts.size(); id++)
		entries[id] = KeyedIndex{chunk_of(texts[id], 0, fold), id};
	std::vector<KeyedIndex> scratch;
	struct Group
	{
		size_t begin, end, offset;
	};
	std::vector<Group> groups = {{0, entries.size(), 0}};
	while (!groups.empty()) {
		Group group = groups.back();
		groups.pop_back();
		if (group.offset > 0) {
			for (size_t i = group.begin; i < group.end; i++)
				entries[i].key = chunk_of(texts[entries[i].index], group.offset, fold);
		}
		radix_sort(entries, group.begin, group.end, scratch);
		for (size_t start = group.begin; start < group.end;) {
			size_t stop = start + 1;
			while (stop < group.end && entries[stop].key == entries[start].key)
				stop++;
			// A last byte of 0 means the texts ended inside this chunk.
			if (stop - start > 1 && (entries[start].key & 0xFF) != 0)
				groups.push_back(Group{start, stop, group.offset + kChunk});
			start = stop;
		}
	}
	return entries;
}

}  // namespace

uint32 CLVTextRanker::Rank(const std::vector<std::string_view>& texts, std::vector<uint32>* ranks)
{
	ranks->assign(texts.size(), 0);
	if (texts.empty())
		return 0;
	FoldTable fold = fold_table();
	DistinctTexts distinct(texts);
	const std::vector<std::string_view>& unique = distinct.Texts();
	std::vector<KeyedIndex> order = sorted_by_folded_text(unique, fold);
	std::vector<uint32> rankOf(unique.size());
	uint32 rank = 0;
	for (size_t i = 0; i < order.size(); i++) {
		if (i > 0 && !equal_folded(unique[order[i - 1].index], unique[order[i].index], fold))
			rank++;
		rankOf[order[i].index] = rank;
	}
	const std::vector<uint32>& idOf = distinct.IdOf();
	for (size_t i = 0; i < texts.size(); i++)
		(*ranks)[i] = rankOf[idOf[i]];
	return rank + 1;
}

}  // namespace BPrivate
