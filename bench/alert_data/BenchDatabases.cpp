/*
 * Starts one scratch PostgreSQL server on demand, fills databases on it and keeps a record of each
 * combination asked for. Get looks the four arguments up in a map; on a miss it makes the
 * database, writes the SQL texts to a file and runs two child processes that measure the results'
 * size. A failing step leaves its reason in fError where it sets one, and nothing is stored in the
 * map. All of it goes through one static instance with no locking, so a single thread must make
 * the calls. ServerSeconds, NameSnort and Process need a Database that Get returned.
 */
#include "BenchDatabases.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AlertSql.h"
#include "PgConnection.h"
#include "PgProcess.h"
#include "QueryKind.h"
#include "StatusSink.h"
#include "TraceWriter.h"

namespace {

const int64 kSeed = 11;

// Composes texts without saying so anywhere.
class Quiet : public StatusSink, public TraceWriter
{
public:
	void SetStatus(const char*) override {}

protected:
	void Write(Stream, std::string_view) override {}
};

}  // namespace

BenchDatabases& BenchDatabases::_Instance()
{
	// Built at the first call and destroyed at normal process exit, which is what removes the
	// directory of SQL texts. Leaving through _Exit would skip that.
	static BenchDatabases instance;
	return instance;
}

BenchDatabases::~BenchDatabases()
{
	if (!fDirectory.empty()) {
		// The error_code overload keeps a failed removal from throwing out of a destructor. The
		// server, being a member, goes only after this body has run.
		std::error_code ignored;
		std::filesystem::remove_all(fDirectory, ignored);
	}
}

const std::string& BenchDatabases::Error()
{
	return _Instance().fError;
}

const BenchDatabases::Database* BenchDatabases::Get(int64 alerts, int64 last, int64 nameBytes,
                                                    bool allProtocols)
{
	BenchDatabases& self = _Instance();
	auto found = self.fDatabases.find({alerts, last, nameBytes, allProtocols});
	if (found != self.fDatabases.end())
		return &found->second;
	Database database;
	database.last = std::to_string(last);
	database.allProtocols = allProtocols;
	// The order matters: _Make sets the name and environment, _WriteTexts builds sqlFile from that
	// name, and both measurements run a process on that file with that environment. The first
	// failure skips the rest.
	if (!self._Make(alerts, nameBytes, &database) || !self._WriteTexts(&database) ||
	    !self._MeasureText(&database) || !self._MeasurePsqlText(&database))
		return nullptr;
	// A std::map does not move its entries when others are added, so pointers handed out earlier
	// stay valid.
	return &(self.fDatabases[{alerts, last, nameBytes, allProtocols}] = database);
}

bool BenchDatabases::_Start()
{
	if (fServer != nullptr)
		return true;
	fServer = std::make_unique<PgServer>();
	if (fServer->Start() != B_OK) {
		fError = "the server did not start: " + fServer->ErrorText();
		// With fServer null again, the next call tries to start a server afresh.
		fServer.reset();
		return false;
	}
	// A writable array and not a literal, because mkdtemp puts the chosen name in place of the
	// X's.
	char pattern[] = "/tmp/alert-bench.XXXXXX";
	if (mkdtemp(pattern) == nullptr) {
		fError = "no directory for the SQL texts";
		return false;
	}
	fDirectory = pattern;
	return true;
}

bool BenchDatabases::_Make(int64 alerts, int64 nameBytes, Database* database)
{
	if (!_Start())
		return false;
	// Only what changes the data goes into the name: 1000 alerts give "bench_1000", and a name of
	// 5000000 bytes makes it "bench_1000_name_5000000". Requests that differ only in "Last" or in
	// protocols therefore share one database.
	database->name = "bench_" + std::to_string(alerts);
	if (nameBytes > 0)
		database->name += "_name_" + std::to_string(nameBytes);
	// A name not seen before reads as false here. It becomes true only after ANALYZE has
	// succeeded, which runs last so that the statistics cover the long name too.
	if (!fMade[database->name]) {
		if (fServer->CreateDatabase(database->name) != B_OK ||
		    fServer->LoadSchema(database->name) != B_OK ||
		    fServer->Generate(database->name, kSeed, alerts) != B_OK ||
		    fServer->GrantReading(database->name) != B_OK) {
			fError = fServer->ErrorText();
			return false;
		}
		if (nameBytes > 0 && !_AddLongName(database->name, nameBytes))
			return false;
		// The planner's statistics, as autovacuum keeps them on a sensor's
		// database: without them it plans for tables of a few rows.
		PgConnection owner;
		if (owner.Open(fServer->ConnectionString(database->name)) != B_OK ||
		    owner.Execute("ANALYZE") != B_OK) {
			fError = owner.ErrorText();
			return false;
		}
		fMade[database->name] = true;
	}
	// Set outside the block above, since a new record on a database made earlier needs its
	// variables as well.
	database->environment = fServer->ReaderEnvironment(database->name);
	return true;
}

// The name's index goes first: a btree cannot hold an entry of megabytes.
bool BenchDatabases::_AddLongName(const std::string& name, int64 nameBytes)
{
	PgConnection owner;
	std::string bytes = std::to_string(nameBytes);
	// The inserts depend on their order: the event picks up the signature just added through
	// max(sig_id), and the two header rows find that event through max(cid). rpad counts the
	// prefix in the length, so 15 gives "LONG NAME abcde", and a length under 10 cuts the prefix
	// short.
	if (owner.Open(fServer->ConnectionString(name)) != B_OK ||
	    owner.Execute(
	        "DROP INDEX sig_name_idx;"
	        "INSERT INTO signature (sig_id, sig_name, sig_class_id) SELECT max(sig_id) + 1, "
	        "rpad('LONG NAME ', " +
	        bytes +
	        ", 'abcdefghij '), 1 FROM signature;"
	        "INSERT INTO event (sid, cid, signature, timestamp) SELECT 1, max(cid) + 1, "
	        "(SELECT max(sig_id) FROM signature), now() FROM event WHERE sid = 1;"
	        "INSERT INTO iphdr (sid, cid, ip_src, ip_dst, ip_proto) SELECT 1, max(cid), "
	        "167772161, 167772162, 6 FROM event WHERE sid = 1;"
	        "INSERT INTO tcphdr (sid, cid, tcp_sport, tcp_dport, tcp_flags) SELECT 1, max(cid), "
	        "1234, 80, 2 FROM event WHERE sid = 1") != B_OK) {
		fError = owner.ErrorText();
		return false;
	}
	return true;
}

// The five texts in the refresh's order, each ended by ";" on a line, as
// psql -f reads them.
bool BenchDatabases::_WriteTexts(Database* database)
{
	Quiet quiet;
	const int32 kinds[] = {sqlTopSources, sqlTopDetections, sqlTopDates, sqlHourly, sqlAlerts};
	bool all = database->allProtocols;
	// Each combination has a file of its own, such as "bench_1000_last_100_all.sql", because the
	// name already carries the size and the long name.
	database->sqlFile = fDirectory + "/" + database->name + "_last_" + database->last +
	                    (all ? "_all" : "") + ".sql";
	std::ofstream file(database->sqlFile);
	for (int32 kind : kinds) {
		file << *AlertSql::Compose(kind, std::stoull(database->last), {true, all, all, all}, quiet,
		                           quiet)
		     << ";\n";
	}
	return file.good();
}

double BenchDatabases::ServerSeconds(const Database& database)
{
	BenchDatabases& self = _Instance();
	// Connects by the database's own name, so it must not be called while NameSnort has that name
	// changed.
	PgConnection owner;
	if (owner.Open(self.fServer->ConnectionString(database.name)) != B_OK)
		return -1;
	std::ifstream file(database.sqlFile);
	std::stringstream texts;
	texts << file.rdbuf();
	double milliseconds = 0;
	std::string all = texts.str();
	// Cuts the file at the ";\n" that _WriteTexts puts after each text, as EXPLAIN takes one
	// statement. In "A;\nB;\n" the first cut is at 1, the next text starts at 3, and the search
	// from 6 finds nothing and ends the loop. A text must not hold ";\n" itself.
	for (size_t start = 0, end; (end = all.find(";\n", start)) != std::string::npos;
	     start = end + 2) {
		std::string plan;
		if (owner.QueryValue(
		        "EXPLAIN (ANALYZE, TIMING OFF, FORMAT JSON) " + all.substr(start, end - start),
		        &plan) != B_OK)
			return -1;
		const std::string key = "\"Execution Time\": ";
		size_t at = plan.find(key);
		if (at == std::string::npos)
			return -1;
		// atof stops at the first character that is not part of the number, so the rest of the
		// JSON does no harm. The server reports milliseconds, hence the division below.
		milliseconds += std::atof(plan.c_str() + at + key.size());
	}
	return milliseconds / 1000;
}

bool BenchDatabases::_MeasureText(Database* database)
{
	std::string output = database->sqlFile + ".textsize";
	// Runs this same program again through /proc/self/exe, so that holding the results does not
	// add to the parent's memory.
	std::unique_ptr<PgProcess> child =
	    Process(*database, {"/proc/self/exe", "--child", "textsize", database->sqlFile});
	child->SetOutputFile(output);
	int code = 0;
	if (child->Start() != B_OK || child->Wait(std::chrono::minutes(5), &code) != B_OK ||
	    code != 0) {
		fError = "cannot measure the results' text";
		return false;
	}
	std::ifstream file(output);
	std::string word;
	while (file >> word) {
		// Searching backwards from position 0 can match only at the start, so this tests for a
		// prefix. "text=2048" yields 2048; with no such word textBytes stays 0 and the method
		// returns false.
		if (word.rfind("text=", 0) == 0)
			database->textBytes = std::atoll(word.c_str() + 5);
	}
	return database->textBytes > 0;
}

// The five results as `psql -At` prints them: values, separators and line
// ends.
bool BenchDatabases::_MeasurePsqlText(Database* database)
{
	std::string output = database->sqlFile + ".psql";
	// -X keeps a user's psqlrc from changing what is printed and so the size.
	std::unique_ptr<PgProcess> psql =
	    Process(*database, {"psql", "-X", "-At", "-f", database->sqlFile});
	psql->SetOutputFile(output);
	int code = 0;
	std::error_code error;
	if (psql->Start() != B_OK || psql->Wait(std::chrono::minutes(5), &code) != B_OK || code != 0) {
		fError = "psql did not print the results";
		return false;
	}
	// On an error file_size returns the largest unsigned value, which the cast turns into -1, and
	// the test at the end rejects it. The output can be as large as the results, so it is deleted
	// at once.
	database->psqlBytes = (long long)std::filesystem::file_size(output, error);
	std::filesystem::remove(output, error);
	return database->psqlBytes > 0;
}

bool BenchDatabases::NameSnort(const Database& database, bool snort)
{
	BenchDatabases& self = _Instance();
	PgConnection owner;
	std::string from = snort ? database.name : "snort";
	std::string to = snort ? "snort" : database.name;
	// Connects to "postgres" because a session cannot rename the database it is in. Only one
	// database can be "snort" at a time, so each must get its own name back before the next takes
	// it. The Database record keeps its own name throughout.
	if (owner.Open(self.fServer->ConnectionString("postgres")) != B_OK ||
	    owner.Execute("ALTER DATABASE " + from + " RENAME TO " + to) != B_OK) {
		self.fError = owner.ErrorText();
		return false;
	}
	return true;
}

std::unique_ptr<PgProcess> BenchDatabases::Process(const Database& database,
                                                   std::vector<std::string> arguments)
{
	auto process = std::make_unique<PgProcess>(std::move(arguments));
	for (const auto& [name, value] : database.environment)
		process->SetEnvironment(name, value);
	// Comes after the loop, so that neither an inherited timeout nor one from the environment
	// reaches the child.
	process->UnsetEnvironment("PGCONNECT_TIMEOUT");
	return process;
}
