#ifndef ROW_COUNT_H
#define ROW_COUNT_H

// The row limit of a refresh, read from the "Last" field. Only a plain
// decimal number is a count: ASCII digits and nothing else (no sign, no
// blanks, no other scripts' digits), at most 9223372036854775807, the
// largest limit the server takes. Whatever else the field holds runs no
// query, so only digits ever reach an SQL text.
//
// Owner: none (static functions). Thread: any.

#include <optional>

#include <SupportDefs.h>

class RowCount
{
public:
	// What the status line says when the field holds anything else.
	static constexpr const char* kNotACount = "\"Last\" must be a whole number of rows.";

	static std::optional<uint64> Parse(const char* text);
};

#endif  // ROW_COUNT_H
