// The alert query of all four protocols as sent, its parts joined by
// "union all", against the same text joined by "union" as the dashboard used
// to send it, in turns on the same database: the time to the whole result
// in this process (PQexec) and the server's own execution time (EXPLAIN
// (ANALYZE, TIMING OFF)), medians of each.
//
//   alert_data_bench --benchmark_filter=AlertUnion

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "AlertSql.h"
#include "BenchDatabases.h"
#include "QueryKind.h"
#include "StatusSink.h"
#include "TraceWriter.h"

namespace {

typedef std::chrono::steady_clock Clock;

const AlertProtocols kAllProtocols = {true, true, true, true};
const char* const kUnionAll = " union all ";
const char* const kUnion = " union ";

class Quiet : public StatusSink, public TraceWriter
{
public:
	void SetStatus(const char*) override {}

protected:
	void Write(Stream, std::string_view) override {}
};

std::string AlertText(int64 last, const char* join)
{
	Quiet quiet;
	std::string text = *AlertSql::Compose(sqlAlerts, last, kAllProtocols, quiet, quiet);
	for (size_t at = 0; (at = text.find(kUnionAll, at)) != std::string::npos;
	     at += std::char_traits<char>::length(join))
		text.replace(at, std::char_traits<char>::length(kUnionAll), join);
	return text;
}

// The reader's connection to the database, as the dashboard's.
PGconn* Connect(const BenchDatabases::Database& database)
{
	const std::map<std::string, const char*> keywords = {{"PGHOST", "host"},
	                                                     {"PGPORT", "port"},
	                                                     {"PGUSER", "user"},
	                                                     {"PGPASSFILE", "passfile"},
	                                                     {"PGDATABASE", "dbname"}};
	std::vector<const char*> names;
	std::vector<const char*> values;
	for (const auto& [variable, value] : database.environment) {
		names.push_back(keywords.at(variable));
		values.push_back(value.c_str());
	}
	names.push_back(nullptr);
	values.push_back(nullptr);
	return PQconnectdbParams(names.data(), values.data(), 0);
}

// Seconds to the whole result and its rows, or a negative time.
double TimeQuery(PGconn* connection, const std::string& text, double* rows)
{
	Clock::time_point start = Clock::now();
	PGresult* result = PQexec(connection, text.c_str());
	double seconds = std::chrono::duration<double>(Clock::now() - start).count();
	bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
	*rows = ok ? PQntuples(result) : 0;
	PQclear(result);
	return ok ? seconds : -1;
}

// The server's "Execution Time: N ms" line, in seconds, or a negative one.
double ServerSeconds(PGconn* connection, const std::string& text)
{
	std::string explain = "EXPLAIN (ANALYZE, TIMING OFF) " + text;
	PGresult* result = PQexec(connection, explain.c_str());
	double seconds = -1;
	const std::string mark = "Execution Time: ";
	for (int row = 0; PQresultStatus(result) == PGRES_TUPLES_OK && row < PQntuples(result); row++) {
		std::string line = PQgetvalue(result, row, 0);
		if (size_t at = line.find(mark); at != std::string::npos)
			seconds = std::atof(line.c_str() + at + mark.size()) / 1000;
	}
	PQclear(result);
	return seconds;
}

double Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	size_t middle = values.size() / 2;
	return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void AlertUnion(benchmark::State& state)
{
	const BenchDatabases::Database* database = BenchDatabases::Get(state.range(0), state.range(1));
	if (database == nullptr) {
		state.SkipWithError(BenchDatabases::Error().c_str());
		return;
	}
	PGconn* connection = Connect(*database);
	const std::map<std::string, std::string> texts = {
	    {"union_all", AlertText(state.range(1), kUnionAll)},
	    {"union", AlertText(state.range(1), kUnion)}};
	std::map<std::string, std::vector<double>> series;
	for (auto _ : state) {
		for (const auto& [name, text] : texts) {
			double rows = 0;
			double client = TimeQuery(connection, text, &rows);
			double server = ServerSeconds(connection, text);
			if (client < 0 || server < 0) {
				state.SkipWithError(PQerrorMessage(connection));
				PQfinish(connection);
				return;
			}
			series[name + "_s"].push_back(client);
			series[name + "_server_s"].push_back(server);
			series["rows"].push_back(rows);
		}
		state.SetIterationTime(series["union_all_s"].back());
	}
	PQfinish(connection);
	for (const auto& [name, values] : series)
		state.counters[name] = Median(values);
	state.counters["all_vs_union"] = state.counters["union_all_s"] / state.counters["union_s"];
	state.counters["server_all_vs_union"] =
	    state.counters["union_all_server_s"] / state.counters["union_server_s"];
}

void RegisterAlertUnion()
{
	for (int64 alerts : {10000, 100000, 1000000}) {
		for (int64 last : {int64(100), alerts}) {
			benchmark::RegisterBenchmark("AlertUnion", AlertUnion)
			    ->Args({alerts, last})
			    ->ArgNames({"alerts", "last"})
			    ->Iterations(alerts >= 1000000 ? 3 : 5)
			    ->UseManualTime()
			    ->Unit(benchmark::kMillisecond);
		}
	}
}

const bool kRegistered = (RegisterAlertUnion(), true);

}  // namespace
