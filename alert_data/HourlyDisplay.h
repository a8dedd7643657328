#ifndef HOURLY_DISPLAY_H
#define HOURLY_DISPLAY_H

// The five hourly bars and their box as the hourly statistics drive them.
// Bar 0 is the latest hour. The main window forwards the first two calls to
// its formatStatusText and statusProperties with the bar's status bar;
// those make the texts with HourLabel and BarShare.
//
// Owner: the caller. Thread: the thread that runs the fetch.

#include <SupportDefs.h>

class HourlyDisplay
{
public:
	virtual ~HourlyDisplay() = default;

	// hour is the hour of the day as the server wrote it.
	virtual void FormatStatusText(int32 bar, const char* hour) = 0;
	// value: the bar's count; total: the five bars' total.
	virtual void StatusProperties(int32 bar, int32 value, int32 total) = 0;
	virtual void SetBoxLabel(const char* label) = 0;
};

#endif  // HOURLY_DISPLAY_H
