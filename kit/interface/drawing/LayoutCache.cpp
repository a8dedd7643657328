/*
 * Keeps laid-out texts for reuse: a caller tries Find first and gives a text to Add only when that
 * missed. Both stamp the entry from one rising counter, and Add checks the size before it inserts,
 * so the stamps decide which entries go. The map owns a reference to each layout and drops it on
 * eviction or destruction.
 */
#include "LayoutCache.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace BPrivate {

LayoutCache::~LayoutCache()
{
	for (auto& [key, entry] : fEntries)
		g_object_unref(entry.layout);
}

size_t LayoutCache::Hash::operator()(const KeyView& key) const
{
	return std::hash<std::string_view>()(key.text) ^ (key.font * 0x9e3779b97f4a7c15ull);
}

LayoutCache::Entry* LayoutCache::Find(uint32 font, std::string_view text)
{
	auto found = fEntries.find(KeyView{font, text});
	if (found == fEntries.end())
		return NULL;
	found->second.lastUse = ++fClock;
	return &found->second;
}

LayoutCache::Entry& LayoutCache::Add(uint32 font, std::string_view text, Entry&& entry)
{
	if (fEntries.size() >= kMaxEntries)
		_DropOlderHalf();
	Entry& added = fEntries[Key{font, std::string(text)}];
	added = std::move(entry);
	added.lastUse = ++fClock;
	return added;
}

// Dropping half at once keeps a full cache from evicting on every new text.
void LayoutCache::_DropOlderHalf()
{
	std::vector<uint64> uses;
	uses.reserve(fEntries.size());
	for (const auto& [key, entry] : fEntries)
		uses.push_back(entry.lastUse);
	// With 4096 distinct stamps the middle index is 2048, so the 2048 oldest entries go and as
	// many stay.
	auto middle = uses.begin() + uses.size() / 2;
	std::nth_element(uses.begin(), middle, uses.end());
	uint64 oldestKept = *middle;
	std::erase_if(fEntries, [oldestKept](const auto& item) {
		if (item.second.lastUse >= oldestKept)
			return false;
		g_object_unref(item.second.layout);
		return true;
	});
}

}  // namespace BPrivate
