// The "Last" field's text as a row count: plain decimal digits only.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "RowCount.h"

namespace {

TEST(AlertRowCountTest, TakesPlainDecimalNumbersOnly)
{
	struct Case
	{
		const char* text;
		std::optional<uint64> count;
	};
	const Case cases[] = {
	    {"100", 100},
	    {"0", 0},
	    {"007", 7},
	    {"1000000", 1000000},
	    {"9223372036854775807", 9223372036854775807ull},
	    {"", std::nullopt},
	    {"abc", std::nullopt},
	    {"-1", std::nullopt},
	    {"+5", std::nullopt},
	    {" 5", std::nullopt},
	    {"5 ", std::nullopt},
	    {"5\n", std::nullopt},
	    {"1e3", std::nullopt},
	    {"1.0", std::nullopt},
	    {"0x10", std::nullopt},
	    {"5; DROP TABLE event", std::nullopt},
	    // Arabic-Indic one and two, and full-width five.
	    {"\xD9\xA1\xD9\xA2", std::nullopt},
	    {"\xEF\xBC\x95", std::nullopt},
	    // Beyond the largest limit the server takes, and beyond 64 bits.
	    {"9223372036854775808", std::nullopt},
	    {"18446744073709551615", std::nullopt},
	    {"99999999999999999999", std::nullopt},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string("\"") + c.text + "\"");
		EXPECT_EQ(RowCount::Parse(c.text), c.count);
	}
	EXPECT_EQ(RowCount::Parse(nullptr), std::nullopt);
}

}  // namespace
