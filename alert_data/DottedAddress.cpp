/*
 * The constructor reduces the text to 32 bits with LowBits, then has AppendByte write the four
 * bytes into fText from the highest down.
 */
#include "DottedAddress.h"

namespace {

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// Writes value's decimal digits at out; returns the position after them.
char* AppendByte(char* out, uint32 value)
{
	if (value >= 100)
		*out++ = static_cast<char>('0' + value / 100);
	// Tested on the whole value, so 105 keeps its middle zero.
	if (value >= 10)
		*out++ = static_cast<char>('0' + value / 10 % 10);
	*out++ = static_cast<char>('0' + value % 10);
	return out;
}

}  // namespace

uint32 DottedAddress::LowBits(const char* stored)
{
	if (stored == nullptr)
		return 0;
	const char* c = stored;
	bool negative = *c == '-';
	if (*c == '-' || *c == '+')
		c++;
	// Digits beyond 64 bits wrap, which keeps the low bits exact.
	uint64 value = 0;
	bool digits = false;
	for (; IsDigit(*c); c++, digits = true)
		value = value * 10 + static_cast<uint64>(*c - '0');
	// Fraction digits are checked but not used: "12.7" gives 12 and ".5" gives 0.
	if (*c == '.') {
		for (c++; IsDigit(*c); c++)
			digits = true;
	}
	if (!digits || *c != '\0')
		return 0;
	// Two's complement in unsigned arithmetic: "-1" becomes 0xffffffff, shown as 255.255.255.255.
	if (negative)
		value = ~value + 1;
	return static_cast<uint32>(value);
}

DottedAddress::DottedAddress(const char* stored)
{
	uint32 address = LowBits(stored);
	char* out = fText;
	for (int shift = 24; shift >= 0; shift -= 8) {
		out = AppendByte(out, (address >> shift) & 0xff);
		if (shift > 0)
			*out++ = '.';
	}
	*out = '\0';
	fLength = static_cast<size_t>(out - fText);
}
