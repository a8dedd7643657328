#ifndef _WHOLE_UTF8_H
#define _WHOLE_UTF8_H

// Test support: whether a text is well-formed UTF-8, with no character cut
// at either end, as shortened texts must be.

#include <string_view>

namespace harness {

inline bool IsWholeUtf8(std::string_view text)
{
	for (size_t i = 0; i < text.size();) {
		unsigned char lead = text[i];
		size_t length = lead < 0x80    ? 1
		                : lead >= 0xF0 ? 4
		                : lead >= 0xE0 ? 3
		                : lead >= 0xC0 ? 2
		                               : 0;
		if (length == 0 || i + length > text.size())
			return false;
		for (size_t k = 1; k < length; k++) {
			if (((unsigned char)text[i + k] & 0xC0) != 0x80)
				return false;
		}
		i += length;
	}
	return true;
}

}  // namespace harness

#endif  // _WHOLE_UTF8_H
