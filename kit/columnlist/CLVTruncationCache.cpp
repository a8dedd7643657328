/*
 * Serves drawing code with texts cut to their cells' width, at the cost of a lookup and a short
 * comparison when nothing changed. Fit finds or creates the entry, asks Holds whether it still
 * matches the text, and has CutFrom measure again if not. The font is not part of an entry, so a
 * caller that changes it must call Clear.
 */
#include "CLVTruncationCache.h"

#include <TextCap.h>
#include <TruncatedText.h>

namespace BPrivate {

namespace {

constexpr std::string_view kDots = "...";
// The cache may hold this many times the cells in view before it prunes.
constexpr size_t kSlack = 3;

}  // namespace

size_t CLVTruncationCache::KeyHash::operator()(const Key& key) const
{
	return ((size_t)key.row << 10) ^ (size_t)key.column;
}

std::string CLVTruncationCache::Cut(const BFont& font, std::string_view text, float width)
{
	return TruncatedText::Truncate(font, text, width, kDots);
}

const std::string& CLVTruncationCache::Fit(uint32 row, int32 column, std::string_view text,
                                           const BFont& font, float width, bool recutOnResize)
{
	Entry& entry = fEntries[Key{row, column}];
	// A new entry has width -1 and is cut before Holds could measure with that width.
	if (entry.width < 0 || (recutOnResize && entry.width != width) || !entry.Holds(text, font))
		entry.CutFrom(text, font, width);
	return entry.cut;
}

bool CLVTruncationCache::Entry::Holds(std::string_view text, const BFont& font) const
{
	// Measured with the entry's own width, as CutFrom did, so both starts are comparable even when
	// the column has since been resized.
	std::string_view shown = LeadingCharacters(text, MostShownCharacters(font, width));
	return shown == source && (shown.size() < text.size()) == longer;
}

void CLVTruncationCache::Entry::CutFrom(std::string_view text, const BFont& font, float newWidth)
{
	std::string_view shown = LeadingCharacters(text, MostShownCharacters(font, newWidth));
	source.assign(shown);
	longer = shown.size() < text.size();
	cut = Cut(font, text, newWidth);
	width = newWidth;
}

void CLVTruncationCache::Prune(const std::unordered_set<uint32>& rowsInView, size_t cellsInView)
{
	// With 100 cells in view, nothing is dropped up to 316 entries.
	if (fEntries.size() <= kSlack * cellsInView + 16)
		return;
	std::erase_if(fEntries, [&rowsInView](const auto& entry) {
		return rowsInView.count(entry.first.row) == 0;
	});
}

}  // namespace BPrivate
