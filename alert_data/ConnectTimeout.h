#ifndef CONNECT_TIMEOUT_H
#define CONNECT_TIMEOUT_H

// How long a connection attempt may wait for each server host. libpq
// leaves the limit to the caller of its non-blocking connect, so this reads
// it as libpq would: the connect_timeout that the attempt took from
// PGCONNECT_TIMEOUT or a service file, a decimal number of seconds (blanks
// around it allowed), 1 counting as 2, 0 or less meaning no limit. When
// none is set, the attempt gives up after the default instead of waiting
// for the system's TCP time-out.
//
// Owner: none (static functions). Thread: any.

#include <optional>
#include <string>

#include <SupportDefs.h>

typedef struct pg_conn PGconn;

class ConnectTimeout
{
public:
	static constexpr int32 kDefaultSeconds = 10;

	// The limit in seconds (0: none), or nothing when the setting is not a
	// number, which libpq refuses.
	static std::optional<int32> Of(PGconn* attempt, int32 defaultSeconds);
	// The same from the setting's text (null: not set).
	static std::optional<int32> FromSetting(const char* value, int32 defaultSeconds);
	// The setting's text in the attempt, if it has one.
	static std::optional<std::string> SettingOf(PGconn* attempt);
};

#endif  // CONNECT_TIMEOUT_H
