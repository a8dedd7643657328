#include "TruncatedText.h"

#include "LineText.h"
#include "TextCap.h"

namespace BPrivate {

namespace {

bool starts_character(char byte)
{
	return ((unsigned char)byte & 0xC0) != 0x80;
}

float width_of(const BFont& font, std::string_view text)
{
	return font.StringWidth(text.data(), (int32)text.size());
}

// The text up to a cut, without the blanks before it, with the ellipsis.
std::string shortened(std::string_view text, size_t cut, std::string_view ellipsis)
{
	while (cut > 0 && text[cut - 1] == ' ')
		cut--;
	return std::string(text.substr(0, cut)).append(ellipsis);
}

size_t next_character(std::string_view text, size_t offset)
{
	do
		offset++;
	while (offset < text.size() && !starts_character(text[offset]));
	return offset;
}

bool fits(const BFont& font, std::string_view text, size_t cut, float width,
          std::string_view ellipsis)
{
	return width_of(font, shortened(text, cut, ellipsis)) <= width;
}

// The widths grow with the cut, so the longest cut that fits is found by
// halving the bytes between one that fits (low) and the longest candidate
// (high), each middle moved to a character's start.
size_t longest_cut(const BFont& font, std::string_view text, float width, std::string_view ellipsis)
{
	size_t low = 0, high = text.size();
	while (low < high) {
		size_t middle = CharacterStartAtOrBefore(text, low + (high - low + 1) / 2);
		if (middle <= low)
			middle = next_character(text, low);
		if (fits(font, text, middle, width, ellipsis))
			low = middle;
		else
			high = CharacterStartAtOrBefore(text, middle - 1);
	}
	return low;
}

}  // namespace

std::string TruncatedText::Truncate(const BFont& font, std::string_view text, float width,
                                    std::string_view ellipsis)
{
	// Only what the width could show is ever measured; a text longer than
	// that cannot fit whole.
	std::string_view shown = LeadingCharacters(text, MostShownCharacters(font, width));
	if (shown.size() == text.size() && width_of(font, text) <= width)
		return std::string(text);
	if (!fits(font, shown, 0, width, ellipsis))
		return std::string();
	return shortened(shown, longest_cut(font, shown, width, ellipsis), ellipsis);
}

void TruncatedText::SetText(std::string_view text)
{
	if (text == fText)
		return;
	fText = text;
	fValid = false;
}

const std::string& TruncatedText::Fit(const BFont& font, float width)
{
	if (!fValid || width != fFittedWidth || font != fFittedFont) {
		fFitted = Truncate(font, fText, width);
		fFittedFont = font;
		fFittedWidth = width;
		fValid = true;
	}
	return fFitted;
}

}  // namespace BPrivate
