#ifndef HOUR_LABEL_H
#define HOUR_LABEL_H

// A bar's hour label from the hour of the day as the server writes it
// ("0" to "23"): up to 11 the text itself and " AM", 12 the text itself and
// " PM", later hours their number less 12 and " PM" (0 AM, 11 AM, 12 PM,
// 1 PM, 11 PM). The hour is read as strtol reads it.
//
// Owner: none (static functions). Thread: any.

#include <string>

class TraceWriter;

class HourLabel
{
public:
	static std::string Make(const char* hour);
	// Make, with the "alert text is" trace line the bars write.
	static std::string MakeTraced(const char* hour, TraceWriter& trace);
};

#endif  // HOUR_LABEL_H
