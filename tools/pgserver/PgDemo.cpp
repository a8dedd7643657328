#include "PgDemo.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PgAccount.h"
#include "PgConnection.h"
#include "PgData.h"
#include "PgProcess.h"
#include "PgServer.h"

namespace fs = std::filesystem;

namespace {

const char* const kFallbackDirectory = "/var/cache/vantarel-demo/pgdata";
const auto kGraceAfterSignal = std::chrono::seconds(10);

volatile sig_atomic_t gSignal = 0;
std::atomic<pid_t> gChild{0};
std::atomic<PGcancel*> gCancel{nullptr};

// Async-signal-safe: passes the signal on to the command and cancels a
// running statement; the main line notices gSignal and shuts down.
void OnSignal(int signal)
{
	gSignal = signal;
	pid_t child = gChild.load();
	if (child > 0)
		kill(child, signal);
	PGcancel* cancel = gCancel.load();
	if (cancel != nullptr) {
		char error[256];
		PQcancel(cancel, error, sizeof(error));
	}
}

void Say(const std::string& text)
{
	std::fprintf(stderr, "vantarel-pg-run: %s\n", text.c_str());
}

// Lets a signal cancel the statements run while it is alive.
class CancelScope
{
public:
	explicit CancelScope(PgConnection& connection) : fCancel(PQgetCancel(connection.Handle()))
	{
		gCancel.store(fCancel);
	}
	~CancelScope()
	{
		gCancel.store(nullptr);
		PQfreeCancel(fCancel);
	}
	CancelScope(const CancelScope&) = delete;
	CancelScope& operator=(const CancelScope&) = delete;

private:
	PGcancel* fCancel;
};

}  // namespace

PgDemo::PgDemo(Options options) : fOptions(std::move(options)) {}

PgDemo::~PgDemo()
{
	if (fLock >= 0)
		close(fLock);
}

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
	if (!fOptions.dataDirectory.empty()) {
		if (_Lock() != B_OK || _PlaceDataDirectory() != B_OK)
			return 1;
	}
	PgServer server(PgServer::Options{fOptions.dataDirectory, ""});
	if (server.Start() != B_OK) {
		Say("the database server did not start: " + server.ErrorText());
		return 1;
	}
	int code = 1;
	if (_PrepareDatabase(server) == B_OK)
		code = _RunCommand(server);
	else if (gSignal != 0)
		code = 128 + gSignal;
	if (server.Stop() != B_OK)
		Say("the database server did not stop cleanly: " + server.ErrorText());
	return code;
}

status_t PgDemo::_Lock()
{
	std::string path = fOptions.dataDirectory + ".lock";
	std::error_code error;
	fs::create_directories(fs::path(path).parent_path(), error);
	fLock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
	if (fLock < 0) {
		Say("cannot open " + path);
		return status_from_errno(errno);
	}
	if (flock(fLock, LOCK_EX | LOCK_NB) != 0) {
		std::ifstream holder(path);
		std::string pid;
		holder >> pid;
		Say("a demo is already running with this database (process " + pid +
		    "); leaving it alone.");
		return B_BUSY;
	}
	std::string pid = std::to_string(getpid()) + "\n";
	if (ftruncate(fLock, 0) != 0 || write(fLock, pid.data(), pid.size()) < 0)
		Say("cannot note this process in " + path);
	return B_OK;
}

status_t PgDemo::_PlaceDataDirectory()
{
	std::error_code error;
	if (fOptions.reset) {
		fs::remove_all(fOptions.dataDirectory, error);
		if (error) {
			Say("cannot remove " + fOptions.dataDirectory + ": " + error.message());
			return B_ERROR;
		}
	}
	PgAccount account;
	if (account.Resolve() != B_OK) {
		Say("no account to run the database server as");
		return B_ERROR;
	}
	fs::create_directories(fOptions.dataDirectory, error);
	if (account.Adopt(fOptions.dataDirectory) == B_OK && account.CanEnter(fOptions.dataDirectory))
		return B_OK;
	if (!account.Switches()) {
		Say("cannot use " + fOptions.dataDirectory);
		return B_PERMISSION_DENIED;
	}
	// Root's home is closed to the server's account; use a system place.
	Say(account.Name() + " cannot reach " + fOptions.dataDirectory + "; using " +
	    kFallbackDirectory + " instead");
	fs::remove(fOptions.dataDirectory, error);
	fOptions.dataDirectory = kFallbackDirectory;
	if (fOptions.reset)
		fs::remove_all(fOptions.dataDirectory, error);
	return B_OK;
}

status_t PgDemo::_PrepareDatabase(PgServer& server)
{
	PgConnection snort;
	if (fOptions.alerts < 0 && _HasAlerts(server, snort)) {
		if (PgData::BringUpToDate(snort) != B_OK) {
			Say("cannot move the alerts up to date: " + snort.ErrorText());
			return B_ERROR;
		}
		return B_OK;
	}
	snort.Close();
	return _Regenerate(server);
}

bool PgDemo::_HasAlerts(PgServer& server, PgConnection& snort)
{
	PgConnection admin;
	std::string exists;
	if (admin.Open(server.ConnectionString("postgres")) != B_OK ||
	    admin.QueryValue("SELECT count(*) FROM pg_database WHERE datname = $1", &exists,
	                     {kDatabase}) != B_OK ||
	    exists != "1")
		return false;
	// A generation cut short leaves the tables without alerts.
	std::string any;
	return snort.Open(server.ConnectionString(kDatabase)) == B_OK &&
	       snort.QueryValue("SELECT count(*) > 0 FROM event", &any) == B_OK && any == "t";
}

status_t PgDemo::_Regenerate(PgServer& server)
{
	int64 alerts = fOptions.alerts < 0 ? kDefaultAlerts : fOptions.alerts;
	Say("generating " + std::to_string(alerts) + " alerts into database \"snort\"");
	PgConnection snort;
	if (server.DropDatabase(kDatabase) != B_OK || server.CreateDatabase(kDatabase) != B_OK ||
	    snort.Open(server.ConnectionString(kDatabase)) != B_OK) {
		Say("cannot make database snort: " + server.ErrorText() + snort.ErrorText());
		return B_ERROR;
	}
	CancelScope cancel(snort);
	if (gSignal != 0 || PgData::LoadSchema(snort) != B_OK ||
	    PgData::Generate(snort, kSeed, alerts, fOptions.span) != B_OK) {
		Say(gSignal != 0 ? "interrupted" : "cannot generate the alerts: " + snort.ErrorText());
		return B_ERROR;
	}
	return B_OK;
}

int PgDemo::_RunCommand(const PgServer& server)
{
	if (gSignal != 0)
		return 128 + gSignal;
	PgProcess command(fOptions.command);
	command.SetEnvironment("PGHOST", server.Host());
	command.SetEnvironment("PGPORT", std::to_string(server.Port()));
	command.SetEnvironment("PGUSER", server.User());
	command.SetEnvironment("PGDATABASE", kDatabase);
	Say("database \"snort\" is on " + std::string(server.Host()) + ":" +
	    std::to_string(server.Port()) + " as user " + server.User());
	if (command.Start() != B_OK) {
		Say("cannot start " + fOptions.command[0]);
		return 127;
	}
	gChild.store(command.Id());
	int code = 0;
	status_t status;
	while ((status = command.Wait(std::chrono::milliseconds(200), &code)) == B_TIMED_OUT) {
		if (gSignal != 0)
			break;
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
