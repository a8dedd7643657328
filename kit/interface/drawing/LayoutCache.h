#ifndef _LAYOUT_CACHE_H
#define _LAYOUT_CACHE_H

// Laid-out texts of one text engine, found by font and text without building
// a key: a redraw of the same cells, or a measure of the same string, costs
// one hash look-up. When full, the least recently used half goes at once.
//
// Lifetime and thread: its engine's; the cache owns its layouts.

#include <pango/pango.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include <SupportDefs.h>

#include "TextMask.h"

namespace BPrivate {

class LayoutCache
{
public:
	struct Entry
	{
		PangoLayout* layout = NULL;
		float width = 0;
		float baseline = 0;
		uint64 lastUse = 0;
		TextMask mask;
	};

	LayoutCache() = default;
	~LayoutCache();

	LayoutCache(const LayoutCache&) = delete;
	LayoutCache& operator=(const LayoutCache&) = delete;

	// The entry of the text in the engine's font number font, or NULL.
	Entry* Find(uint32 font, std::string_view text);
	// Takes the entry's layout; makes room first when the cache is full.
	Entry& Add(uint32 font, std::string_view text, Entry&& entry);
	size_t Size() const { return fEntries.size(); }

	static constexpr size_t kMaxEntries = 4096;

private:
	struct Key
	{
		uint32 font;
		std::string text;
	};
	struct KeyView
	{
		uint32 font;
		std::string_view text;
	};
	// Hash and equality take keys and views alike, so a look-up needs no
	// std::string.
	struct Hash
	{
		using is_transparent = void;
		size_t operator()(const KeyView& key) const;
		size_t operator()(const Key& key) const { return (*this)(KeyView{key.font, key.text}); }
	};
	struct Equal
	{
		using is_transparent = void;
		bool operator()(const KeyView& a, const KeyView& b) const
		{
			return a.font == b.font && a.text == b.text;
		}
		bool operator()(const Key& a, const Key& b) const { return (*this)(View(a), View(b)); }
		bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, View(b)); }
		bool operator()(const Key& a, const KeyView& b) const { return (*this)(View(a), b); }
		static KeyView View(const Key& key) { return KeyView{key.font, key.text}; }
	};

	void _DropOlderHalf();

	std::unordered_map<Key, Entry, Hash, Equal> fEntries;
	uint64 fClock = 0;
};

}  // namespace BPrivate

#endif  // _LAYOUT_CACHE_H
