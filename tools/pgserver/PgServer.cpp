/*
 * Runs one private PostgreSQL server from the choice of its program to its removal, and does
 * database work on it once it is up. Start() prepares a directory and a guard, prepares a cluster
 * or copies a primary's, launches postgres on a free port, waits until it is ready and sets up
 * roles and password files. Later calls connect through ConnectionString(), which relies on the
 * port and password files that Start() left. Failures return a status and leave their text in
 * fError, often through _Fail(), which adds the end of the server log. Stop() also cleans up after
 * a failed start.
 */
#include "PgServer.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "PgBaseBackup.h"
#include "PgCluster.h"
#include "PgConnection.h"
#include "PgData.h"
#include "PgGuard.h"
#include "PgPasswordFile.h"
#include "PgPidFile.h"
#include "PgPrivateDirectory.h"
#include "PgProcess.h"
#include "PgScratch.h"

namespace fs = std::filesystem;

namespace {

const int kPortAttempts = 5;
const auto kReadyTimeout = std::chrono::seconds(60);
const auto kStopTimeout = std::chrono::seconds(30);
const char* const kScratchDataName = "data";
const off_t kLogTailBytes = 4000;

// VANTAREL_PG_BINDIR, else the newest server under /usr/lib/postgresql.
std::string FindBinDirectory()
{
	const char* directory = getenv("VANTAREL_PG_BINDIR");
	if (directory != nullptr && directory[0] != '\0')
		return directory;
	// Debian names the directories after the major version ("9.6", "15"),
	// so the newest is the largest number, not the longest or last name.
	std::string newest;
	double newestVersion = -1;
	std::error_code error;
	for (const fs::directory_entry& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
		if (!fs::exists(entry.path() / "bin" / "postgres", error))
			continue;
		// "9.6" gives 9.6 and "15" gives 15, so 15 wins, while a comparison of the names would put
		// "9.6" last. A name that is no number gives 0, which still beats the initial -1, so such
		// a directory is used when no higher number is found.
		double version = std::strtod(entry.path().filename().c_str(), nullptr);
		if (version > newestVersion) {
			newestVersion = version;
			newest = (entry.path() / "bin").string();
		}
	}
	return newest;
}

// A port that nothing listens on right now; the server may still lose it to
// another process before it binds, which Start() handles by trying again.
uint16 FreePort()
{
	int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return 0;
	// The zeroed address leaves the port at 0, which asks the kernel to choose a free one;
	// getsockname then reads the choice back. If either call fails, the result stays 0, which
	// _Launch() takes as a failure.
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t length = sizeof(address);
	uint16 port = 0;
	if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
	    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
		port = ntohs(address.sin_port);
	close(fd);
	return port;
}

}  // namespace

PgServer::PgServer() : PgServer(Options{}) {}

PgServer::PgServer(Options options) : fOptions(std::move(options)) {}

PgServer::~PgServer()
{
	// The status is dropped here, so a caller that must know whether the shutdown and the removal
	// worked has to call Stop() itself first.
	static_cast<void>(Stop());
}

bool PgServer::IsRunning() const
{
	return fServer != nullptr && fServer->IsRunning();
}

pid_t PgServer::ServerProcess() const
{
	return IsRunning() ? fServer->Id() : -1;
}

std::string PgServer::ConnectionString(const std::string& database, const std::string& user) const
{
	// The reader's file holds no password but the reader's own, so its connection string does not
	// lead to those of the other roles.
	const std::string& passwords = user == kReaderUser ? fReaderPasswordFile : fPasswordFile;
	std::ostringstream text;
	text << "host=" << kHost << " port=" << fPort << " user=" << PgConnection::QuotedValue(user)
	     << " passfile=" << PgConnection::QuotedValue(passwords)
	     << " connect_timeout=10 dbname=" << PgConnection::QuotedValue(database);
	return text.str();
}

PgServer::Environment PgServer::ReaderEnvironment(const std::string& database) const
{
	// libpq falls back on these variables for what a connection string leaves out, so a program
	// started with them can connect as the reader without being told anything else.
	return {{"PGHOST", kHost},
	        {"PGPORT", std::to_string(fPort)},
	        {"PGUSER", kReaderUser},
	        {"PGPASSFILE", fReaderPasswordFile},
	        {"PGDATABASE", database}};
}

status_t PgServer::Start()
{
	// A server that ended by itself still leaves fServer set, so Stop() must come before another
	// Start().
	if (fServer != nullptr || fGuard != nullptr)
		return B_BUSY;
	fError.clear();
	status_t status = _Start();
	if (status != B_OK) {
		// A failed start leaves nothing running and no scratch directory.
		std::string error = fError;
		// _Stop() tests for each part separately, so this works however far _Start() came. Server
		// and guard are null afterwards, and Start() may be called again.
		static_cast<void>(Stop());
		fError = error;
	}
	return status;
}

status_t PgServer::_Start()
{
	fBinDirectory = FindBinDirectory();
	if (fBinDirectory.empty())
		return _Fail(B_ENTRY_NOT_FOUND, "no PostgreSQL server found below /usr/lib/postgresql");
	if (status_t status = fAccount.Resolve(); status != B_OK)
		return _Fail(status,
		             "no account to run PostgreSQL as: " + std::string(strerror_status(status)));
	if (IsStandby()) {
		// The primary is used again after this, for its port and in AwaitReplay(), so it must
		// outlive its standby's use of it.
		const PgServer& primary = *fOptions.primary;
		if (!_IsScratch())
			return _Fail(B_BAD_VALUE, "a standby is always a scratch cluster");
		if (!primary.IsRunning() || !primary.fOptions.acceptStandbys)
			return _Fail(B_NOT_ALLOWED, "the primary does not run or does not accept standbys");
		// The standby's roles are the primary's, copied with its catalog.
		fSuperUserPassword = primary.fSuperUserPassword;
		fOwnerPassword = primary.fOwnerPassword;
		fReaderPassword = primary.fReaderPassword;
		fReplicatorPassword = primary.fReplicatorPassword;
	}
	if (status_t status = _Prepare(); status != B_OK)
		return status;
	if (status_t status = _PrepareCluster(); status != B_OK)
		return status;
	// Only a lost port is worth another round: _WaitUntilReady() has then dropped the ended server
	// and _Launch() picks a new port, while the prepared cluster is used again. Other failures
	// return at once.
	for (int attempt = 0; attempt < kPortAttempts; attempt++) {
		bool portTaken = false;
		if (status_t status = _Launch(); status != B_OK)
			return status;
		status_t status = _WaitUntilReady(&portTaken);
		if (status == B_OK)
			return _SetUpRoles();
		if (!portTaken)
			return status;
	}
	return _Fail(B_BUSY, "no free port after several attempts");
}

status_t PgServer::_Prepare()
{
	fGuard = std::make_unique<PgGuard>();
	return _IsScratch() ? _PrepareScratch() : _PrepareKept();
}

status_t PgServer::_PrepareScratch()
{
	std::string base =
	    fOptions.scratchBase.empty() ? PgScratch::DefaultBase() : fOptions.scratchBase;
	PgScratch::RemoveStale(base);
	fScratch = std::make_unique<PgScratch>();
	if (status_t status = fScratch->Create(base, fAccount); status != B_OK)
		return _Fail(status, "cannot make a scratch directory in " + base);
	if (status_t status = _OpenPrivateDirectory(fScratch->Path(), kScratchDataName); status != B_OK)
		return status;
	// Started before postgres, because _Launch() hands the server's pid to a guard that must
	// already be there.
	if (status_t status = fGuard->Start(fScratch->Path(), true); status != B_OK)
		return _Fail(status, "cannot start the guard process");
	return B_OK;
}

status_t PgServer::_PrepareKept()
{
	// "/srv/pg/" ends in an empty file name, so its parent path "/srv/pg" is taken instead. That
	// splits into the private directory "/srv" and the data directory name "pg", which means that
	// the log and the password files lie in "/srv", beside the data and not in it.
	fs::path data = fs::absolute(fOptions.dataDirectory).lexically_normal();
	if (!data.has_filename())
		data = data.parent_path();
	if (status_t status =
	        _OpenPrivateDirectory(data.parent_path().string(), data.filename().string());
	    status != B_OK)
		return status;
	if (status_t status = fGuard->Start(fDataDirectory, false); status != B_OK)
		return _Fail(status, "cannot start the guard process");
	return B_OK;
}

status_t PgServer::_OpenPrivateDirectory(const std::string& path, const std::string& dataName)
{
	fPrivate = std::make_unique<PgPrivateDirectory>();
	// The order matters: the data directory and the log are made in the directory that Open()
	// opened. The chain stops at the first failure, so the error text is that of the step that
	// failed.
	if (fPrivate->Open(path, fAccount) != B_OK ||
	    fPrivate->MakeDataDirectory(dataName, fAccount) != B_OK ||
	    fPrivate->OpenFile(kLogFileName, true, &fLog) != B_OK)
		return _Fail(B_NOT_ALLOWED, fPrivate->ErrorText());
	fPrivatePath = fPrivate->Path();
	fDataDirectory = fPrivate->PathOf(dataName);
	// postgres runs as this account. Without the check, a parent directory closed to it would show
	// only later, as a server that does not start.
	if (!fAccount.CanEnter(fDataDirectory))
		return _Fail(B_PERMISSION_DENIED, fAccount.Name() + " cannot reach " + fDataDirectory);
	return B_OK;
}

status_t PgServer::_PrepareCluster()
{
	// A standby lets in whom its primary lets in, the replicator included.
	bool replication = fOptions.acceptStandbys || IsStandby();
	PgCluster cluster(PgCluster::Setup{&fAccount, fBinDirectory, fDataDirectory, fLog, _IsScratch(),
	                                   replication});
	// A standby makes no superuser password here: _Start() has already taken over the primary's,
	// because the copied roles keep the passwords they had.
	if (IsStandby()) {
		if (status_t status = _CopyPrimary(); status != B_OK)
			return status;
	} else if (cluster.Prepare(*fPrivate, kPasswordFileName, kSuperUser, &fSuperUserPassword) !=
	           B_OK) {
		return _Fail(B_ERROR, cluster.ErrorText());
	}
	if (cluster.WriteAccessRules() != B_OK)
		return _Fail(B_ERROR, cluster.ErrorText());
	return B_OK;
}

status_t PgServer::_CopyPrimary()
{
	PgBaseBackup backup(PgBaseBackup::Setup{&fAccount, fBinDirectory, fDataDirectory, fLog});
	if (backup.Copy(*fPrivate, kHost, fOptions.primary->Port(), fReplicatorPassword) != B_OK)
		return _Fail(B_ERROR, backup.ErrorText());
	// Kept for _ServerArguments(), which passes it on as primary_conninfo, so the copy has to come
	// before the launch.
	fPrimaryConnInfo = backup.PrimaryConnInfo();
	return B_OK;
}

std::vector<std::string> PgServer::_ServerArguments() const
{
	// Settings on the command line outrank the configuration files, so those of a kept cluster
	// cannot move the server to another address or port. The empty unix_socket_directories leaves
	// TCP on kHost as the only way in. A standby must allow at least as many connections as its
	// primary, which holds because both get this same list.
	std::vector<std::string> arguments = {fBinDirectory + "/postgres",
	                                      "-D",
	                                      fDataDirectory,
	                                      "-p",
	                                      std::to_string(fPort),
	                                      "-c",
	                                      std::string("listen_addresses=") + kHost,
	                                      "-c",
	                                      "unix_socket_directories=",
	                                      "-c",
	                                      "password_encryption=scram-sha-256",
	                                      "-c",
	                                      "max_connections=60",
	                                      "-c",
	                                      "maintenance_work_mem=256MB",
	                                      "-c",
	                                      "work_mem=16MB"};
	std::vector<std::string> settings;
	// These give up crash safety for speed, which suits only data that is thrown away. A kept
	// cluster must not get them, or a power failure could corrupt it.
	if (_IsScratch())
		settings = {"fsync=off", "synchronous_commit=off", "full_page_writes=off"};
	if (fOptions.acceptStandbys)
		settings.push_back("wal_level=replica");
	if (IsStandby())
		settings.insert(settings.end(), {"hot_standby=on", "primary_conninfo=" + fPrimaryConnInfo});
	for (const std::string& setting : settings) {
		arguments.push_back("-c");
		arguments.push_back(setting);
	}
	return arguments;
}

status_t PgServer::_Launch()
{
	// Chosen anew for each attempt, and before _ServerArguments() below, which puts it on the
	// command line.
	fPort = FreePort();
	if (fPort == 0)
		return _Fail(B_ERROR, "cannot find a free port");
	struct stat logStatus;
	// Marks where this launch's output begins: if the log holds 5000 bytes now, _WaitUntilReady()
	// later searches only what follows them. An old "already in use" would otherwise look like a
	// lost port and cause a needless retry.
	fLaunchLogStart = fstat(fLog, &logStatus) == 0 ? logStatus.st_size : 0;
	fServer = std::make_unique<PgProcess>(_ServerArguments());
	fServer->SetAccount(&fAccount);
	fServer->SetOutput(fLog);
	fServer->SetNewSession(true);
	// Immediate shutdown for a scratch cluster, fast (clean) for a kept one.
	fServer->SetParentDeathSignal(_IsScratch() ? SIGQUIT : SIGINT);
	if (status_t status = fServer->Start(); status != B_OK) {
		fServer.reset();
		return _Fail(status, "cannot start postgres");
	}
	return fGuard->Watch(fServer->Id());
}

status_t PgServer::_WaitUntilReady(bool* portTaken)
{
	// A ping needs no password: a server that asks for one is up.
	std::string conninfo = "host=" + std::string(kHost) + " port=" + std::to_string(fPort) +
	                       " dbname=postgres connect_timeout=10";
	auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
	while (std::chrono::steady_clock::now() < deadline) {
		int code = 0;
		// With a timeout of zero this only asks whether the server has ended, so a failure at
		// startup is noticed at the next round, some 10 ms later, and not after the full 60
		// seconds.
		if (fServer->Wait(std::chrono::milliseconds(0), &code) == B_OK) {
			fServer.reset();
			// Only this launch's words: a kept cluster's log holds earlier ones.
			std::string log = _LogTail(fLaunchLogStart);
			*portTaken = log.find("could not bind") != std::string::npos ||
			             log.find("already in use") != std::string::npos;
			return _Fail(B_ERROR, "postgres ended with status " + std::to_string(code));
		}
		// The ping counts only once this server says it is up: another one
		// that took the same port first would answer it too.
		if (PgPidFile::SaysReady(fDataDirectory, fServer->Id(), fPort) &&
		    PQping(conninfo.c_str()) == PQPING_OK)
			return B_OK;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	// portTaken stays false here, so _Start() does not launch again. The slow server is still held
	// in fServer, and the cleanup in Start() stops it.
	return _Fail(B_TIMED_OUT, "postgres did not become ready");
}

// Fresh passwords for the owner, the reader and the replicator at every
// start, written with the port into the password files before anyone
// connects. A standby has its primary's roles already.
status_t PgServer::_SetUpRoles()
{
	if (IsStandby())
		return _WritePasswordFiles();
	// An empty password tells _WritePasswordFiles() to leave the replicator out, so one from an
	// earlier start must not linger.
	fReplicatorPassword.clear();
	if (PgPasswordFile::NewPassword(&fOwnerPassword) != B_OK ||
	    PgPasswordFile::NewPassword(&fReaderPassword) != B_OK ||
	    (fOptions.acceptStandbys && PgPasswordFile::NewPassword(&fReplicatorPassword) != B_OK))
		return _Fail(B_ERROR, "no random numbers for a password");
	// The connection below already takes the superuser's password from one of these files. The new
	// passwords of the other roles work only once the calls in it have succeeded.
	if (status_t status = _WritePasswordFiles(); status != B_OK)
		return status;
	status_t status = _OnDatabase("postgres", [&](PgConnection& superuser) {
		status_t result = PgRoles::SetUp(superuser, fOwnerPassword, fReaderPassword);
		if (result == B_OK && fOptions.acceptStandbys)
			result = PgRoles::SetUpReplicator(superuser, fReplicatorPassword);
		return result;
	});
	// The message is put together before _Fail() runs, so it still contains the text that
	// _OnDatabase() left in fError and that _Fail() then replaces.
	return status == B_OK ? B_OK : _Fail(status, "cannot set up the roles: " + fError);
}

status_t PgServer::_WritePasswordFiles()
{
	// libpq looks a password up by port as well as by user. A standby on port 40001 whose primary
	// is on 40000 therefore lists each role twice, and the same files serve connections to both
	// servers.
	std::vector<uint16> ports = {fPort};
	if (IsStandby())
		ports.push_back(fOptions.primary->Port());
	PgPasswordFile all;
	PgPasswordFile reader;
	for (uint16 port : ports) {
		all.Add(port, kSuperUser, fSuperUserPassword);
		all.Add(port, kOwnerUser, fOwnerPassword);
		all.Add(port, kReaderUser, fReaderPassword);
		if (!fReplicatorPassword.empty())
			all.Add(port, kReplicationUser, fReplicatorPassword);
		reader.Add(port, kReaderUser, fReaderPassword);
	}
	if (fPrivate->WriteFile(kPasswordFileName, all.Text()) != B_OK ||
	    fPrivate->WriteFile(kReaderPasswordFileName, reader.Text()) != B_OK)
		return _Fail(B_IO_ERROR, fPrivate->ErrorText());
	fPasswordFile = fPrivate->PathOf(kPasswordFileName);
	fReaderPasswordFile = fPrivate->PathOf(kReaderPasswordFileName);
	return B_OK;
}

status_t PgServer::AwaitReplay(std::chrono::milliseconds timeout)
{
	if (!IsStandby() || !IsRunning() || !fOptions.primary->IsRunning())
		return B_NO_INIT;
	// A commit of its own that waits for the disk: everything committed
	// before it is then written and can reach the standby, up to the
	// position the primary has flushed. The transaction must write a record
	// before its commit: one that only took a transaction id commits
	// without waiting, like the scratch server's own asynchronous commits.
	std::string target;
	PgConnection primary;
	if (primary.Open(fOptions.primary->ConnectionString("postgres")) != B_OK ||
	    primary.Execute("SET synchronous_commit = on; BEGIN; "
	                    "SELECT pg_logical_emit_message(true, 'vantarel', 'replay'); COMMIT") !=
	        B_OK ||
	    primary.QueryValue("SELECT pg_current_wal_flush_lsn()::TEXT", &target) != B_OK) {
		fError = primary.ErrorText();
		return B_ERROR;
	}
	PgConnection standby;
	if (standby.Open(ConnectionString("postgres")) != B_OK) {
		fError = standby.ErrorText();
		return B_ERROR;
	}
	auto deadline = std::chrono::steady_clock::now() + timeout;
	for (;;) {
		std::string replayed;
		// The replay position can be NULL, and a comparison with NULL is neither true nor false;
		// coalesce makes it false, so the loop goes on waiting.
		if (standby.QueryValue("SELECT coalesce(pg_last_wal_replay_lsn() >= $1::PG_LSN, false)",
		                       &replayed, {target}) != B_OK) {
			fError = standby.ErrorText();
			return B_ERROR;
		}
		if (replayed == "t")
			return B_OK;
		// Tested after the query, so even a timeout of zero looks at the standby once.
		if (std::chrono::steady_clock::now() >= deadline) {
			fError = "the standby has not replayed the primary's changes up to " + target;
			return B_TIMED_OUT;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

status_t PgServer::Stop()
{
	// Immediate for a scratch cluster, which is thrown away; fast (clean)
	// for a kept one.
	return _Stop(_IsScratch() ? SIGQUIT : SIGINT);
}

status_t PgServer::Kill()
{
	// Used even for a kept cluster, which then ends as if it had crashed and has to recover from
	// its write-ahead log at the next start.
	return _Stop(SIGQUIT);
}

// One kind of shutdown signal only: while SIGQUIT and SIGINT both wait for
// the postmaster, it takes SIGINT first (the lower number), so a fast
// shutdown sent after an immediate one would still end every session as
// "terminating connection due to administrator command".
status_t PgServer::_Stop(int signal)
{
	// Holds the first error for the caller. The later steps run whatever happens before them, so a
	// server that fails to stop in time does not keep the log open or the guard in place.
	status_t result = B_OK;
	if (fServer != nullptr) {
		int code = 0;
		result = fServer->Stop(signal, kStopTimeout, &code);
		fServer.reset();
	}
	// Comes after the stop, because a running server would still be writing into the directory.
	// The guard is released only after this, so it stays on duty while the server and the
	// directory go away.
	if (fScratch != nullptr) {
		if (status_t status = fScratch->Remove(); status != B_OK && result == B_OK)
			result = status;
		fScratch.reset();
	}
	if (fGuard != nullptr) {
		fGuard->Release();
		fGuard.reset();
	}
	if (fLog >= 0)
		close(fLog);
	fLog = -1;
	fPrivate.reset();
	return result;
}

status_t PgServer::_Fail(status_t status, const std::string& what)
{
	fError = what;
	std::string tail = _LogTail();
	if (!tail.empty())
		fError += "\n--- server log ---\n" + tail;
	return status;
}

std::string PgServer::_LogTail(off_t from) const
{
	// Read through the descriptor opened at start: the name might be
	// anything by now.
	struct stat status;
	if (fLog < 0 || fstat(fLog, &status) != 0 || status.st_size < from)
		return "";
	// With a log of 10000 bytes and from at 0, reading starts at 6000 and gives the last 4000;
	// with from at 9000 it gives the last 1000. For a log of 1000 bytes the difference is
	// negative, and from wins.
	off_t start = std::max(from, status.st_size - kLogTailBytes);
	std::string tail(static_cast<size_t>(status.st_size - start), '\0');
	// pread takes its own position and leaves the file offset alone, which matters because the
	// same descriptor was given to postgres for its output. It may return less than was asked for,
	// so the text is cut to what came.
	ssize_t got = pread(fLog, tail.data(), tail.size(), start);
	tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
	return tail;
}

status_t PgServer::CreateDatabase(const std::string& name, const std::string& templateName,
                                  const std::string& owner)
{
	// Names are identifiers: format's %I quotes them on the server.
	if (owner.empty()) {
		// Without an OWNER clause the new database belongs to the role that connects.
		return _RunComposed("SELECT format('CREATE DATABASE %I TEMPLATE %I', $1::TEXT, $2::TEXT)",
		                    {name, templateName});
	}
	return _RunComposed(
	    "SELECT format('CREATE DATABASE %I TEMPLATE %I OWNER %I', $1::TEXT, $2::TEXT, $3::TEXT)",
	    {name, templateName, owner});
}

status_t PgServer::DropDatabase(const std::string& name)
{
	// FORCE ends the other sessions in the database, which would otherwise make the drop fail. A
	// database that does not exist is no error.
	return _RunComposed("SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', $1::TEXT)",
	                    {name});
}

status_t PgServer::_RunComposed(const std::string& composer, const std::vector<std::string>& names)
{
	// Connects to "postgres" and not to the database named, since a session cannot drop the
	// database it is in, and a template can be copied only while nobody else is connected to it.
	return _OnDatabase("postgres", [&](PgConnection& connection) {
		return connection.ExecuteComposed(composer, names);
	});
}

status_t PgServer::_OnDatabase(const std::string& database,
                               const std::function<status_t(PgConnection&)>& work)
{
	// Each call has a connection of its own, so settings made by one piece of work do not reach
	// the next. The work is skipped when the connection fails, and the error text is copied out
	// before the connection goes away on return.
	PgConnection connection;
	status_t status = connection.Open(ConnectionString(database));
	if (status == B_OK)
		status = work(connection);
	if (status != B_OK)
		fError = connection.ErrorText();
	return status;
}

status_t PgServer::RunSqlFile(const std::string& database, const std::string& path)
{
	return _OnDatabase(database,
	                   [&](PgConnection& connection) { return connection.ExecuteFile(path); });
}

status_t PgServer::LoadSchema(const std::string& database)
{
	return _OnDatabase(database, PgData::LoadSchema);
}

status_t PgServer::Generate(const std::string& database, int64 seed, int64 alerts,
                            const std::string& span)
{
	return _OnDatabase(database, [&](PgConnection& connection) {
		return PgData::Generate(connection, seed, alerts, span);
	});
}

status_t PgServer::GrantReading(const std::string& database)
{
	return _OnDatabase(database, PgRoles::GrantReading);
}
