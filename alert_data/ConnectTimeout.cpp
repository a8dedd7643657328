/*
 * Of fetches the text of the attempt's setting through SettingOf, and FromSetting turns it into
 * seconds, the default or a refusal.
 */
#include "ConnectTimeout.h"

#include <libpq-fe.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kKeyword = "connect_timeout";
const int32 kShortest = 2;

bool IsBlank(char c)
{
	return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<int32> ConnectTimeout::FromSetting(const char* value, int32 defaultSeconds)
{
	if (value == nullptr)
		return defaultSeconds;
	// strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
	// number.
	errno = 0;
	char* end = nullptr;
	long seconds = std::strtol(value, &end, 10);
	if (end == value || errno == ERANGE || seconds > INT32_MAX || seconds < INT32_MIN)
		return std::nullopt;
	// strtol has skipped leading blanks itself; "5 " passes here as 5, while "5s" is refused
	// below.
	while (IsBlank(*end))
		end++;
	if (*end != '\0')
		return std::nullopt;
	if (seconds <= 0)
		return 0;
	return static_cast<int32>(seconds < kShortest ? kShortest : seconds);
}

std::optional<int32> ConnectTimeout::Of(PGconn* attempt, int32 defaultSeconds)
{
	std::optional<std::string> setting = SettingOf(attempt);
	return FromSetting(setting ? setting->c_str() : nullptr, defaultSeconds);
}

std::optional<std::string> ConnectTimeout::SettingOf(PGconn* attempt)
{
	std::optional<std::string> setting;
	PQconninfoOption* options = PQconninfo(attempt);
	for (PQconninfoOption* option = options; option != nullptr && option->keyword != nullptr;
	     option++) {
		// The value is copied into the string because PQconninfoFree releases the array it lies
		// in.
		if (std::strcmp(option->keyword, kKeyword) == 0 && option->val != nullptr)
			setting = option->val;
	}
	PQconninfoFree(options);
	return setting;
}
