#ifndef DOTTED_ADDRESS_H
#define DOTTED_ADDRESS_H

// The dotted form of an IPv4 address as Snort stores it: a whole number,
// the address read as 32 bits, most significant byte first (3232235777 is
// 192.168.1.1). The text is read as a decimal number (an optional sign,
// digits, an optional fraction), cut toward zero to 64 bits, and its low
// 32 bits give the four bytes, so a negative number shows its two's
// complement and one beyond 32 bits its low part. An empty text (NULL) or
// one that is not a number shows as 0.0.0.0.
//
// Owner: the caller (a value). Thread: any.

#include <cstddef>
#include <string_view>

#include <SupportDefs.h>

class DottedAddress
{
public:
	explicit DottedAddress(const char* stored);

	// NUL-terminated; lives as long as this object.
	const char* Text() const { return fText; }
	std::string_view View() const { return std::string_view(fText, fLength); }

	// The low 32 bits of stored cut toward zero, or 0.
	static uint32 LowBits(const char* stored);

private:
	// "255.255.255.255" and its NUL.
	static constexpr size_t kRoom = 16;

	char fText[kRoom];
	size_t fLength;
};

#endif  // DOTTED_ADDRESS_H
