/*
 * Keeps a PostgreSQL cluster with two large alert databases between benchmark runs and makes only
 * what is not finished yet. The first call of Server() starts the server, then checks and, if need
 * be, makes the plain database and after it the partitioned one, which is copied from the plain
 * one. A finished database carries a comment with its size and span, and that mark decides whether
 * it is reused. The first failure is kept in the single static instance, and later calls return
 * nullptr without trying again.
 */
#include "ScaleCluster.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "PgConnection.h"
#include "PgData.h"

namespace {

// The seed is not part of CompleteMark(), so changing it alone leaves finished databases as they
// are.
const int64 kSeed = 1;

ScaleCluster& Instance()
{
	static ScaleCluster instance;
	return instance;
}

// What a finished database says about itself, so that one cut short by a
// crash or Ctrl+C is made again.
std::string CompleteMark()
{
	// Gives "vantarel bench: 10000000 alerts over 1 year"; changing either constant makes existing
	// databases count as unfinished.
	return "vantarel bench: " + std::to_string(ScaleCluster::kAlerts) + " alerts over " +
	       ScaleCluster::kSpan;
}

void Say(const std::string& what)
{
	std::fprintf(stderr, "scale cluster: %s\n", what.c_str());
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::string ScaleCluster::Directory()
{
	const char* directory = getenv("VANTAREL_BENCH_DIR");
	// Only an absolute path is taken; an unset, empty or relative one falls back to a directory
	// per user.
	if (directory != nullptr && directory[0] == '/')
		return directory;
	return "/var/tmp/vantarel-bench-" + std::to_string(geteuid());
}

PgServer* ScaleCluster::Server()
{
	ScaleCluster& self = Instance();
	if (!self.fReady && self.fError.empty())
		self.fReady = self._Start() && self._Ensure(kPlain) && self._Ensure(kPartitioned);
	return self.fReady ? self.fServer.get() : nullptr;
}

const std::string& ScaleCluster::Error()
{
	return Instance().fError;
}

bool ScaleCluster::_Start()
{
	fServer = std::make_unique<PgServer>(PgServer::Options{Directory() + "/refresh/pgdata", ""});
	if (fServer->Start() != B_OK)
		return _Fail("the server did not start: " + fServer->ErrorText());
	return true;
}

bool ScaleCluster::_Ensure(const char* name)
{
	bool complete = false;
	if (!_IsComplete(name, &complete))
		return false;
	return complete || _Make(name);
}

bool ScaleCluster::_IsComplete(const char* name, bool* complete)
{
	PgConnection connection;
	std::string count;
	// A database without a comment has a null description, which equals nothing, so it counts 0
	// just like a missing one.
	if (connection.Open(fServer->ConnectionString("postgres")) != B_OK ||
	    connection.QueryValue("SELECT count(*) FROM pg_database WHERE datname = $1 AND "
	                          "shobj_description(oid, 'pg_database') = $2",
	                          &count, {name, CompleteMark()}) != B_OK)
		return _Fail(connection.ErrorText());
	*complete = count == "1";
	return true;
}

bool ScaleCluster::_Make(const char* name)
{
	Say(std::string("making database \"") + name + "\" in " + Directory() + " (minutes)");
	auto start = std::chrono::steady_clock::now();
	// What an interrupted run left must go first, since CREATE DATABASE fails on a name in use.
	if (fServer->DropDatabase(name) != B_OK)
		return _Fail(fServer->ErrorText());
	// The std::string makes this compare the characters, not the pointers.
	bool made = name == std::string(kPlain) ? _MakePlain(name) : _MakePartitioned(name);
	if (!made || !_Finish(name))
		return false;
	Say(std::string("made \"") + name + "\" in " + std::to_string(SecondsSince(start)) + " s");
	return true;
}

bool ScaleCluster::_MakePlain(const char* name)
{
	if (fServer->CreateDatabase(name) != B_OK || fServer->LoadSchema(name) != B_OK ||
	    fServer->Generate(name, kSeed, kAlerts, kSpan) != B_OK)
		return _Fail(fServer->ErrorText());
	return true;
}

// A copy of the plain database with event partitioned.
bool ScaleCluster::_MakePartitioned(const char* name)
{
	if (fServer->CreateDatabase(name, kPlain) != B_OK ||
	    fServer->RunSqlFile(name, PgData::File(PgData::kPartitionEventFile)) != B_OK)
		return _Fail(fServer->ErrorText());
	return true;
}

// The reader's rights, the planner's statistics and the visibility map (as
// autovacuum keeps them on a sensor's database), and the mark.
bool ScaleCluster::_Finish(const char* name)
{
	if (fServer->GrantReading(name) != B_OK)
		return _Fail(fServer->ErrorText());
	PgConnection connection;
	// The mark comes last, so a failure in any earlier step leaves the database unmarked. COMMENT
	// takes no query parameters, so format() on the server quotes the name and the text into the
	// statement.
	if (connection.Open(fServer->ConnectionString(name)) != B_OK ||
	    connection.Execute("VACUUM (ANALYZE)") != B_OK ||
	    connection.ExecuteComposed("SELECT format('COMMENT ON DATABASE %I IS %L', $1::TEXT, "
	                               "$2::TEXT)",
	                               {name, CompleteMark()}) != B_OK)
		return _Fail(connection.ErrorText());
	return true;
}

bool ScaleCluster::_Fail(const std::string& what)
{
	fError = what;
	return false;
}
