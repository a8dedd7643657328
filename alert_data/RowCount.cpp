/*
 * Builds the number digit by digit, refusing it at the first misfit.
 */
#include "RowCount.h"

#include <cstdint>

std::optional<uint64> RowCount::Parse(const char* text)
{
	if (text == nullptr || *text == '\0')
		return std::nullopt;
	const uint64 limit = INT64_MAX;
	uint64 count = 0;
	for (const char* c = text; *c != '\0'; c++) {
		if (*c < '0' || *c > '9')
			return std::nullopt;
		uint64 digit = static_cast<uint64>(*c - '0');
		// Tested before multiplying, so count cannot wrap: after 922337203685477580 a 7 passes and
		// an 8 does not.
		if (count > (limit - digit) / 10)
			return std::nullopt;
		count = count * 10 + digit;
	}
	return count;
}
