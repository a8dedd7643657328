// The dashboard's refresh at 10,000,000 alerts with "Last" at 100, on
// Snort's plain tables and with event partitioned by month: each of the
// five texts on its own and the whole refresh as the main window runs it,
// connected as the reader like the program. The databases are made once
// and kept (see ScaleCluster); the first run takes minutes.
//
//   refresh_at_scale_bench                      the timings
//   refresh_at_scale_bench --explain            EXPLAIN (ANALYZE, BUFFERS) of each text
//   refresh_at_scale_bench --benchmark_filter=Refresh
//
// "without_timestamp_index" runs a text with event's index on timestamp
// dropped inside a transaction that is rolled back, to show what the index
// does for it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "AlertDatabase.h"
#include "AlertSql.h"
#include "HourlyDisplay.h"
#include "PgConnection.h"
#include "PgServer.h"
#include "QueryKind.h"
#include "RowSink.h"
#include "ScaleCluster.h"
#include "StatusSink.h"
#include "TraceWriter.h"

namespace {

const uint64 kLast = 100;
const char* const kLastText = "100";
const AlertProtocols kTcp = {true, false, false, false};
const AlertProtocols kAll = {true, true, true, true};

// Takes what the alert data code reports and keeps only whether the
// refresh ended well.
class Quiet : public StatusSink, public TraceWriter, public HourlyDisplay, public RowSink
{
public:
	void SetStatus(const char* text) override { status = text; }
	void FormatStatusText(int32, const char*) override {}
	void StatusProperties(int32, int32, int32) override {}
	void SetBoxLabel(const char*) override {}
	void AddRow(std::span<const std::string_view>) override { rows++; }
	void Withdraw() override { rows = 0; }

	std::string status;
	int64 rows = 0;

protected:
	void Write(Stream, std::string_view) override {}
};

struct Text
{
	const char* name;
	int32 kind;
	AlertProtocols protocols;
};

const Text kTexts[] = {
    {"sources", sqlTopSources, kTcp}, {"detections", sqlTopDetections, kTcp},
    {"dates", sqlTopDates, kTcp},     {"hourly", sqlHourly, kTcp},
    {"alerts_tcp", sqlAlerts, kTcp},  {"alerts_all", sqlAlerts, kAll},
};

std::string Compose(const Text& text)
{
	Quiet quiet;
	return *AlertSql::Compose(text.kind, kLast, text.protocols, quiet, quiet);
}

// The reader's variables for database, as the program finds them.
void UseReader(PgServer& server, const char* database)
{
	for (const auto& [name, value] : server.ReaderEnvironment(database))
		setenv(name.c_str(), value.c_str(), 1);
	unsetenv("PGCONNECT_TIMEOUT");
}

bool Connect(benchmark::State& state, const char* database, AlertDatabase& data, Quiet& quiet)
{
	PgServer* server = ScaleCluster::Server();
	if (server == nullptr) {
		state.SkipWithError(ScaleCluster::Error().c_str());
		return false;
	}
	UseReader(*server, database);
	data.Connect(PgServer::kHost, database);
	if (quiet.status != AlertDatabase::kConnected) {
		state.SkipWithError(quiet.status.c_str());
		return false;
	}
	return true;
}

void RunText(benchmark::State& state, const char* database, const Text& text)
{
	Quiet quiet;
	AlertDatabase data(quiet, quiet);
	if (!Connect(state, database, data, quiet))
		return;
	std::string sql = Compose(text);
	int64 rows = 0;
	for (auto _ : state) {
		AlertResult result = data.Run(sql.c_str());
		if (!result.IsSet()) {
			state.SkipWithError(quiet.status.c_str());
			return;
		}
		rows = result.RowCount();
	}
	state.counters["rows"] = static_cast<double>(rows);
}

// The same text over an owner's connection, inside a transaction that has
// dropped event's index on timestamp and is rolled back afterwards.
void RunTextWithoutTimestampIndex(benchmark::State& state, const char* database, const Text& text)
{
	PgServer* server = ScaleCluster::Server();
	if (server == nullptr) {
		state.SkipWithError(ScaleCluster::Error().c_str());
		return;
	}
	PgConnection connection;
	if (connection.Open(server->ConnectionString(database)) != B_OK ||
	    connection.Execute("BEGIN; DROP INDEX timestamp_idx") != B_OK) {
		state.SkipWithError(connection.ErrorText().c_str());
		return;
	}
	std::string sql = Compose(text);
	std::vector<PgConnection::Row> rows;
	for (auto _ : state) {
		if (connection.Query(sql, &rows) != B_OK) {
			state.SkipWithError(connection.ErrorText().c_str());
			return;
		}
	}
	static_cast<void>(connection.Execute("ROLLBACK"));
	state.counters["rows"] = static_cast<double>(rows.size());
}

void Refresh(benchmark::State& state, const char* database, AlertProtocols protocols)
{
	Quiet quiet;
	AlertDatabase data(quiet, quiet);
	if (!Connect(state, database, data, quiet))
		return;
	for (auto _ : state) {
		quiet.rows = 0;
		if (!data.BeginRefresh())
			break;
		data.FetchSummary(sqlTopSources, kLastText, quiet);
		data.FetchSummary(sqlTopDetections, kLastText, quiet);
		data.FetchSummary(sqlTopDates, kLastText, quiet);
		data.FetchHourly(kLastText, quiet);
		data.FetchAlerts(kLastText, protocols, quiet);
		data.EndRefresh();
		if (quiet.status != "Ready.") {
			state.SkipWithError(quiet.status.c_str());
			return;
		}
	}
}

// The union of all four protocols takes tens of seconds: once is enough.
int IterationsFor(const AlertProtocols& protocols)
{
	return protocols.udp ? 1 : 3;
}

void RegisterBenchmarks()
{
	for (const char* database : {ScaleCluster::kPlain, ScaleCluster::kPartitioned}) {
		std::string prefix = std::string("/") + database + "/";
		for (const Text& text : kTexts) {
			benchmark::RegisterBenchmark(("Text" + prefix + text.name).c_str(), RunText, database,
			                             text)
			    ->Unit(benchmark::kMillisecond)
			    ->Iterations(IterationsFor(text.protocols))
			    ->UseRealTime();
		}
		for (const Text& text : {kTexts[4], kTexts[5]}) {
			std::string name = "Text" + prefix + text.name + "/without_timestamp_index";
			benchmark::RegisterBenchmark(name.c_str(), RunTextWithoutTimestampIndex, database, text)
			    ->Unit(benchmark::kMillisecond)
			    ->Iterations(IterationsFor(text.protocols))
			    ->UseRealTime();
		}
		for (auto [label, protocols] : {std::pair{"tcp", kTcp}, std::pair{"all", kAll}}) {
			benchmark::RegisterBenchmark(("Refresh" + prefix + label).c_str(), Refresh, database,
			                             protocols)
			    ->Unit(benchmark::kMillisecond)
			    ->Iterations(IterationsFor(protocols))
			    ->UseRealTime();
		}
	}
}

// Prints the plan of each text on both databases, as the server ran it.
int Explain()
{
	PgServer* server = ScaleCluster::Server();
	if (server == nullptr) {
		std::fprintf(stderr, "%s\n", ScaleCluster::Error().c_str());
		return 1;
	}
	for (const char* database : {ScaleCluster::kPlain, ScaleCluster::kPartitioned}) {
		PgConnection connection;
		if (connection.Open(server->ConnectionString(database, PgServer::kReaderUser)) != B_OK) {
			std::fprintf(stderr, "%s\n", connection.ErrorText().c_str());
			return 1;
		}
		for (const Text& text : kTexts) {
			std::vector<PgConnection::Row> rows;
			if (connection.Query("EXPLAIN (ANALYZE, BUFFERS) " + Compose(text), &rows) != B_OK) {
				std::fprintf(stderr, "%s\n", connection.ErrorText().c_str());
				return 1;
			}
			std::printf("== %s: %s\n", database, text.name);
			for (const PgConnection::Row& row : rows)
				std::printf("%s\n", row[0].c_str());
			std::printf("\n");
		}
	}
	return 0;
}

}  // namespace

int main(int argc, char** argv)
{
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "--explain") == 0)
			return Explain();
	}
	RegisterBenchmarks();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
