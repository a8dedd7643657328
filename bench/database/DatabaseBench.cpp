// How long the database harness takes: a server from nothing to ready
// (initdb with its password, the roles), a hot standby of it copied and
// ready, a kept cluster's restart, the
// demo's start on a kept cluster, generating alerts with their header rows,
// and growing a database by a day's alerts or by one second's.
//
//   DatabaseBench --benchmark_filter=Generate/1000000

#include <signal.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "PgConnection.h"
#include "PgData.h"
#include "PgProcess.h"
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

// pg_basebackup of a running primary (its catalog and one empty Snort
// database) and the standby's start until it answers.
void StandbyStartToReady(benchmark::State& state)
{
	PgServer primary(PgServer::Options{"", "", true});
	if (primary.Start() != B_OK || primary.CreateDatabase("snort") != B_OK ||
	    primary.LoadSchema("snort") != B_OK) {
		state.SkipWithError(primary.ErrorText().c_str());
		return;
	}
	for (auto _ : state) {
		PgServer standby(PgServer::Options{"", "", false, &primary});
		if (standby.Start() != B_OK) {
			state.SkipWithError(standby.ErrorText().c_str());
			return;
		}
		state.PauseTiming();
		static_cast<void>(standby.Stop());
		state.ResumeTiming();
	}
}
BENCHMARK(StandbyStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A directory for a kept cluster, removed afterwards.
class KeptDirectory
{
public:
	explicit KeptDirectory(const char* name) : fPath(std::filesystem::temp_directory_path() / name)
	{
		std::filesystem::remove_all(fPath);
		std::filesystem::create_directories(fPath);
		std::filesystem::permissions(
		    fPath, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
		               std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
		               std::filesystem::perms::others_exec);
	}
	~KeptDirectory() { std::filesystem::remove_all(fPath); }
	std::string Data() const { return fPath + "/pgdata"; }
	std::string File(const char* name) const { return fPath + "/" + name; }

private:
	std::string fPath;
};

// Starting a cluster that already exists, as the demo does after its first run.
void KeptServerStartToReady(benchmark::State& state)
{
	KeptDirectory directory("vantarel-bench-kept");
	PgServer::Options options{directory.Data(), ""};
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
}
BENCHMARK(KeptServerStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

bool Says(const std::string& path, const char* text)
{
	std::ifstream file(path);
	std::ostringstream contents;
	contents << file.rdbuf();
	return contents.str().find(text) != std::string::npos;
}

// vantarel-pg-run on a kept cluster with the default 50,000 alerts, from
// its start until the command runs: the server's start, the catch-up on the
// seconds since the last run, the roles' passwords. The stop is not timed.
void DemoStartOnKeptCluster(benchmark::State& state)
{
	KeptDirectory directory("vantarel-bench-demo");
	std::string log = directory.File("run.log");
	auto run = [&](std::vector<std::string> options) {
		std::vector<std::string> arguments = {PG_RUN, "--data-dir", directory.Data()};
		arguments.insert(arguments.end(), options.begin(), options.end());
		arguments.insert(arguments.end(), {"--", "sleep", "30"});
		auto process = std::make_unique<PgProcess>(arguments);
		process->SetOutputFile(log);
		return process;
	};
	auto ready = [&](PgProcess& process) {
		std::filesystem::remove(log);
		if (process.Start() != B_OK)
			return false;
		while (!Says(log, "is on 127.0.0.1")) {
			int code = 0;
			if (process.Wait(std::chrono::milliseconds(1), &code) == B_OK)
				return false;
		}
		return true;
	};
	auto stop = [](PgProcess& process) {
		int code = 0;
		static_cast<void>(process.Stop(SIGTERM, std::chrono::seconds(30), &code));
	};
	{
		auto first = run({"--alerts", "50000"});
		if (!ready(*first)) {
			state.SkipWithError("the first run failed");
			return;
		}
		stop(*first);
	}
	for (auto _ : state) {
		auto again = run({});
		if (!ready(*again)) {
			state.SkipWithError("a run failed");
			break;
		}
		state.PauseTiming();
		stop(*again);
		state.ResumeTiming();
	}
}
BENCHMARK(DemoStartOnKeptCluster)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Starts server with database "alerts" holding the demo's 50,000 alerts.
bool StartWithDemoAlerts(PgServer& server, benchmark::State& state)
{
	if (server.Start() != B_OK || server.CreateDatabase("alerts") != B_OK ||
	    server.LoadSchema("alerts") != B_OK ||
	    server.Generate("alerts", 1, 50000, "7 days") != B_OK) {
		state.SkipWithError(server.ErrorText().c_str());
		return false;
	}
	return true;
}

// Growing a database of 50,000 alerts by a day's worth of new ones, as a
// start after a day off does, over a fresh connection.
void CatchUpOnADay(benchmark::State& state)
{
	PgServer server;
	if (!StartWithDemoAlerts(server, state))
		return;
	int64 added = 0;
	int round = 0;
	for (auto _ : state) {
		state.PauseTiming();
		std::string name = "grown_" + std::to_string(++round);
		PgConnection connection;
		if (server.CreateDatabase(name, "alerts") != B_OK ||
		    connection.Open(server.ConnectionString(name)) != B_OK) {
			state.SkipWithError(server.ErrorText().c_str());
			break;
		}
		std::string until;
		if (connection.QueryValue("SELECT (max(timestamp) + INTERVAL '24 hours')::TEXT FROM event",
		                          &until) != B_OK) {
			state.SkipWithError(connection.ErrorText().c_str());
			break;
		}
		state.ResumeTiming();
		int64 count = 0;
		if (PgData::Grow(connection, 1, until, "24 hours", &count) != B_OK) {
			state.SkipWithError(connection.ErrorText().c_str());
			break;
		}
		added += count;
		state.PauseTiming();
		connection.Close();
		static_cast<void>(server.DropDatabase(name));
		state.ResumeTiming();
	}
	state.counters["alerts"] =
	    benchmark::Counter(static_cast<double>(added), benchmark::Counter::kAvgIterations);
}
BENCHMARK(CatchUpOnADay)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// One tick of the running demo: the alerts of the next second, on the
// connection that has grown the database before.
void GrowBySecond(benchmark::State& state)
{
	PgServer server;
	PgConnection connection;
	if (!StartWithDemoAlerts(server, state))
		return;
	if (connection.Open(server.ConnectionString("alerts")) != B_OK) {
		state.SkipWithError(connection.ErrorText().c_str());
		return;
	}
	std::string newest;
	if (connection.QueryValue("SELECT max(timestamp)::TEXT FROM event", &newest) != B_OK ||
	    PgData::Grow(connection, 1, newest) != B_OK) {
		state.SkipWithError(connection.ErrorText().c_str());
		return;
	}
	int64 second = 0;
	int64 added = 0;
	for (auto _ : state) {
		state.PauseTiming();
		std::string until;
		bool ok = connection.QueryValue("SELECT ($1::TIMESTAMPTZ + $2 * INTERVAL '1 second')::TEXT",
		                                &until, {newest, std::to_string(++second)}) == B_OK;
		state.ResumeTiming();
		int64 count = 0;
		if (!ok || PgData::Grow(connection, 1, until, "24 hours", &count) != B_OK) {
			state.SkipWithError(connection.ErrorText().c_str());
			break;
		}
		added += count;
	}
	state.counters["alerts"] =
	    benchmark::Counter(static_cast<double>(added), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GrowBySecond)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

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
