#include "PgDemo.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

#include "PgDemoDatabase.h"
#include "PgDemoDirectory.h"
#include "PgFailureLine.h"
#include "PgProcess.h"
#include "PgServer.h"

namespace {

const auto kGraceAfterSignal = std::chrono::seconds(10);
// New alerts go in at this interval while the command runs.
const auto kGrowInterval = std::chrono::seconds(1);

volatile sig_atomic_t gSignal = 0;
// The command's pid file descriptor: a signal through it cannot reach
// another process that got the command's number after it ended.
std::atomic<int> gChild{-1};

// Async-signal-safe: passes the signal on to the command; the main line
// notices gSignal, and a running statement is cancelled by its connection.
void OnSignal(int signal)
{
	gSignal = signal;
	int child = gChild.load();
	if (child >= 0)
		PgProcessHandle::Send(child, signal);
}

bool Interrupted()
{
	return gSignal != 0;
}

// Messages carry the server's words and the user's paths: neither may
// drive the terminal.
void Say(const std::string& text)
{
	std::fprintf(stderr, "vantarel-pg-run: %s\n", PgFailureLine::Printable(text).c_str());
}

// 3000000 as "3,000,000".
std::string Grouped(int64 number)
{
	std::string digits = std::to_string(number);
	std::string grouped;
	for (size_t i = 0; i < digits.size(); i++) {
		if (i > 0 && (digits.size() - i) % 3 == 0)
			grouped += ',';
		grouped += digits[i];
	}
	return grouped;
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
	_InstallSignalHandlers();
	if (fOptions.dataDirectory.empty())
		return _RunOnServer(nullptr);
	PgDemoDirectory directory(fOptions.dataDirectory);
	status_t status = directory.Claim(fOptions.reset);
	if (!directory.Notice().empty())
		Say(directory.Notice());
	if (status != B_OK) {
		Say(directory.ErrorText());
		return 1;
	}
	fOptions.dataDirectory = directory.Path();
	fLogPath = directory.LogPath();
	return _RunOnServer(&directory);
}

int PgDemo::_RunOnServer(PgDemoDirectory* directory)
{
	off_t logEnd = directory != nullptr ? directory->LogEnd() : 0;
	PgServer server(PgServer::Options{fOptions.dataDirectory, ""});
	if (server.Start() != B_OK) {
		_SayStartFailure(server, directory, logEnd);
		return 1;
	}
	int code = 1;
	PgDemoDatabase database(server, Interrupted);
	if (_PrepareDatabase(database) == B_OK)
		code = _RunCommand(server, database);
	else if (gSignal != 0)
		code = 128 + gSignal;
	if (status_t status = server.Stop(); status != B_OK) {
		Say("the database server did not stop cleanly: " + std::string(strerror_status(status)));
		_SayLog();
	}
	return code;
}

void PgDemo::_SayStartFailure(const PgServer& server, PgDemoDirectory* directory, off_t logEnd)
{
	// What initdb or the server said about it is in the log this start
	// wrote; a scratch cluster's log went with it, but the server's own
	// text carries the log's tail.
	std::string log = directory != nullptr ? directory->LogSince(logEnd) : server.ErrorText();
	std::string what = PgFailureLine::OfError(server.ErrorText());
	std::string cause = PgFailureLine::OfLog(log);
	if (!cause.empty() && what.find(cause) == std::string::npos)
		what += ": " + cause;
	Say("the database server did not start: " + what);
	if (directory != nullptr && !log.empty())
		_SayLog();
}

void PgDemo::_SayLog() const
{
	if (!fLogPath.empty())
		Say("the server's full log is " + fLogPath);
}

status_t PgDemo::_PrepareDatabase(PgDemoDatabase& database)
{
	if (fOptions.alerts >= 0)
		return _Generate(database, fOptions.alerts);
	// The size asked for last time stands until another is asked for.
	if (int64 unfinished = database.UnfinishedGeneration(); unfinished > 0) {
		Say("the last generation of " + Grouped(unfinished) +
		    " alerts did not finish; beginning it again (--alerts N for another size, --reset "
		    "to start over)");
		return _Generate(database, unfinished);
	}
	if (database.HasAlerts())
		return _CatchUp(database);
	return _Generate(database, kDefaultAlerts);
}

status_t PgDemo::_Generate(PgDemoDatabase& database, int64 alerts)
{
	std::string what = "generating " + Grouped(alerts) + " alerts";
	Say(what + " into database \"snort\"");
	status_t status = database.Generate(alerts, fOptions.span);
	if (status == B_OK)
		return B_OK;
	if (gSignal == 0) {
		Say(what + " failed: " + database.ErrorText());
		_SayLog();
	} else if (database.UnfinishedGeneration() == alerts) {
		Say("interrupted before all " + Grouped(alerts) +
		    " alerts were made; the next start generates them again");
	} else {
		Say("interrupted");
	}
	return status;
}

status_t PgDemo::_CatchUp(PgDemoDatabase& database)
{
	int64 added = 0;
	status_t status = database.Grow(&added);
	if (status == B_OK) {
		if (added > 0)
			Say("added " + std::to_string(added) + " alerts for the time since the last run");
	} else if (gSignal != 0) {
		Say("interrupted");
	} else {
		Say("adding the alerts since the last run failed: " + database.ErrorText());
		_SayLog();
	}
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
	gChild.store(command.Descriptor());
	int code = 0;
	status_t status;
	bool growing = true;
	while ((status = command.Wait(kGrowInterval, &code)) == B_TIMED_OUT && gSignal == 0) {
		if (growing && database.Grow() != B_OK && gSignal == 0) {
			Say("no more new alerts: " + database.ErrorText());
			_SayLog();
			growing = false;
		}
	}
	if (status == B_TIMED_OUT) {
		// The command got the signal too; give it time to end by itself.
		if (command.Wait(kGraceAfterSignal, &code) != B_OK)
			static_cast<void>(command.Stop(SIGKILL, std::chrono::seconds(5), &code));
	}
	gChild.store(-1);
	if (code == 127)
		Say("the command " + fOptions.command[0] + " could not be run");
	return code;
}
