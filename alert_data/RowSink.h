#ifndef ROW_SINK_H
#define ROW_SINK_H

// Where a fetch puts its list rows: two cells for a summary row (key and
// count), eight for an alert row (in the alert list's column order). Rows
// come in the order of the result, each as soon as it has arrived.
//
// Each cell is plain text and is followed by a NUL byte (so data() may be
// passed on as a C string); the texts are valid only during the call, so
// the sink copies what it keeps.
//
// Owner: the caller. Thread: the thread that runs the fetch.

#include <span>
#include <string_view>

class RowSink
{
public:
	virtual ~RowSink() = default;

	virtual void AddRow(std::span<const std::string_view> cells) = 0;
	// The fetch failed after it had added rows (the connection broke in the
	// middle of a result): take back every row it added, so that a failed
	// fetch leaves the list as it found it.
	virtual void Withdraw() = 0;
};

#endif  // ROW_SINK_H
