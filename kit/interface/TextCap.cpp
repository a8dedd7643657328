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

// A cut at a byte limit moves to the start of the character it falls in;
// one that falls in a run of stray continuation bytes, longer than any
// character, stays: each of those shows as a character of its own.
size_t start_before(std::string_view text, size_t cut)
{
	for (size_t back = 0; back < kMostBytes && cut >= back; back++) {
		if (cut - back >= text.size() || starts_character(text[cut - back]))
			return cut - back;
	}
	return cut;
}

size_t start_after(std::string_view text, size_t cut)
{
	for (size_t ahead = 0; ahead < kMostBytes && cut + ahead <= text.size(); ahead++) {
		if (cut + ahead == text.size() || starts_character(text[cut + ahead]))
			return cut + ahead;
	}
	return cut;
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
	return text.substr(0, start_before(text, end));
}

std::string_view TrailingCharacters(std::string_view text, size_t count)
{
	size_t limit = text.size() - std::min(text.size(), std::max(count, (size_t)1) * kMostBytes);
	size_t start = text.size();
	for (size_t found = 0; start > limit && found < count;) {
		if (starts_character(text[--start]))
			found++;
	}
	return text.substr(start_after(text, start));
}

}  // namespace BPrivate
