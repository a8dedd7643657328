// The alert data's speed and memory against psql: on databases of 10,000,
// 100,000 and 1,000,000 generated alerts, with "Last" at the database's size
// and TCP ticked (and the demo's 50,000 with "Last" at 100 and at 50,000), a whole refresh as the
// main window runs it (every row built as a list row of one allocation) beside `psql -At -f`
// running the same five texts on the same server, in turns; the same with the real main window on
// the headless display, from Enter in "Last" to its lists filled and drawn; and each way of
// reading the alert rows on its own. Every measurement runs in a process of its own, so its peak
// resident memory is its own.
//
//   alert_data_bench --benchmark_filter=Refresh/alerts:1000000
//   alert_data_bench --benchmark_filter=WindowRefresh
//   alert_data_bench --benchmark_filter=LongNameRefresh
//   alert_data_bench --benchmark_filter=RowsRefresh
//   alert_data_bench --benchmark_filter=WholeRefresh
//   alert_data_bench --benchmark_filter=InputDuringRefresh
//
// InputDuringRefresh: while refreshes with "Last" at the size run one after
// another, how soon a click on a menu's title shows its pop-up and a turn
// of the wheel shows the alert list scrolled (WindowInput.h).
//
// RowsRefresh weighs the lists' rows: the window refresh with "Last" at the
// size, TCP alone and all four protocols, its peak resident memory against
// the five results as `psql -At` prints them, the bytes the lists' rows
// take, and the time to release them as the next refresh does.
//
// WholeRefresh is the window's refresh at each size, TCP and all four
// protocols, against the sum of the five texts' execution times as the
// server reports them (EXPLAIN (ANALYZE, TIMING OFF)) and against psql.
//
// LongNameRefresh weighs one huge rule name: the same window refresh on
// 10,000 alerts with "Last" at 100, without it and with one newest alert
// whose rule's name has 400,001 or 10,485,760 characters.
//
// Counters: seconds for each query and the total inside the process, the
// whole process's and psql's seconds and their ratio (the median of each
// pair's), peak resident memory in MB and against the text size of the
// five results.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "BenchDatabases.h"
#include "PgProcess.h"

namespace {

typedef std::chrono::steady_clock Clock;
typedef std::map<std::string, double> Figures;

const int64 kSizes[] = {10000, 100000, 1000000};

double Median(std::vector<double> values)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	size_t middle = values.size() / 2;
	return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs process to its end; its wall seconds, or a negative number.
double TimeProcess(PgProcess& process)
{
	Clock::time_point start = Clock::now();
	int code = 0;
	if (process.Start() != B_OK || process.Wait(std::chrono::minutes(10), &code) != B_OK ||
	    code != 0)
		return -1;
	return std::chrono::duration<double>(Clock::now() - start).count();
}

// The figures of the child's "RESULT name=value ..." line.
Figures ReadFigures(const std::string& path)
{
	Figures figures;
	std::ifstream file(path);
	std::string line;
	for (std::string next; std::getline(file, next);) {
		if (next.rfind("RESULT ", 0) == 0)
			line = next;
	}
	std::istringstream words(line.substr(std::min<size_t>(line.size(), 7)));
	for (std::string word; words >> word;) {
		size_t equals = word.find('=');
		if (equals != std::string::npos)
			figures[word.substr(0, equals)] = std::atof(word.c_str() + equals + 1);
	}
	return figures;
}

// One measurement in a child process: its figures and its wall seconds.
bool RunChild(const BenchDatabases::Database& database, const std::string& mode, Figures* figures,
              double* seconds)
{
	std::string output = database.sqlFile + "." + mode + ".out";
	std::unique_ptr<PgProcess> child =
	    BenchDatabases::Process(database, {"/proc/self/exe", "--child", mode, database.sqlFile});
	child->SetEnvironment("VANTAREL_BENCH_LAST", database.last);
	if (database.allProtocols)
		child->SetEnvironment("VANTAREL_BENCH_PROTOCOLS", "all");
	child->SetOutputFile(output);
	*seconds = TimeProcess(*child);
	*figures = ReadFigures(output);
	return *seconds >= 0 && !figures->empty();
}

// A window child run with the database named "snort", and named back
// after; false, with the reason in *error, when either step failed.
bool RunAsSnort(const BenchDatabases::Database& database, const std::string& mode, Figures* figures,
                std::string* error)
{
	double process = 0;
	if (!BenchDatabases::NameSnort(database, true)) {
		*error = BenchDatabases::Error();
		return false;
	}
	bool ran = RunChild(database, mode, figures, &process);
	if (!BenchDatabases::NameSnort(database, false) || !ran) {
		*error = "a run failed";
		return false;
	}
	return true;
}

double RunPsql(const BenchDatabases::Database& database)
{
	std::unique_ptr<PgProcess> psql =
	    BenchDatabases::Process(database, {"psql", "-X", "-At", "-f", database.sqlFile});
	psql->SetOutputFile("/dev/null");
	return TimeProcess(*psql);
}

const BenchDatabases::Database* DatabaseFor(benchmark::State& state)
{
	const BenchDatabases::Database* database = BenchDatabases::Get(state.range(0), state.range(1));
	if (database == nullptr)
		state.SkipWithError(BenchDatabases::Error().c_str());
	return database;
}

// Peaks and bases in kB, as the children read them.
void SetMemoryCounters(benchmark::State& state, const BenchDatabases::Database& database,
                       const std::vector<double>& peaks, const std::vector<double>& bases)
{
	double peak = Median(peaks);
	state.counters["peak_MB"] = peak / 1024;
	state.counters["base_MB"] = Median(bases) / 1024;
	state.counters["text_MB"] = database.textBytes / 1048576.0;
	state.counters["peak_per_text"] = peak * 1024 / database.textBytes;
}

// A whole refresh beside psql running the same five texts, in turns.
void Refresh(benchmark::State& state)
{
	const BenchDatabases::Database* database = DatabaseFor(state);
	if (database == nullptr)
		return;
	std::map<std::string, std::vector<double>> series;
	for (auto _ : state) {
		double psql = RunPsql(*database);
		Figures figures;
		double process = 0;
		if (psql < 0 || !RunChild(*database, "refresh", &figures, &process) ||
		    figures["status"] != 0) {
			state.SkipWithError("a run failed");
			return;
		}
		state.SetIterationTime(figures["total"]);
		for (const char* name : {"sources", "detections", "dates", "hourly", "alerts", "total"})
			series[name].push_back(figures[name]);
		series["rows"].push_back(figures["rows"]);
		series["peak"].push_back(figures["peak_kb"]);
		series["base"].push_back(figures["base_kb"]);
		series["process"].push_back(process);
		series["psql"].push_back(psql);
		series["ratio"].push_back(process / psql);
		series["refresh_ratio"].push_back(figures["total"] / psql);
	}
	for (const char* name :
	     {"sources", "detections", "dates", "hourly", "alerts", "process", "psql"})
		state.counters[std::string(name) + "_s"] = Median(series[name]);
	state.counters["rows"] = Median(series["rows"]);
	state.counters["vs_psql"] = Median(series["ratio"]);
	state.counters["refresh_vs_psql"] = Median(series["refresh_ratio"]);
	SetMemoryCounters(state, *database, series["peak"], series["base"]);
}

// The main window's whole refresh, from Enter in "Last" to the frame that
// shows it done, beside psql running the same five texts, in turns.
void WindowRefreshOf(benchmark::State& state, const BenchDatabases::Database* database,
                     bool withServer = false)
{
	if (database == nullptr)
		return;
	std::map<std::string, std::vector<double>> series;
	for (auto _ : state) {
		double server = withServer ? BenchDatabases::ServerSeconds(*database) : 1;
		double psql = RunPsql(*database);
		Figures figures;
		std::string error;
		if (!RunAsSnort(*database, "window", &figures, &error)) {
			state.SkipWithError(error.c_str());
			return;
		}
		if (psql < 0 || server < 0 || figures["status"] != 0) {
			state.SkipWithError("a run failed");
			return;
		}
		state.SetIterationTime(figures["total"]);
		series["total"].push_back(figures["total"]);
		series["rows"].push_back(figures["rows"]);
		series["peak"].push_back(figures["peak_kb"]);
		series["base"].push_back(figures["base_kb"]);
		series["psql"].push_back(psql);
		series["ratio"].push_back(figures["total"] / psql);
		series["server"].push_back(server);
		series["server_ratio"].push_back(figures["total"] / server);
	}
	if (withServer) {
		state.counters["server_s"] = Median(series["server"]);
		state.counters["window_vs_server"] = Median(series["server_ratio"]);
	}
	state.counters["window_s"] = Median(series["total"]);
	state.counters["psql_s"] = Median(series["psql"]);
	state.counters["rows"] = Median(series["rows"]);
	state.counters["window_vs_psql"] = Median(series["ratio"]);
	SetMemoryCounters(state, *database, series["peak"], series["base"]);
}

void WindowRefresh(benchmark::State& state)
{
	WindowRefreshOf(state, DatabaseFor(state));
}

// The same against the server's own time for the five texts, TCP (0) or
// all four protocols (1): a refresh that has the server work on its
// queries at once can take less than their sum.
void WholeRefresh(benchmark::State& state)
{
	const BenchDatabases::Database* database =
	    BenchDatabases::Get(state.range(0), state.range(1), 0, state.range(2) != 0);
	if (database == nullptr)
		state.SkipWithError(BenchDatabases::Error().c_str());
	WindowRefreshOf(state, database, true);
}

// How soon a menu opens and the alert list scrolls while refreshes run,
// from the input to its frame: the median and the slowest of each.
void InputDuringRefresh(benchmark::State& state)
{
	const BenchDatabases::Database* database = DatabaseFor(state);
	if (database == nullptr)
		return;
	for (auto _ : state) {
		Figures figures;
		std::string error;
		bool ran = RunAsSnort(*database, "window_input", &figures, &error);
		if (!ran || figures["menus"] == 0) {
			std::ifstream child(database->sqlFile + ".window_input.out");
			std::cerr << "the child said:\n" << child.rdbuf();
			state.SkipWithError(ran ? "a run failed" : error.c_str());
			return;
		}
		state.SetIterationTime(figures["menu_max"]);
		for (const char* name : {"menu_median", "menu_max", "menus", "scroll_median", "scroll_max",
		                         "scrolls", "refreshes"})
			state.counters[name] = figures[name];
	}
}

void LongNameRefresh(benchmark::State& state)
{
	const BenchDatabases::Database* database =
	    BenchDatabases::Get(state.range(0), state.range(1), state.range(2));
	if (database == nullptr)
		state.SkipWithError(BenchDatabases::Error().c_str());
	WindowRefreshOf(state, database);
}

void RowsRefresh(benchmark::State& state)
{
	const BenchDatabases::Database* database =
	    BenchDatabases::Get(state.range(0), state.range(0), 0, state.range(1) != 0);
	if (database == nullptr) {
		state.SkipWithError(BenchDatabases::Error().c_str());
		return;
	}
	std::map<std::string, std::vector<double>> series;
	for (auto _ : state) {
		Figures figures;
		std::string error;
		if (!RunAsSnort(*database, database->allProtocols ? "window_all" : "window", &figures,
		                &error)) {
			state.SkipWithError(error.c_str());
			return;
		}
		if (figures["status"] != 0) {
			state.SkipWithError("a run failed");
			return;
		}
		state.SetIterationTime(figures["release"]);
		for (const char* name : {"total", "rows", "peak_kb", "base_kb", "row_kb", "release"})
			series[name].push_back(figures[name]);
	}
	double peak = Median(series["peak_kb"]) * 1024;
	state.counters["window_s"] = Median(series["total"]);
	state.counters["rows"] = Median(series["rows"]);
	state.counters["release_ms"] = Median(series["release"]) * 1000;
	state.counters["peak_MB"] = peak / 1048576;
	state.counters["base_MB"] = Median(series["base_kb"]) / 1024;
	state.counters["rows_MB"] = Median(series["row_kb"]) / 1024;
	state.counters["psql_text_MB"] = database->psqlBytes / 1048576.0;
	state.counters["peak_per_psql_text"] = peak / database->psqlBytes;
	state.counters["rows_per_psql_text"] = Median(series["row_kb"]) * 1024 / database->psqlBytes;
}

// One way of reading the alert rows, alone.
void AlertRows(benchmark::State& state, const char* variant)
{
	const BenchDatabases::Database* database = DatabaseFor(state);
	if (database == nullptr)
		return;
	std::vector<double> peaks;
	std::vector<double> bases;
	for (auto _ : state) {
		Figures figures;
		double process = 0;
		if (!RunChild(*database, std::string("variant:") + variant, &figures, &process)) {
			state.SkipWithError("a run failed");
			return;
		}
		state.SetIterationTime(figures["alerts"]);
		peaks.push_back(figures["peak_kb"]);
		bases.push_back(figures["base_kb"]);
		state.counters["rows"] = figures["rows"];
	}
	SetMemoryCounters(state, *database, peaks, bases);
}

// Each size with its own number of runs: a million alerts take seconds.
// "Last" is the size, but for the demo's 50,000 alerts, which are also
// refreshed as the demo starts, with "Last" at 100.
void Register(const char* name, void (*function)(benchmark::State&, const char*),
              const char* variant, bool withDemo)
{
	std::vector<std::pair<int64, int64>> cases;
	for (int64 size : kSizes)
		cases.emplace_back(size, size);
	if (withDemo) {
		cases.emplace_back(50000, 100);
		cases.emplace_back(50000, 50000);
	}
	for (const auto& [alerts, last] : cases) {
		benchmark::RegisterBenchmark(name, function, variant)
		    ->Args({alerts, last})
		    ->ArgNames({"alerts", "last"})
		    ->Iterations(alerts >= 1000000 ? 3 : 5)
		    ->UseManualTime()
		    ->Unit(benchmark::kMillisecond);
	}
}

void RegisterAll()
{
	Register(
	    "Refresh", [](benchmark::State& state, const char*) { Refresh(state); }, nullptr, true);
	Register(
	    "WindowRefresh", [](benchmark::State& state, const char*) { WindowRefresh(state); },
	    nullptr, true);
	for (int64 size : kSizes) {
		for (int64 protocols : {0, 1}) {
			benchmark::RegisterBenchmark("WholeRefresh", WholeRefresh)
			    ->Args({size, size, protocols})
			    ->ArgNames({"alerts", "last", "all_protocols"})
			    ->Iterations(size >= 1000000 ? 3 : 5)
			    ->UseManualTime()
			    ->Unit(benchmark::kMillisecond);
		}
	}
	const char* const variants[][2] = {{"AlertRows/whole", "whole"},
	                                   {"AlertRows/single_row", "single"},
	                                   {"AlertRows/cursor", "cursor"},
	                                   {"AlertRows/cursor_pipelined", "pipeline"},
	                                   {"AlertRows/second_thread", "thread"}};
	for (const auto& [name, variant] : variants)
		Register(name, AlertRows, variant, false);
	for (int64 alerts : kSizes) {
		for (int64 all : {0, 1}) {
			benchmark::RegisterBenchmark("RowsRefresh", RowsRefresh)
			    ->Args({alerts, all})
			    ->ArgNames({"alerts", "all_protocols"})
			    ->Iterations(3)
			    ->UseManualTime()
			    ->Unit(benchmark::kMillisecond);
		}
	}
	for (int64 size : kSizes) {
		benchmark::RegisterBenchmark("InputDuringRefresh", InputDuringRefresh)
		    ->Args({size, size})
		    ->ArgNames({"alerts", "last"})
		    ->Iterations(1)
		    ->UseManualTime()
		    ->Unit(benchmark::kMillisecond);
	}
	for (int64 nameBytes : {0, 400001, 10485760}) {
		benchmark::RegisterBenchmark("LongNameRefresh", LongNameRefresh)
		    ->Args({10000, 100, nameBytes})
		    ->ArgNames({"alerts", "last", "name_bytes"})
		    ->Iterations(3)
		    ->UseManualTime()
		    ->Unit(benchmark::kMillisecond);
	}
}

}  // namespace

int main(int argc, char** argv)
{
	if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
		return RunBenchChild(argv[2], argv[3]);
	RegisterAll();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
