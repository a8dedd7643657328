/*
 * Turns each call into a report and queues it, so the looper's thread does not touch the window's
 * controls. Trace text goes through PushOr, the rest through Push.
 */
#include "RefreshSinks.h"

void RefreshSinks::SetStatus(const char* text)
{
	Report(RefreshReport(RefreshReport::kStatus, text));
}

void RefreshSinks::FormatStatusText(int32 bar, const char* hour)
{
	Report(RefreshReport(RefreshReport::kBarText, bar, hour));
}

void RefreshSinks::StatusProperties(int32 bar, int32 value, int32 total)
{
	RefreshReport report(RefreshReport::kBarValue, bar);
	report.value = value;
	report.total = total;
	Report(std::move(report));
}

void RefreshSinks::SetBoxLabel(const char* label)
{
	Report(RefreshReport(RefreshReport::kBoxLabel, label));
}

void RefreshSinks::Write(Stream stream, std::string_view text)
{
	Take(stream, std::string(text));
}

void RefreshSinks::Take(Stream stream, std::string text)
{
	RefreshReport::Kind kind = stream == kOutput ? RefreshReport::kOutput : RefreshReport::kError;
	// PushOr calls the writer before it returns or not at all, so capturing this is enough. The
	// writer runs under the reports' lock and must not push.
	fReports->PushOr(RefreshReport(kind, std::move(text)),
	                 [this](const RefreshReport& line) { WriteLine(fDirect, line); });
}

void RefreshSinks::WriteLine(TraceWriter& trace, const RefreshReport& report)
{
	if (report.kind == RefreshReport::kOutput)
		trace.Out("%s", report.text.c_str());
	else if (report.kind == RefreshReport::kError)
		trace.Err("%s", report.text.c_str());
}
