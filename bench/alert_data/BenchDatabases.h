#ifndef BENCH_DATABASES_H
#define BENCH_DATABASES_H

// The alert data benchmark's server and databases: a scratch server of its
// own, one database of generated alerts for each size (made on first use),
// and for each "Last" count on it the five SQL texts of a refresh with TCP
// ticked (or all four protocols), written to a file that psql runs too, and
// the text size of their results: the values' bytes, and what `psql -At`
// prints of them. A database may also get one newest TCP alert of a rule whose
// name is nameBytes long (ASCII), to weigh what a huge name costs.
//
// Owner: the benchmark process (a static instance). Thread: the
// benchmark's main thread.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <SupportDefs.h>

#include "PgServer.h"

class PgProcess;

class BenchDatabases
{
public:
	struct Database
	{
		std::string name;
		std::string last;
		std::string sqlFile;
		long long textBytes = 0;
		long long psqlBytes = 0;
		bool allProtocols = false;
		PgServer::Environment environment;
	};

	// Null, with the reason in Error(), when it cannot be made.
	static const Database* Get(int64 alerts, int64 last, int64 nameBytes = 0,
	                           bool allProtocols = false);
	static const std::string& Error();

	// Gives the database the name the main window asks for ("snort"), or
	// takes it back; no one may be connected to it.
	[[nodiscard]] static bool NameSnort(const Database& database, bool snort);

	// The sum of the five texts' execution times as the server reports
	// them (EXPLAIN (ANALYZE, TIMING OFF)), in seconds; negative on failure.
	static double ServerSeconds(const Database& database);

	// A process with the database's reader variables set.
	static std::unique_ptr<PgProcess> Process(const Database& database,
	                                          std::vector<std::string> arguments);

private:
	~BenchDatabases();

	static BenchDatabases& _Instance();
	bool _Start();
	bool _Make(int64 alerts, int64 nameBytes, Database* database);
	bool _AddLongName(const std::string& name, int64 nameBytes);
	bool _WriteTexts(Database* database);
	bool _MeasureText(Database* database);
	bool _MeasurePsqlText(Database* database);

	std::unique_ptr<PgServer> fServer;
	std::string fDirectory;
	std::map<std::string, bool> fMade;
	std::map<std::tuple<int64, int64, int64, bool>, Database> fDatabases;
	std::string fError;
};

#endif  // BENCH_DATABASES_H
