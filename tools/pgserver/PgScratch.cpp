/*
 * Makes a throw-away directory, marks it with its maker's pid and start time, and clears away
 * directories whose maker is gone. Create() writes the mark that _IsStale() reads in a later run,
 * so the two must agree on its form. RemoveStale() walks the base directory, asks _IsStale() about
 * the directories with the prefix, and stops a server still running in a stale one before it
 * removes the tree.
 */
#include "PgScratch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "PgAccount.h"
#include "PgCluster.h"
#include "PgPrivateDirectory.h"
#include "PgProcessHandle.h"

namespace fs = std::filesystem;

namespace {

const auto kStaleServerStopTimeout = std::chrono::seconds(5);

std::string FirstLine(const std::string& path)
{
	std::ifstream file(path);
	std::string line;
	std::getline(file, line);
	return line;
}

}  // namespace

std::string PgScratch::DefaultBase()
{
	for (const char* name : {"VANTAREL_PG_TMPDIR", "TMPDIR"}) {
		const char* value = getenv(name);
		if (value != nullptr && value[0] == '/')
			return value;
	}
	return "/tmp";
}

status_t PgScratch::Create(const std::string& base, const PgAccount& account)
{
	std::string pattern = base + "/" + kPrefix + "XXXXXX";
	// mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
	// null.
	std::vector<char> path(pattern.begin(), pattern.end());
	path.push_back('\0');
	if (mkdtemp(path.data()) == nullptr)
		return status_from_errno(errno);
	fPath = path.data();
	std::ofstream owner(fPath + "/owner");
	owner << getpid() << ' ' << PgProcessHandle::StartTime(getpid()) << '\n';
	// Closed before the test, because a full disk may show only when the buffer is flushed.
	owner.close();
	if (!owner) {
		static_cast<void>(Remove());
		return B_IO_ERROR;
	}
	int directory = open(fPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	int error = directory < 0 ? errno : 0;
	if (directory >= 0 && fchmod(directory, account.Switches() ? 0711 : 0700) != 0)
		error = errno;
	if (directory >= 0)
		close(directory);
	if (error != 0) {
		static_cast<void>(Remove());
		return status_from_errno(error);
	}
	return B_OK;
}

status_t PgScratch::Remove()
{
	if (fPath.empty())
		return B_OK;
	if (status_t status = PgPrivateDirectory::RemoveTree(fPath); status != B_OK)
		return status;
	// Cleared only on success, so that a failed removal can be tried again.
	fPath.clear();
	return B_OK;
}

void PgScratch::RemoveStale(const std::string& base)
{
	std::error_code error;
	for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
		std::string name = entry.path().filename().string();
		if (name.rfind(kPrefix, 0) != 0 || !entry.is_directory(error))
			continue;
		if (!_IsStale(entry.path().string()))
			continue;
		// The name must match kScratchDataName in PgServer.cpp, or a leftover server would not be
		// found.
		_StopServerIn(entry.path().string() + "/data");
		static_cast<void>(PgPrivateDirectory::RemoveTree(entry.path().string()));
	}
}

bool PgScratch::_IsStale(const std::string& directory)
{
	std::string owner = FirstLine(directory + "/owner");
	size_t blank = owner.find(' ');
	if (blank == std::string::npos) {
		// No owner yet: a harness may be writing it right now, so only an old
		// directory counts as stale.
		std::error_code error;
		auto written = fs::last_write_time(directory, error);
		return !error && fs::file_time_type::clock::now() - written > std::chrono::minutes(10);
	}
	std::string pid = owner.substr(0, blank);
	// The limit of nine digits keeps stoi below within the range of an int.
	if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
		return true;
	// With "1234 567890" the directory is live only while process 1234 has the start time 567890.
	// A process that is gone gives "" and a reused pid gives another time, so both count as stale.
	return PgProcessHandle::StartTime(std::stoi(pid)) != owner.substr(blank + 1);
}

void PgScratch::_StopServerIn(const std::string& dataDirectory)
{
	pid_t server = PgCluster::RunningServer(dataDirectory);
	if (server <= 0)
		return;
	// The hold first, the check again after it: the process that is checked
	// is then the one that gets the signal, whatever became of the number.
	PgProcessHandle handle(server);
	if (handle.InitCheck() != B_OK || PgCluster::RunningServer(dataDirectory) != server)
		return;
	// An immediate shutdown, since the data is about to be deleted and a clean one would gain
	// nothing.
	static_cast<void>(handle.Signal(SIGQUIT));
	if (!handle.AwaitEnd(kStaleServerStopTimeout))
		static_cast<void>(handle.Signal(SIGKILL));
}
