/*
 * Turns outside bytes into one line of valid UTF-8 and finds character boundaries in such text.
 * OneLineText steps through its input with decode, which checks one character at a time, and then
 * replaces, blanks, drops or copies it. The two offset functions look only at continuation bits,
 * so they depend on text that is already valid.
 */
#include "LineText.h"

namespace BPrivate {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char byte)
{
	return (byte & 0xC0) == 0x80;
}

// The length of the well-formed character at text[at] (its code point in
// *codePoint), or 0 when the byte there does not begin one.
size_t decode(std::string_view text, size_t at, uint32* codePoint)
{
	unsigned char lead = (unsigned char)text[at];
	if (lead < 0x80) {
		*codePoint = lead;
		return 1;
	}
	size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
	// Runs before text[at + 1] is read, so a sequence cut by the end of the text is refused
	// without reading past it.
	if (lead < 0xC2 || lead > 0xF4 || at + length > text.size())
		return 0;
	unsigned char second = (unsigned char)text[at + 1];
	// The second byte's range rules out overlong forms, surrogates and
	// code points past U+10FFFF.
	unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
	unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
	if (second < low || second > high)
		return 0;
	// Keeps the lead byte's payload bits. For E2 82 AC the length is 3, the mask is 0x0F, and the
	// value grows from 2 to 0x82 to 0x20AC.
	uint32 value = lead & (0xFF >> (length + 1));
	for (size_t i = 1; i < length; i++) {
		unsigned char next = (unsigned char)text[at + i];
		if (!is_continuation(next))
			return 0;
		value = value << 6 | (next & 0x3F);
	}
	*codePoint = value;
	return length;
}

bool breaks_line(uint32 codePoint)
{
	return codePoint == '\n' || codePoint == '\r' || codePoint == '\t' || codePoint == '\v' ||
	       codePoint == '\f' || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

bool is_control(uint32 codePoint)
{
	return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::string OneLineText(std::string_view text)
{
	std::string line;
	line.reserve(text.size());
	size_t at = 0;
	while (at < text.size()) {
		uint32 codePoint = 0;
		size_t length = decode(text, at, &codePoint);
		if (length == 0) {
			line.append(kReplacement);
			// Only one byte is skipped, so E2 82 followed by "A" gives two replacements and the A
			// survives.
			at++;
			continue;
		}
		// CR LF is one line break.
		if (codePoint == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
			length++;
		// Tested before is_control, which also matches these codes and would drop them, joining
		// the words on either side.
		if (breaks_line(codePoint))
			line.push_back(' ');
		else if (!is_control(codePoint))
			line.append(text.substr(at, length));
		at += length;
	}
	return line;
}

size_t CharacterStartAtOrBefore(std::string_view text, size_t offset)
{
	if (offset >= text.size())
		return text.size();
	while (offset > 0 && is_continuation((unsigned char)text[offset]))
		offset--;
	return offset;
}

std::vector<int32> CharacterStarts(std::string_view text)
{
	std::vector<int32> starts;
	for (size_t i = 0; i < text.size(); i++) {
		if (!is_continuation((unsigned char)text[i]))
			starts.push_back((int32)i);
	}
	// The closing entry lets character i span starts[i] to starts[i + 1], the last one included.
	// Empty text gives just 0.
	starts.push_back((int32)text.size());
	return starts;
}

}  // namespace BPrivate
