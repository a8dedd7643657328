#ifndef SNORT_SERVER_H
#define SNORT_SERVER_H

// A PostgreSQL of the test's own holding the database "snort" that the
// program always asks for, in the state a test wants: generated alerts, the
// tables without rows, no tables at all, or alerts the reader may not read.
//
// The program reaches it as a user would: a libpq service file names the
// host and port, and the reader's password file the password. The server
// keeps its cluster between a stop and a start, but a start may take
// another port and gives the reader a new password; both files follow, so
// a program that was started before keeps finding the server at its next
// Connect. PointAt() sends the program elsewhere (a port that never answers
// or that nobody listens on).
//
// Owner: the test. Thread: the test's main thread.

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

#include "PgConnection.h"
#include "PgServer.h"
#include "support/PgTestDirectory.h"

class SnortServer
{
public:
	typedef PgServer::Environment Environment;

	SnortServer();
	~SnortServer();

	[[nodiscard]] status_t Start();
	// A fast shutdown, as an administrator's: sessions are told so.
	[[nodiscard]] status_t Stop();
	// An immediate shutdown, as a crash looks to the clients; Start() brings
	// the server back.
	[[nodiscard]] status_t Kill();
	bool IsRunning() const { return fServer != nullptr && fServer->IsRunning(); }

	// Makes "snort" afresh in one of its states.
	[[nodiscard]] status_t Generate(int64 alerts);
	[[nodiscard]] status_t MakeEmpty();
	[[nodiscard]] status_t MakeWithoutTables();
	// Takes the reader's right to read event away.
	[[nodiscard]] status_t RevokeEvent();

	// What the program's process needs in its environment to connect.
	Environment ProgramEnvironment() const;
	// Where the service file sends the program: the server's port, or
	// another one.
	[[nodiscard]] status_t PointAt(const std::string& port);
	[[nodiscard]] status_t PointAtServer();

	// A superuser's connection to "snort", opened on first use after each
	// start, and the text to open more.
	PgConnection& Superuser();
	std::string SuperuserConnectionString() const { return fServer->ConnectionString(kDatabase); }
	// What the reader's sessions last ran and when they started it, one
	// line each; changes whenever the program sends a statement.
	std::vector<std::string> ReaderStatements();
	// Waits until a statement of the reader's that holds part waits on a
	// lock on the server: it was sent, and it has got as far as the lock.
	bool AwaitReaderStatement(const std::string& part, bigtime_t timeout);
	uint16 Port() const { return fServer != nullptr ? fServer->Port() : 0; }
	pid_t ServerProcess() const { return fServer != nullptr ? fServer->ServerProcess() : -1; }

	const std::string& Error() const { return fError; }

	static constexpr const char* kDatabase = "snort";
	static constexpr const char* kService = "vantarel-test";

private:
	[[nodiscard]] status_t _Recreate(bool withTables);
	[[nodiscard]] status_t _Fail(const std::string& what, const std::string& detail);

	PgTestDirectory fDirectory{"snort-server"};
	std::unique_ptr<PgServer> fServer;
	PgConnection fSuperuser;
	std::string fServiceFile;
	std::string fError;
};

#endif  // SNORT_SERVER_H
