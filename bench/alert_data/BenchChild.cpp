/*
 * Carries out one measurement in the process it is called in, as its mode names it. RunBenchChild
 * notes the resident memory first and then hands over to the run. Refresh times the five fetches
 * through the statuses they set, Variant times one way of reading the alert rows, and TextSize
 * adds up the size of the results. These three print their figures as a "RESULT name=value ..."
 * line on standard output, apart from the error messages, which go to standard error.
 */
#include "BenchChild.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AlertDatabase.h"
#include "AlertFetchVariants.h"
#include "BarShare.h"
#include "BenchRows.h"
#include "HourLabel.h"
#include "HourlyDisplay.h"
#include "QueryKind.h"
#include "StandardTrace.h"
#include "StatusSink.h"
#include "WindowInput.h"
#include "WindowRefresh.h"

namespace {

typedef std::chrono::steady_clock Clock;

// The statuses that open each fetch of a refresh, and the one that ends it.
const char* const kMarks[][2] = {
    {"Compiling SQL for Top Sources", "sources"},
    {"Compiling SQL for Top Detections", "detections"},
    {"Compiling SQL for Top Dates", "dates"},
    {"Compiling SQL for Hourly Detections", "hourly"},
    {"Compiling SQL for TCP/IP", "alerts"},
};

// A line there reads like "VmHWM:   51200 kB": atol skips the blanks after the field's name and
// stops before the unit, giving 51200. A field that isn't found gives 0.
long StatusKilobytes(const char* field)
{
	std::ifstream status("/proc/self/status");
	for (std::string line; std::getline(status, line);) {
		if (line.rfind(field, 0) == 0)
			return std::atol(line.c_str() + std::strlen(field));
	}
	return 0;
}

double Seconds(Clock::duration duration)
{
	return std::chrono::duration<double>(duration).count();
}

// The five texts as the parent wrote them, separated by lines of ";".
std::vector<std::string> ReadTexts(const char* path)
{
	std::ifstream file(path);
	std::stringstream all;
	all << file.rdbuf();
	std::vector<std::string> texts;
	std::string text = all.str();
	// Whatever follows the last separator is dropped. In "a;\nb;\n" the separators are found at 1
	// and 4, which gives "a" and "b".
	for (size_t start = 0, end; (end = text.find(";\n", start)) != std::string::npos;
	     start = end + 2)
		texts.push_back(text.substr(start, end - start));
	return texts;
}

class TimingStatus : public StatusSink
{
public:
	void SetStatus(const char* text) override
	{
		marks.emplace_back(text, Clock::now());
		last = text;
	}

	std::vector<std::pair<std::string, Clock::time_point>> marks;
	std::string last;
};

// The bars as the main window fills them, texts and all.
class BenchBars : public HourlyDisplay
{
public:
	explicit BenchBars(TraceWriter& trace) : fTrace(trace) {}

	// bar indexes arrays of five here and in StatusProperties, so it must be 0 to 4.
	void FormatStatusText(int32 bar, const char* hour) override
	{
		fTexts[bar] = HourLabel::MakeTraced(hour, fTrace);
	}
	void StatusProperties(int32 bar, int32 value, int32 total) override
	{
		fTrailing[bar] = BarShare(static_cast<float>(value), total).TrailingText();
	}
	void SetBoxLabel(const char* label) override { fLabel = label; }

private:
	TraceWriter& fTrace;
	std::string fTexts[5];
	std::string fTrailing[5];
	std::string fLabel;
};

// Completes the RESULT line its caller began, hence the leading blank. The flush is needed because
// the callers leave by _Exit, which doesn't write out stdio's buffers.
void PrintMemory(long baseKilobytes)
{
	std::printf(" peak_kb=%ld base_kb=%ld\n", StatusKilobytes("VmHWM:"), baseKilobytes);
	std::fflush(stdout);
}

int Refresh(long base)
{
	TimingStatus status;
	StandardTrace trace;
	AlertDatabase data(status, trace);
	const char* database = std::getenv("PGDATABASE");
	data.Connect("127.0.0.1", database != nullptr ? database : "snort");
	const char* last = std::getenv("VANTAREL_BENCH_LAST");
	BenchList sources, detections, dates, alerts;
	BenchBars bars(trace);
	Clock::time_point start = Clock::now();
	// Drops the statuses set while connecting, so that only the refresh's own are searched below.
	status.marks.clear();
	if (data.BeginRefresh()) {
		data.FetchSummary(sqlTopSources, last, sources);
		data.FetchSummary(sqlTopDetections, last, detections);
		data.FetchSummary(sqlTopDates, last, dates);
		data.FetchHourly(last, bars);
		data.FetchAlerts(last, {true, false, false, false}, alerts);
		data.EndRefresh();
	}
	Clock::time_point end = Clock::now();
	std::printf("RESULT status=%s total=%.6f rows=%zu",
	            status.last == "Ready." ? "ready" : "failed", Seconds(end - start), alerts.Count());
	for (size_t i = 0; i < std::size(kMarks); i++) {
		// A fetch lasts from its own status to the next that begins with "Compiling SQL for ", or
		// to the end of the refresh for the last. With sources marked at 0.00 s, another status at
		// 0.02 and detections at 0.05, sources gets 0.05.
		Clock::time_point from{}, to = end;
		for (size_t m = 0; m < status.marks.size(); m++) {
			if (status.marks[m].first != kMarks[i][0])
				continue;
			from = status.marks[m].second;
			for (size_t n = m + 1; n < status.marks.size(); n++) {
				if (status.marks[n].first.rfind("Compiling SQL for ", 0) == 0) {
					to = status.marks[n].second;
					break;
				}
			}
			break;
		}
		std::printf(" %s=%.6f", kMarks[i][1], Seconds(to - from));
	}
	PrintMemory(base);
	// The process ends here, as the program would keep its rows.
	std::_Exit(0);
}

int Variant(const std::string& name, const char* sqlFile, long base)
{
	std::vector<std::string> texts = ReadTexts(sqlFile);
	PGconn* connection = PQconnectdb("");
	// The count is checked because texts[4], the alert query, is used below.
	if (PQstatus(connection) != CONNECTION_OK || texts.size() != 5) {
		std::fprintf(stderr, "cannot connect: %s", PQerrorMessage(connection));
		return 1;
	}
	BenchList alerts;
	std::string error;
	Clock::time_point start = Clock::now();
	bool ok = FetchAlertsVariant(name, connection, texts[4], &alerts, &error);
	Clock::time_point end = Clock::now();
	if (!ok) {
		std::fprintf(stderr, "%s", error.c_str());
		return 1;
	}
	std::printf("RESULT alerts=%.6f rows=%zu", Seconds(end - start), alerts.Count());
	PrintMemory(base);
	std::_Exit(0);
}

// The bytes of every value of the five results, as the server sends them.
int TextSize(const char* sqlFile)
{
	std::vector<std::string> texts = ReadTexts(sqlFile);
	PGconn* connection = PQconnectdb("");
	if (PQstatus(connection) != CONNECTION_OK || texts.size() != 5)
		return 1;
	long long bytes = 0;
	long long rows = 0;
	for (const std::string& text : texts) {
		PQsendQuery(connection, text.c_str());
		// In single-row mode each result holds at most one row, so a million alerts need not be in
		// memory at once to be measured.
		PQsetSingleRowMode(connection);
		while (PGresult* result = PQgetResult(connection)) {
			for (int r = 0; r < PQntuples(result); r++, rows++) {
				// Only the values count, without separators or line ends; a null adds 0.
				for (int f = 0; f < PQnfields(result); f++)
					bytes += PQgetlength(result, r, f);
			}
			PQclear(result);
		}
	}
	PQfinish(connection);
	std::printf("RESULT text=%lld rows=%lld\n", bytes, rows);
	return 0;
}

}  // namespace

int RunBenchChild(const char* mode, const char* sqlFile)
{
	// Read before any run starts, so that the base leaves out the rows; the peak, taken from
	// VmHWM, includes this base.
	long base = StatusKilobytes("VmRSS:");
	std::string name = mode;
	if (name == "refresh")
		return Refresh(base);
	// The prefix has 8 characters, so "variant:cursor" passes on "cursor".
	if (name.rfind("variant:", 0) == 0)
		return Variant(name.substr(8), sqlFile, base);
	if (name == "window")
		return RunWindowRefresh(base);
	if (name == "window_all") {
		// The last argument makes this replace a value already in the environment.
		setenv("VANTAREL_BENCH_PROTOCOLS", "all", 1);
		return RunWindowRefresh(base);
	}
	if (name == "window_input")
		return RunWindowInput();
	if (name == "textsize")
		return TextSize(sqlFile);
	std::fprintf(stderr, "unknown mode %s\n", mode);
	// TimeProcess in the parent takes any exit code but 0 as a failed run.
	return 2;
}
