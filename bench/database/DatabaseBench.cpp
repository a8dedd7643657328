// How long the database harness takes: a server from nothing to ready, a
// kept cluster's restart, and generating alerts with their header rows.
//
//   DatabaseBench --benchmark_filter=Generate/1000000

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "PgConnection.h"
#include "PgData.h"
#include "PgServer.h"

namespace {

// initdb, start and the first successful connection.
void ScratchServerStartToReady(benchmark::State& state)
{
	for (auto _ : state) {
		PgServer server;
		if (server.Start() != B_OK) {
			state.SkipWithError(server.ErrorText().c_str());
			return;
		}
		state.PauseTiming();
		static_cast<void>(server.Stop());
		state.ResumeTiming();
	}
}
BENCHMARK(ScratchServerStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Starting a cluster that already exists, as the demo does after its first run.
void KeptServerStartToReady(benchmark::State& state)
{
	std::string directory = std::filesystem::temp_directory_path() / "vantarel-bench-kept";
	std::filesystem::remove_all(directory);
	std::filesystem::create_directories(directory);
	std::filesystem::permissions(directory, std::filesystem::perms::all);
	PgServer::Options options{directory + "/pgdata", ""};
	{
		PgServer first(options);
		if (first.Start() != B_OK || first.Stop() != B_OK) {
			state.SkipWithError(first.ErrorText().c_str());
			return;
		}
	}
	for (auto _ : state) {
		PgServer server(options);
		if (server.Start() != B_OK) {
			state.SkipWithError(server.ErrorText().c_str());
			break;
		}
		state.PauseTiming();
		static_cast<void>(server.Stop());
		state.ResumeTiming();
	}
	std::filesystem::remove_all(directory);
}
BENCHMARK(KeptServerStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// state.range(0) alerts over seven days into a fresh database with the
// Snort tables.
void Generate(benchmark::State& state)
{
	PgServer server;
	if (server.Start() != B_OK || server.CreateDatabase("tables") != B_OK ||
	    server.LoadSchema("tables") != B_OK) {
		state.SkipWithError(server.ErrorText().c_str());
		return;
	}
	int round = 0;
	for (auto _ : state) {
		state.PauseTiming();
		std::string name = "alerts_" + std::to_string(++round);
		PgConnection connection;
		if (server.CreateDatabase(name, "tables") != B_OK ||
		    connection.Open(server.ConnectionString(name)) != B_OK) {
			state.SkipWithError(server.ErrorText().c_str());
			break;
		}
		state.ResumeTiming();
		if (PgData::Generate(connection, 1, state.range(0), "7 days") != B_OK) {
			state.SkipWithError(connection.ErrorText().c_str());
			break;
		}
		state.PauseTiming();
		connection.Close();
		static_cast<void>(server.DropDatabase(name));
		state.ResumeTiming();
	}
	state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Generate)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
