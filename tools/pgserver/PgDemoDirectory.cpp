/*
 * Settles on a path for the cluster, locks a file beside it and, on a reset, removes the tree. The
 * lock file and the server log lie in the parent directory, reached through fPrivate, so both
 * outlast the removal. Claim() must come before the log calls, since it opens that parent. A
 * caller takes LogEnd() before a step and passes it to LogSince() afterwards to get what the step
 * logged.
 */
#include "PgDemoDirectory.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "PgAccount.h"
#include "PgCluster.h"
#include "PgServer.h"

namespace fs = std::filesystem;

namespace {

// A relative or empty value in the environment is ignored, as if it were unset.
std::string FallbackDirectory()
{
	const char* directory = getenv("VANTAREL_DEMO_FALLBACK_DIR");
	return directory != nullptr && directory[0] == '/' ? directory
	                                                   : PgDemoDirectory::kFallbackDirectory;
}

}  // namespace

PgDemoDirectory::PgDemoDirectory(std::string requested)
    : fPath(fs::absolute(requested).lexically_normal().string())
{
	// With the slash kept, "/x/pg/" would have the parent "/x/pg" and an empty file name, which
	// would put the lock inside the cluster.
	if (fPath.size() > 1 && fPath.back() == '/')
		fPath.pop_back();
}

PgDemoDirectory::~PgDemoDirectory()
{
	if (fLock >= 0)
		close(fLock);
}

status_t PgDemoDirectory::Claim(bool reset)
{
	if (status_t status = _Choose(); status != B_OK)
		return status;
	if (status_t status = _Lock(); status != B_OK)
		return status;
	return reset ? _Reset() : B_OK;
}

status_t PgDemoDirectory::_Choose()
{
	PgAccount account;
	if (account.Resolve() != B_OK)
		return _Fail(B_ERROR, "no account to run the database server as");
	// The parent is what gets checked and opened: the cluster itself may not exist yet.
	std::string parent = fs::path(fPath).parent_path().string();
	if (account.Switches() && !PgPrivateDirectory::IsUsable(parent, account)) {
		// Root's home is closed to the server's account; use a system place.
		std::string fallback = FallbackDirectory();
		fNotice =
		    account.Name() + " cannot safely reach " + fPath + "; using " + fallback + " instead";
		fPath = fallback;
		parent = fs::path(fPath).parent_path().string();
	}
	if (fPrivate.Open(parent, account) != B_OK)
		return _Fail(B_ERROR, "cannot use " + fPath + ": " + fPrivate.ErrorText());
	return B_OK;
}

status_t PgDemoDirectory::_Lock()
{
	std::string name = fs::path(fPath).filename().string() + ".lock";
	if (fPrivate.OpenFile(name, false, &fLock) != B_OK)
		return _Fail(B_ERROR, fPrivate.ErrorText());
	// The kernel drops the lock when the descriptor closes, also after a crash, so a leftover lock
	// file blocks nobody. LOCK_NB makes a second run fail at once instead of waiting.
	if (flock(fLock, LOCK_EX | LOCK_NB) != 0) {
		std::string holder;
		static_cast<void>(fPrivate.ReadFile(name, &holder));
		holder = holder.substr(0, holder.find('\n'));
		return _Fail(B_BUSY, "a demo is already running with this database (" + fPath +
		                         ", process " + holder + "); leaving it alone.");
	}
	// Written only under the lock, so a losing run does not overwrite the holder's number. The
	// number serves only the busy message, so failing to write it does not fail the claim.
	std::string pid = std::to_string(getpid()) + "\n";
	if (ftruncate(fLock, 0) != 0 || pwrite(fLock, pid.data(), pid.size(), 0) < 0)
		fNotice += (fNotice.empty() ? "" : "; ") + std::string("cannot note this process in ") +
		           fPrivate.PathOf(name);
	return B_OK;
}

status_t PgDemoDirectory::_Reset()
{
	// The lock keeps other demos out, but not a server started by hand.
	if (pid_t server = PgCluster::RunningServer(fPath); server > 0) {
		return _Fail(B_BUSY, "a database server (process " + std::to_string(server) +
		                         ") is already running in " + fPath + "; not removing it.");
	}
	if (PgPrivateDirectory::RemoveTree(fPath) != B_OK)
		return _Fail(B_ERROR, "cannot remove " + fPath);
	return B_OK;
}

std::string PgDemoDirectory::LogPath() const
{
	return fPrivate.PathOf(PgServer::kLogFileName);
}

int PgDemoDirectory::_OpenLog()
{
	// Through the open directory, never through a symlink.
	int fd = -1;
	if (fPrivate.Path().empty() || fPrivate.OpenFile(PgServer::kLogFileName, false, &fd) != B_OK)
		return -1;
	return fd;
}

off_t PgDemoDirectory::LogEnd()
{
	int fd = _OpenLog();
	struct stat status;
	off_t end = fd >= 0 && fstat(fd, &status) == 0 ? status.st_size : 0;
	if (fd >= 0)
		close(fd);
	return end;
}

std::string PgDemoDirectory::LogSince(off_t end)
{
	int fd = _OpenLog();
	struct stat status;
	if (fd < 0 || fstat(fd, &status) != 0 || status.st_size <= end) {
		if (fd >= 0)
			close(fd);
		return "";
	}
	// With end 1000, a log of 200000 bytes is read from 134464, its last 65536 bytes; one of 5000
	// is read from 1000.
	off_t start = std::max(end, status.st_size - kLogExcerptBytes);
	std::string text(static_cast<size_t>(status.st_size - start), '\0');
	ssize_t got = pread(fd, text.data(), text.size(), start);
	close(fd);
	// Cuts the zero bytes that a short or failed read leaves at the end.
	text.resize(got > 0 ? static_cast<size_t>(got) : 0);
	return text;
}

status_t PgDemoDirectory::_Fail(status_t status, const std::string& what)
{
	fError = what;
	return status;
}
