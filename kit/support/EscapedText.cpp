#include <EscapedText.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr unsigned char kDelete = 0x7f;
constexpr unsigned char kSpace = 0x20;

// The length of the valid UTF-8 sequence at text[0] (of at most left bytes),
// or 0 when its bytes are not one.
size_t sequence_length(const unsigned char* text, size_t left)
{
	unsigned char lead = text[0];
	size_t length = lead < 0x80   ? 1
	                : lead < 0xc2 ? 0
	                : lead < 0xe0 ? 2
	                : lead < 0xf0 ? 3
	                : lead < 0xf5 ? 4
	                              : 0;
	if (length == 0 || length > left)
		return 0;
	// The second byte's range rules out overlong forms, surrogates and
	// code points past U+10FFFF.
	unsigned char low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
	unsigned char high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
	if (length > 1 && (text[1] < low || text[1] > high))
		return 0;
	for (size_t i = 2; i < length; i++) {
		if ((text[i] & 0xc0) != 0x80)
			return 0;
	}
	return length;
}

bool is_control(unsigned char byte, EscapedText::LineBreaks breaks)
{
	if (breaks == EscapedText::LineBreaks::kKeep && (byte == '\n' || byte == '\t'))
		return false;
	return byte < kSpace || byte == kDelete;
}

// C1 control codes, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
bool is_c1(const unsigned char* text, size_t length)
{
	return length == 2 && text[0] == 0xc2 && text[1] < 0xa0;
}

// How many bytes at text[0] stay as they are; 0 when the first must be
// escaped.
size_t kept_length(const unsigned char* text, size_t left, EscapedText::LineBreaks breaks)
{
	if (text[0] < 0x80)
		return is_control(text[0], breaks) || text[0] == '\\' ? 0 : 1;
	size_t length = sequence_length(text, left);
	return is_c1(text, length) ? 0 : length;
}

void append_escaped(std::string& out, unsigned char byte)
{
	if (byte == '\\') {
		out += "\\\\";
		return;
	}
	char escaped[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
	out.append(escaped, sizeof escaped);
}

// The offset of the first byte to escape, or size when there is none.
size_t first_to_escape(const unsigned char* text, size_t size, EscapedText::LineBreaks breaks)
{
	size_t at = 0;
	while (at < size) {
		size_t kept = kept_length(text + at, size - at, breaks);
		if (kept == 0)
			return at;
		at += kept;
	}
	return size;
}

// Appends text[at..size) to out, escaped.
void append_from(std::string& out, const unsigned char* text, size_t size, size_t at,
                 EscapedText::LineBreaks breaks)
{
	while (at < size) {
		size_t kept = kept_length(text + at, size - at, breaks);
		if (kept > 0) {
			out.append(reinterpret_cast<const char*>(text) + at, kept);
			at += kept;
			continue;
		}
		// A C1 code is escaped byte by byte, like a byte that is no UTF-8.
		size_t length = std::max<size_t>(sequence_length(text + at, size - at), 1);
		for (size_t i = 0; i < length; i++)
			append_escaped(out, text[at + i]);
		at += length;
	}
}

}  // namespace

EscapedText::EscapedText(const char* text, LineBreaks breaks) : fText(text != nullptr ? text : "")
{
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(fText);
	size_t size = strlen(fText);
	size_t at = first_to_escape(bytes, size, breaks);
	if (at == size)
		return;
	fEscaped.reserve(size + size / 4);
	fEscaped.append(fText, at);
	append_from(fEscaped, bytes, size, at, breaks);
	fText = fEscaped.c_str();
}
