#ifndef _PG_DEMO_H
#define _PG_DEMO_H

// Runs one command against a PostgreSQL of our own: starts the server (a
// kept cluster in a data directory, or a scratch one), makes sure database
// "snort" holds alerts and catches up on the time since the last run, runs
// the command as the read-only role with PGHOST, PGPORT, PGUSER, PGPASSFILE
// and PGDATABASE pointing at it, adds new alerts every second while it runs,
// and stops the server when the command ends, also on Ctrl+C or SIGTERM
// (within a second, whatever step is under way). The command ends if this
// process is killed. Only one run may use a data directory at a time; a
// second one says so and leaves the first alone.
//
// A failure is told in a line or two: what failed and why (the server's
// message, or the line of the server log that names the cause), and where
// the server log is. A generation that did not finish is begun again at the
// next start, with the size that was asked for, unless another is asked for.
//
// Owner: main(). Thread: the main thread only; it installs signal handlers.

#include <sys/types.h>

#include <string>
#include <vector>

#include <SupportDefs.h>

class PgDemoDatabase;
class PgDemoDirectory;
class PgServer;

class PgDemo
{
public:
	static constexpr int64 kDefaultAlerts = 50000;

	struct Options
	{
		std::string dataDirectory;  // empty: a scratch cluster
		int64 alerts = -1;          // -1: keep what is there, or the default
		bool reset = false;
		std::string span = "7 days";
		std::vector<std::string> command;
	};

	explicit PgDemo(Options options);
	PgDemo(const PgDemo&) = delete;
	PgDemo& operator=(const PgDemo&) = delete;

	// The exit status for the process: the command's, or non-zero when the
	// server or the data could not be prepared.
	int Run();

private:
	// directory: the kept cluster's, or nullptr for a scratch one.
	int _RunOnServer(PgDemoDirectory* directory);
	void _SayStartFailure(const PgServer& server, PgDemoDirectory* directory, off_t logEnd);
	[[nodiscard]] status_t _PrepareDatabase(PgDemoDatabase& database);
	[[nodiscard]] status_t _Generate(PgDemoDatabase& database, int64 alerts);
	[[nodiscard]] status_t _CatchUp(PgDemoDatabase& database);
	void _SayLog() const;
	int _RunCommand(const PgServer& server, PgDemoDatabase& database);
	static void _InstallSignalHandlers();

	Options fOptions;
	// The server log's path, where it outlives the run.
	std::string fLogPath;
};

#endif  // _PG_DEMO_H
