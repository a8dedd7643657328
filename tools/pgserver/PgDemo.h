#ifndef _PG_DEMO_H
#define _PG_DEMO_H

// Runs one command against a PostgreSQL of our own: starts the server (a
// kept cluster in a data directory, or a scratch one), makes sure database
// "snort" holds alerts, runs the command with PGHOST, PGPORT, PGUSER and
// PGDATABASE pointing at it, and stops the server when the command ends,
// also on Ctrl+C or SIGTERM. Only one run may use a data directory at a
// time; a second one says so and leaves the first alone.
//
// Owner: main(). Thread: the main thread only; it installs signal handlers.

#include <string>
#include <vector>

#include <SupportDefs.h>

class PgConnection;
class PgServer;

class PgDemo
{
public:
	static constexpr const char* kDatabase = "snort";
	static constexpr int64 kDefaultAlerts = 50000;
	static constexpr int64 kSeed = 1;

	struct Options
	{
		std::string dataDirectory;  // empty: a scratch cluster
		int64 alerts = -1;          // -1: keep what is there, or the default
		bool reset = false;
		std::string span = "7 days";
		std::vector<std::string> command;
	};

	explicit PgDemo(Options options);
	~PgDemo();
	PgDemo(const PgDemo&) = delete;
	PgDemo& operator=(const PgDemo&) = delete;

	// The exit status for the process: the command's, or non-zero when the
	// server or the data could not be prepared.
	int Run();

private:
	[[nodiscard]] status_t _Lock();
	[[nodiscard]] status_t _PlaceDataDirectory();
	[[nodiscard]] status_t _PrepareDatabase(PgServer& server);
	bool _HasAlerts(PgServer& server, PgConnection& snort);
	[[nodiscard]] status_t _Regenerate(PgServer& server);
	int _RunCommand(const PgServer& server);
	static void _InstallSignalHandlers();

	Options fOptions;
	int fLock = -1;
};

#endif  // _PG_DEMO_H
