#ifndef REFRESH_SINKS_H
#define REFRESH_SINKS_H

// What the alert data reports, on the refresh looper's thread, turned into
// reports for the main window: the status line, the trace lines, the
// hourly bars and their box. The window applies them in order, so status
// texts and trace lines keep the order they were made in. Once the window
// has gone, trace lines go straight to standard output and error (so a
// cancelled query is still told of) and the rest is dropped.
//
// Owner: the refresh looper. Thread: the looper's.

#include <memory>

#include "HourlyDisplay.h"
#include "RefreshReports.h"
#include "StandardTrace.h"
#include "StatusSink.h"
#include "TraceWriter.h"

class RefreshSinks : public StatusSink, public HourlyDisplay, public TraceWriter
{
public:
	explicit RefreshSinks(std::shared_ptr<RefreshReports> reports) : fReports(std::move(reports)) {}

	// Anything else the window is to hear, in its turn.
	void Report(RefreshReport report) { static_cast<void>(fReports->Push(std::move(report))); }

	void SetStatus(const char* text) override;
	void FormatStatusText(int32 bar, const char* hour) override;
	void StatusProperties(int32 bar, int32 value, int32 total) override;
	void SetBoxLabel(const char* label) override;

	// A report's trace line (kOutput, kError) to trace; any other, nothing.
	static void WriteLine(TraceWriter& trace, const RefreshReport& report);

protected:
	void Write(Stream stream, std::string_view text) override;
	void Take(Stream stream, std::string text) override;

private:
	std::shared_ptr<RefreshReports> fReports;
	StandardTrace fDirect;
};

#endif  // REFRESH_SINKS_H
