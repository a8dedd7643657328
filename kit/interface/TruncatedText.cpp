#include "TruncatedText.h"

#include <vector>

namespace BPrivate {

namespace {

bool starts_character(char byte)
{
	return ((unsigned char)byte & 0xC0) != 0x80;
}

float width_of(const BFont& font, const std::string& text)
{
	return font.StringWidth(text.c_str(), (int32)text.size());
}

// The text up to a cut, without the blanks before it, with the ellipsis.
std::string shortened(std::string_view text, size_t cut, std::string_view ellipsis)
{
	while (cut > 0 && text[cut - 1] == ' ')
		cut--;
	return std::string(text.substr(0, cut)).append(ellipsis);
}

}  // namespace

std::string TruncatedText::Truncate(const BFont& font, std::string_view text, float width,
                                    std::string_view ellipsis)
{
	std::string whole(text);
	if (width_of(font, whole) <= width)
		return whole;
	// Every place a character starts is a possible cut; the widths grow
	// with the cut, so the longest fit is found by halving.
	std::vector<size_t> cuts = {0};
	for (size_t i = 1; i < text.size(); i++) {
		if (starts_character(text[i]))
			cuts.push_back(i);
	}
	size_t low = 0, high = cuts.size();
	while (low < high) {
		size_t middle = (low + high + 1) / 2;
		if (width_of(font, shortened(text, cuts[middle - 1], ellipsis)) <= width)
			low = middle;
		else
			high = middle - 1;
	}
	return low == 0 ? std::string() : shortened(text, cuts[low - 1], ellipsis);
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
