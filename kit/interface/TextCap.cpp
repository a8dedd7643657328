#include "TextCap.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

// The narrowest glyph that takes room, as a share of the font's size, and
// the characters allowed beyond the bound for kerning and rounding.
constexpr float kNarrowestGlyph = 0.1f;
constexpr float kNarrowestPixels = 0.5f;
constexpr size_t kMargin = 16;
// The longest UTF-8 sequence.
constexpr size_t kMostBytes = 4;

bool starts_character(char byte)
{
	return ((unsigned char)byte & 0xC0) != 0x80;
}

}  // namespace

size_t MostShownCharacters(const BFont& font, float width)
{
	if (!(width > 0))
		return kMargin;
	float narrowest = std::max(font.Size() * kNarrowestGlyph, kNarrowestPixels);
	float characters = std::ceil(width / narrowest);
	if (!(characters < (float)kMostCharacters))
		return kMostCharacters;
	return std::min((size_t)characters + kMargin, kMostCharacters);
}

std::string_view LeadingCharacters(std::string_view text, size_t count)
{
	size_t limit = std::min(text.size(), std::max(count, (size_t)1) * kMostBytes);
	size_t starts = 0;
	size_t end = 0;
	for (; end < limit; end++) {
		if (starts_character(text[end]) && starts++ == count)
			break;
	}
	// A cut at the byte limit may fall inside a character.
	while (end > 0 && end < text.size() && !starts_character(text[end]))
		end--;
	return text.substr(0, end);
}

std::string_view TrailingCharacters(std::string_view text, size_t count)
{
	size_t limit = text.size() - std::min(text.size(), std::max(count, (size_t)1) * kMostBytes);
	size_t start = text.size();
	for (size_t found = 0; start > limit && found < count;) {
		if (starts_character(text[--start]))
			found++;
	}
	while (start < text.size() && !starts_character(text[start]))
		start++;
	return text.substr(start);
}

}  // namespace BPrivate
