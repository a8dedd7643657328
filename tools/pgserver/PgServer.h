#ifndef _PG_SERVER_H
#define _PG_SERVER_H

// A real PostgreSQL for the tests and the demo, started by our own code: a
// cluster made with initdb, listening on 127.0.0.1 only, on a free port found
// at start. Only those who hold a password get in (scram-sha-256, nothing
// else in pg_hba.conf), and the passwords are made here: the superuser's at
// initdb, the owner's and the reader's (see PgRoles) at each start.
//
// The passwords live in two password files of mode 0600 in the server's
// private directory (see PgPrivateDirectory): PasswordFile() for every role,
// which this class's own connections use, and ReaderPasswordFile() for the
// reader alone, which is what a child process gets through PGPASSFILE.
//
// A scratch server (no data directory given) lives in a fresh directory with
// fsync off and is removed when it stops; a kept server uses the directory
// it is given, durably, and leaves it in place; the directory above it is
// its private directory. A guard process stops the server (and removes a
// scratch directory) even when the owner crashes or is killed, and each
// start removes what stale harnesses left behind.
//
// Replication: a server started with acceptStandbys lets a replicator role
// (a password of its own, streaming only) copy it; a server started with
// primary set is a hot standby of that one, a scratch cluster copied from it
// by pg_basebackup (see PgBaseBackup) that replays its changes and answers
// read-only queries. The standby's roles are the primary's, replicated with
// everything else, and its password files hold their passwords for both
// servers, so one file reaches either (as a libpq host list needs). It
// follows the primary as it ran when the standby started.
//
// Owner: the caller; the destructor stops the server. Thread: use from one
// thread, the one that outlives the server (normally the main thread): the
// server is told to shut down if that thread ends.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SupportDefs.h>

#include "PgAccount.h"
#include "PgRoles.h"

class PgConnection;
class PgGuard;
class PgPrivateDirectory;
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
		// Hot standbys may copy and stream from this server.
		bool acceptStandbys = false;
		// Not null: start as a hot standby of this server, which must run,
		// accept standbys and outlive this one. Always a scratch cluster.
		const PgServer* primary = nullptr;
	};

	// Variables for libpq, name and value.
	typedef std::vector<std::pair<std::string, std::string>> Environment;

	static constexpr const char* kHost = "127.0.0.1";
	static constexpr const char* kSuperUser = "vantarel";
	static constexpr const char* kOwnerUser = PgRoles::kOwner;
	static constexpr const char* kReaderUser = PgRoles::kReader;
	static constexpr const char* kReplicationUser = PgRoles::kReplicator;
	// Names inside the private directory.
	static constexpr const char* kPasswordFileName = "pgpass";
	static constexpr const char* kReaderPasswordFileName = "reader.pgpass";
	static constexpr const char* kLogFileName = "server.log";

	PgServer();
	explicit PgServer(Options options);
	~PgServer();
	PgServer(const PgServer&) = delete;
	PgServer& operator=(const PgServer&) = delete;

	[[nodiscard]] status_t Start();
	[[nodiscard]] status_t Stop();
	// An immediate shutdown, as a crash looks to the clients: SIGQUIT alone
	// until the server has gone, then the cleanup of Stop(). A kept cluster
	// recovers at its next start.
	[[nodiscard]] status_t Kill();
	bool IsRunning() const;
	bool IsStandby() const { return fOptions.primary != nullptr; }
	// A standby's: waits until it has replayed everything its primary had
	// committed when called. B_TIMED_OUT after timeout.
	[[nodiscard]] status_t AwaitReplay(std::chrono::milliseconds timeout);

	uint16 Port() const { return fPort; }
	const char* Host() const { return kHost; }
	// A libpq connection string for database on this server as user, with
	// the password file that holds user's password.
	std::string ConnectionString(const std::string& database,
	                             const std::string& user = kSuperUser) const;
	// PGHOST, PGPORT, PGUSER, PGPASSFILE and PGDATABASE that connect as the
	// reader to database: for a child process's environment, or for setenv()
	// before this process's own libpq connects (while it is single-threaded).
	Environment ReaderEnvironment(const std::string& database) const;
	// Valid while the server runs. PasswordFile() holds every role's
	// password, the replicator's too.
	const std::string& PasswordFile() const { return fPasswordFile; }
	const std::string& ReaderPasswordFile() const { return fReaderPasswordFile; }
	const std::string& PrivateDirectory() const { return fPrivatePath; }
	const std::string& DataDirectory() const { return fDataDirectory; }
	pid_t ServerProcess() const;
	// Why the last call failed; for Start(), with the server log's tail.
	const std::string& ErrorText() const { return fError; }

	// Database helpers, each over a superuser's connection of its own.
	// owner: the role that will own the database; empty: the superuser.
	[[nodiscard]] status_t CreateDatabase(const std::string& name,
	                                      const std::string& templateName = "template0",
	                                      const std::string& owner = "");
	[[nodiscard]] status_t DropDatabase(const std::string& name);
	[[nodiscard]] status_t RunSqlFile(const std::string& database, const std::string& path);
	// Loads the Snort tables into database.
	[[nodiscard]] status_t LoadSchema(const std::string& database);
	// Fills database (with its tables loaded) with generated alerts.
	[[nodiscard]] status_t Generate(const std::string& database, int64 seed, int64 alerts,
	                                const std::string& span = "7 days");
	// Lets the reader read database's Snort tables (PgRoles::GrantReading).
	[[nodiscard]] status_t GrantReading(const std::string& database);

private:
	bool _IsScratch() const { return fOptions.dataDirectory.empty(); }
	[[nodiscard]] status_t _Start();
	[[nodiscard]] status_t _Stop(int signal);
	[[nodiscard]] status_t _Prepare();
	[[nodiscard]] status_t _PrepareScratch();
	[[nodiscard]] status_t _PrepareKept();
	[[nodiscard]] status_t _OpenPrivateDirectory(const std::string& path,
	                                             const std::string& dataName);
	[[nodiscard]] status_t _PrepareCluster();
	[[nodiscard]] status_t _CopyPrimary();
	std::vector<std::string> _ServerArguments() const;
	[[nodiscard]] status_t _Launch();
	[[nodiscard]] status_t _WaitUntilReady(bool* portTaken);
	[[nodiscard]] status_t _SetUpRoles();
	[[nodiscard]] status_t _WritePasswordFiles();
	[[nodiscard]] status_t _Fail(status_t status, const std::string& what);
	// The end of the server log, from offset from on at most.
	std::string _LogTail(off_t from = 0) const;
	[[nodiscard]] status_t _RunComposed(const std::string& composer,
	                                    const std::vector<std::string>& names);
	// Runs work over a superuser's connection of its own to database; a
	// failure's text goes to ErrorText().
	[[nodiscard]] status_t _OnDatabase(const std::string& database,
	                                   const std::function<status_t(PgConnection&)>& work);

	Options fOptions;
	PgAccount fAccount;
	std::unique_ptr<PgScratch> fScratch;
	std::unique_ptr<PgPrivateDirectory> fPrivate;
	std::unique_ptr<PgGuard> fGuard;
	std::unique_ptr<PgProcess> fServer;
	std::string fBinDirectory;
	std::string fPrivatePath;
	std::string fDataDirectory;
	int fLog = -1;
	// Where the log stood when the server was last launched.
	off_t fLaunchLogStart = 0;
	std::string fSuperUserPassword;
	std::string fOwnerPassword;
	std::string fReaderPassword;
	std::string fReplicatorPassword;
	std::string fPrimaryConnInfo;
	std::string fPasswordFile;
	std::string fReaderPasswordFile;
	uint16 fPort = 0;
	std::string fError;
};

#endif  // _PG_SERVER_H
