#ifndef _CLV_TRUNCATION_CACHE_H
#define _CLV_TRUNCATION_CACHE_H

// The cut texts of the cells in view: a text too wide for its cell is cut
// once, when the cell is first drawn, and kept while its row stays in view,
// so a redraw measures nothing. A list of a million rows keeps only the few
// hundred cells it shows.
//
// Each entry remembers the text it was cut from and the width it was cut
// for; a different text is always cut again, a different width only when
// the caller asks (a column that re-cuts on a resize). A cut depends only on
// the start of the text that the width could show (TextCap.h), so an entry
// keeps and compares only that start, and whether the text goes on: a cell
// of megabytes costs what a line of it costs.
//
// A row is named by its number in the list (the order it was added in).
//
// Thread: the list's.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <Font.h>
#include <SupportDefs.h>

namespace BPrivate {

class CLVTruncationCache
{
public:
	// text as it fits width pixels of font, with "..." when cut.
	// recutOnResize: a cut made for another width is made again.
	const std::string& Fit(uint32 row, int32 column, std::string_view text, const BFont& font,
	                       float width, bool recutOnResize);
	// Drops every cut (a new font).
	void Clear() { fEntries.clear(); }
	// Keeps only the rows in view, once the cache holds many more cells
	// than cellsInView.
	void Prune(const std::unordered_set<uint32>& rowsInView, size_t cellsInView);
	size_t CountEntries() const { return fEntries.size(); }

	// The rule itself: the text unchanged when no wider than width, else
	// its longest start (cut at a character boundary, the spaces before
	// the cut dropped) that fits with "..." appended.
	static std::string Cut(const BFont& font, std::string_view text, float width);

private:
	struct Key
	{
		uint32 row;
		int32 column;
		bool operator==(const Key& other) const = default;
	};
	struct KeyHash
	{
		size_t operator()(const Key& key) const;
	};
	struct Entry
	{
		// The text's start that the width could show, and whether the
		// text is longer.
		std::string source;
		bool longer = false;
		std::string cut;
		// Negative until the first cut.
		float width = -1;

		bool Holds(std::string_view text, const BFont& font) const;
		void CutFrom(std::string_view text, const BFont& font, float newWidth);
	};

	std::unordered_map<Key, Entry, KeyHash> fEntries;
};

}  // namespace BPrivate

#endif  // _CLV_TRUNCATION_CACHE_H
