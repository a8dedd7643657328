/*
 * Apply has _Read fill five local counters, releases the result, adds them up with _Total and
 * hands both to _Show. Hour labels reach the display during reading, but counts must wait, because
 * each bar is shown against the finished total. Clear goes straight to _Show with zeros. No state
 * is kept between calls.
 */
#include "HourlyStatistics.h"

#include <cstdlib>
#include <string>

#include <EscapedText.h>

#include "AlertResult.h"
#include "HourlyDisplay.h"
#include "TraceWriter.h"

namespace {

const char* const kBoxLabelTail = " Alerts (last 5 hours)";

// Sums as the counters' own 32 bits would, without overflowing.
int32 WrappingSum(int32 a, int32 b)
{
	// Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 gives
	// -2147483648.
	return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
}

}  // namespace

void HourlyStatistics::Apply(AlertResult result, HourlyDisplay& display, TraceWriter& trace)
{
	// Zeroed first, so a bar whose row is absent shows 0.
	int32 counters[kBars] = {};
	_Read(result, counters, display, trace);
	result.Clear();
	trace.Out("We've exited out after 5 ok\n");

	int32 total = _Total(counters, trace);
	trace.Out("Total Alerts is %d ok\n", static_cast<int>(total));
	_Show(counters, total, display);
	trace.Out("Finished updating status ok\n");
}

void HourlyStatistics::Clear(HourlyDisplay& display)
{
	const int32 none[kBars] = {};
	_Show(none, 0, display);
}

void HourlyStatistics::_Read(const AlertResult& result, int32 (&counters)[kBars],
                             HourlyDisplay& display, TraceWriter& trace)
{
	for (int32 row = 0; row < result.RowCount(); row++) {
		// Fields after the second, such as the date, are passed over.
		for (int32 field = 0; field < result.FieldCount(); field++) {
			const char* text = result.Value(row, field);
			if (field == 0) {
				trace.Out("the hour is %s ok\n", EscapedText(text).c_str());
				display.FormatStatusText(row, text);
			} else if (field == 1) {
				counters[row] = static_cast<int32>(std::strtol(text, nullptr, 10));
				trace.Out("i is %d j is %d ok\n", static_cast<int>(row), 1);
			}
		}
		// row also indexes counters, so this break keeps it inside the array however many rows
		// came.
		if (row == kBars - 1) {
			trace.Out("We've reached 5 ok\n");
			break;
		}
	}
}

void HourlyStatistics::_Show(const int32 (&counters)[kBars], int32 total, HourlyDisplay& display)
{
	display.SetBoxLabel((std::to_string(total) + kBoxLabelTail).c_str());
	for (int32 bar = 0; bar < kBars; bar++)
		display.StatusProperties(bar, counters[bar], total);
}

int32 HourlyStatistics::_Total(const int32 (&counters)[kBars], TraceWriter& trace)
{
	int32 total = 0;
	for (int32 counter : counters) {
		total = WrappingSum(total, counter);
		trace.Out("item is %u total is %u ok\n", static_cast<unsigned>(counter),
		          static_cast<unsigned>(total));
	}
	return total;
}
