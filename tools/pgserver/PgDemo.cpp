/*
 * Claims a data directory if one is given, starts the server, fills or extends the database, runs
 * the command and stops the server, in that order. A signal only sets gSignal and is passed to the
 * child; the main line looks at gSignal between steps and hands Interrupted() to the database as
 * its cancel check, so an interrupted run still reaches server.Stop().
 */
#include "PgDemo.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

#include "PgDemoDatabase.h"
#include "PgDemoDirectory.h"
#include "PgProcess.h"
#include "PgServer.h"

namespace {

const auto kGraceAfterSignal = std::chrono::seconds(10);
// New alerts go in at this interval while the command runs.
const auto kGrowInterval = std::chrono::seconds(1);

// The last signal's number, 0 before the first. It is not reset, so once set it also cancels later
// statements.
volatile sig_atomic_t gSignal = 0;
// 0 while no command runs; the handler must not pass that to kill(), which would signal the whole
// process group.
std::atomic<pid_t> gChild{0};

// Async-signal-safe: passes the signal on to the command; the main line
// notices gSignal, and a running statement is cancelled by its connection.
void OnSignal(int signal)
{
	gSignal = signal;
	pid_t child = gChild.load();
	if (child > 0)
		kill(child, signal);
}

bool Interrupted()
{
	return gSignal != 0;
}

void Say(const std::string& text)
{
	std::fprintf(stderr, "vantarel-pg-run: %s\n", text.c_str());
}

}  // namespace

PgDemo::PgDemo(Options options) : fOptions(std::move(options)) {}

// sa_flags stays 0, without SA_RESTART, so a signal interrupts blocking calls instead of letting
// them resume.
void PgDemo::_InstallSignalHandlers()
{
	struct sigaction action
	{
	};
	action.sa_handler = OnSignal;
	sigemptyset(&action.sa_mask);
	for (int signal : {SIGINT, SIGTERM, SIGHUP})
		sigaction(signal, &action, nullptr);
}

int PgDemo::Run()
{
	// Before the lock and the server, or an early Ctrl+C would end the process without stopping
	// the server.
	_InstallSignalHandlers();
	if (fOptions.dataDirectory.empty())
		return _RunOnServer();
	// Lives until _RunOnServer() returns, so the lock outlasts the server.
	PgDemoDirectory directory(fOptions.dataDirectory);
	status_t status = directory.Claim(fOptions.reset);
	if (!directory.Notice().empty())
		Say(directory.Notice());
	if (status != B_OK) {
		Say(directory.ErrorText());
		return 1;
	}
	fOptions.dataDirectory = directory.Path();
	return _RunOnServer();
}

int PgDemo::_RunOnServer()
{
	PgServer server(PgServer::Options{fOptions.dataDirectory, ""});
	if (server.Start() != B_OK) {
		Say("the database server did not start: " + server.ErrorText());
		return 1;
	}
	// 1 stands for data that could not be prepared. An interrupt gives 128 plus the signal's
	// number instead: SIGINT, 2, gives 130.
	int code = 1;
	PgDemoDatabase database(server, Interrupted);
	if (_PrepareDatabase(database) == B_OK)
		code = _RunCommand(server, database);
	else if (gSignal != 0)
		code = 128 + gSignal;
	if (server.Stop() != B_OK)
		Say("the database server did not stop cleanly: " + server.ErrorText());
	return code;
}

status_t PgDemo::_PrepareDatabase(PgDemoDatabase& database)
{
	status_t status;
	if (fOptions.alerts < 0 && database.HasAlerts()) {
		int64 added = 0;
		status = database.Grow(&added);
		if (status == B_OK && added > 0)
			Say("added " + std::to_string(added) + " alerts for the time since the last run");
	} else {
		// A negative count lands here only when HasAlerts() said no; a given count, even 0, makes
		// the database afresh.
		int64 alerts = fOptions.alerts < 0 ? kDefaultAlerts : fOptions.alerts;
		Say("generating " + std::to_string(alerts) + " alerts into database \"snort\"");
		status = database.Generate(alerts, fOptions.span);
	}
	if (status != B_OK)
		Say(gSignal != 0 ? "interrupted" : database.ErrorText());
	return status;
}

int PgDemo::_RunCommand(const PgServer& server, PgDemoDatabase& database)
{
	if (gSignal != 0)
		return 128 + gSignal;
	PgProcess command(fOptions.command);
	for (const auto& [name, value] : server.ReaderEnvironment(PgDemoDatabase::kName))
		command.SetEnvironment(name, value);
	// It would win over the password file.
	command.UnsetEnvironment("PGPASSWORD");
	// Killed with this process, the command does not go on without it.
	command.SetParentDeathSignal(SIGTERM);
	Say("database \"snort\" is on " + std::string(server.Host()) + ":" +
	    std::to_string(server.Port()) + " as user " + PgServer::kReaderUser + " (read-only)");
	if (command.Start() != B_OK) {
		Say("cannot start " + fOptions.command[0]);
		return 127;
	}
	gChild.store(command.Id());
	int code = 0;
	status_t status;
	bool growing = true;
	// The wait is also the timer: each one-second timeout adds alerts. A failed Grow() ends the
	// growth, not the command.
	while ((status = command.Wait(kGrowInterval, &code)) == B_TIMED_OUT && gSignal == 0) {
		if (growing && database.Grow() != B_OK && gSignal == 0) {
			Say("no more new alerts: " + database.ErrorText());
			growing = false;
		}
	}
	if (status == B_TIMED_OUT) {
		// The command got the signal too; give it time to end by itself.
		if (command.Wait(kGraceAfterSignal, &code) != B_OK)
			static_cast<void>(command.Stop(SIGKILL, std::chrono::seconds(5), &code));
	}
	gChild.store(0);
	if (code == 127)
		Say("the command " + fOptions.command[0] + " could not be run");
	return code;
}
