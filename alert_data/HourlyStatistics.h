#ifndef HOURLY_STATISTICS_H
#define HOURLY_STATISTICS_H

// The hourly bars from the hourly query's result (hour, count, date; the
// latest first): the first five rows are read, one per bar, each count as
// strtol reads it into a signed 32-bit counter; bars without a row get 0.
// The box label gets the five counts' total, "42 Alerts (last 5 hours)".
// Every step writes its trace line, in order. When the query fails, Clear()
// shows the bars as a result without rows would, silently, so no bar or
// total of an earlier refresh stays beside the emptied lists.
//
// Owner: none (static functions). Thread: the fetch's.

#include <SupportDefs.h>

class AlertResult;
class HourlyDisplay;
class TraceWriter;

class HourlyStatistics
{
public:
	static constexpr int32 kBars = 5;

	// Takes the result, and releases it once its rows are read.
	static void Apply(AlertResult result, HourlyDisplay& display, TraceWriter& trace);
	// Every bar 0 of 0 and a total of 0; the hours stay as they were.
	static void Clear(HourlyDisplay& display);

private:
	static void _Read(const AlertResult& result, int32 (&counters)[kBars], HourlyDisplay& display,
	                  TraceWriter& trace);
	static int32 _Total(const int32 (&counters)[kBars], TraceWriter& trace);
	static void _Show(const int32 (&counters)[kBars], int32 total, HourlyDisplay& display);
};

#endif  // HOURLY_STATISTICS_H
