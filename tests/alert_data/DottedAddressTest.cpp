// Stored IPv4 addresses as dotted text.

#include <string>

#include <gtest/gtest.h>

#include "DottedAddress.h"

namespace {

TEST(AlertAddressTest, ShowsTheLowThirtyTwoBitsMostSignificantFirst)
{
	struct Case
	{
		const char* stored;
		const char* dotted;
	};
	const Case cases[] = {
	    {"3232235777", "192.168.1.1"},
	    {"167772161", "10.0.0.1"},
	    {"16843009", "1.1.1.1"},
	    {"0", "0.0.0.0"},
	    {"4294967295", "255.255.255.255"},
	    // Beyond 32 bits: the low part.
	    {"4294967296", "0.0.0.0"},
	    {"4294967297", "0.0.0.1"},
	    {"9223372036854775807", "255.255.255.255"},
	    // Negative: two's complement.
	    {"-1", "255.255.255.255"},
	    {"-9223372036854775808", "0.0.0.0"},
	    {"-3232235777", "63.87.254.255"},
	    // A fraction is cut toward zero.
	    {"3232235777.9", "192.168.1.1"},
	    {"-1.5", "255.255.255.255"},
	    {"+167772161", "10.0.0.1"},
	    // More digits than 64 bits hold: the low bits still.
	    {"18446744073709551617", "0.0.0.1"},
	    // Not a number, or NULL.
	    {"", "0.0.0.0"},
	    {"abc", "0.0.0.0"},
	    {"12abc", "0.0.0.0"},
	    {"-", "0.0.0.0"},
	    {" 1", "0.0.0.0"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.stored);
		DottedAddress address(c.stored);
		EXPECT_STREQ(address.Text(), c.dotted);
		EXPECT_EQ(address.View(), c.dotted);
	}
	EXPECT_STREQ(DottedAddress(nullptr).Text(), "0.0.0.0");
}

}  // namespace
