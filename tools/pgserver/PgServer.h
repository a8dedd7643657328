#ifndef _PG_SERVER_H
#define _PG_SERVER_H

// A real PostgreSQL for the tests and the demo, started by our own code: a
// cluster made with initdb, listening on 127.0.0.1 only, on a free port found
// at start, with trust authentication for that address and nothing else.
//
// A scratch server (no data directory given) lives in a fresh directory with
// fsync off and is removed when it stops; a kept server uses the directory
// it is given, durably, and leaves it in place. A guard process stops the
// server (and removes a scratch directory) even when the owner crashes or is
// killed, and each start removes what stale harnesses left behind.
//
// Owner: the caller; the destructor stops the server. Thread: use from one
// thread, the one that outlives the server (normally the main thread): the
// server is told to shut down if that thread ends.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

#include "PgAccount.h"

class PgConnection;
class PgGuard;
class PgProcess;
class PgScratch;

class PgServer
{
public:
	struct Options
	{
		// Empty: a scratch cluster. Otherwise a kept cluster in this
		// directory, made on first use.
		std::string dataDirectory;
		// Where scratch directories go; empty: PgScratch::DefaultBase().
		std::string scratchBase;
	};

	static constexpr const char* kHost = "127.0.0.1";
	static constexpr const char* kSuperUser = "vantarel";

	PgServer();
	explicit PgServer(Options options);
	~PgServer();
	PgServer(const PgServer&) = delete;
	PgServer& operator=(const PgServer&) = delete;

	[[nodiscard]] status_t Start();
	[[nodiscard]] status_t Stop();
	bool IsRunning() const;

	uint16 Port() const { return fPort; }
	const char* Host() const { return kHost; }
	const char* User() const { return kSuperUser; }
	// A libpq connection string for database on this server.
	std::string ConnectionString(const std::string& database) const;
	const std::string& DataDirectory() const { return fDataDirectory; }
	pid_t ServerProcess() const;
	// Why the last call failed; for Start(), with the server log's tail.
	const std::string& ErrorText() const { return fError; }

	// Database helpers, each over a connection of its own.
	[[nodiscard]] status_t CreateDatabase(const std::string& name,
	                                      const std::string& templateName = "template0");
	[[nodiscard]] status_t DropDatabase(const std::string& name);
	[[nodiscard]] status_t RunSqlFile(const std::string& database, const std::string& path);
	// Loads the Snort tables into database.
	[[nodiscard]] status_t LoadSchema(const std::string& database);
	// Fills database (with its tables loaded) with generated alerts.
	[[nodiscard]] status_t Generate(const std::string& database, int64 seed, int64 alerts,
	                                const std::string& span = "7 days");

private:
	bool _IsScratch() const { return fOptions.dataDirectory.empty(); }
	[[nodiscard]] status_t _Start();
	[[nodiscard]] status_t _Prepare();
	[[nodiscard]] status_t _PrepareScratch();
	[[nodiscard]] status_t _PrepareKept();
	[[nodiscard]] status_t _InitCluster();
	[[nodiscard]] status_t _WriteAccessRules();
	[[nodiscard]] status_t _Launch();
	[[nodiscard]] status_t _WaitUntilReady(bool* portTaken);
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);
	std::string _LogTail() const;
	[[nodiscard]] status_t _RunComposed(const std::string& composer,
	                                    const std::vector<std::string>& names);
	// Runs work over a connection of its own to database; a failure's text
	// goes to ErrorText().
	[[nodiscard]] status_t _OnDatabase(const std::string& database,
	                                   const std::function<status_t(PgConnection&)>& work);

	Options fOptions;
	PgAccount fAccount;
	std::unique_ptr<PgScratch> fScratch;
	std::unique_ptr<PgGuard> fGuard;
	std::unique_ptr<PgProcess> fServer;
	std::string fBinDirectory;
	std::string fDataDirectory;
	std::string fLogFile;
	uint16 fPort = 0;
	std::string fError;
};

#endif  // _PG_SERVER_H
