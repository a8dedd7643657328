#include "PgAccount.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "PgProcess.h"

namespace {

// An account is used only once every lookup finds it, waiting this long at
// most for one that is being made.
const auto kVisibleTimeout = std::chrono::seconds(10);
const auto kVisiblePoll = std::chrono::milliseconds(20);
const size_t kLookupBuffer = 16384;

// Writes contents to path, creating it with mode 0600 but never following a
// symlink; returns 0 or the errno. Safe between fork and exec.
int WriteWithoutFollowing(const char* path, const char* contents, size_t size)
{
	int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0)
		return errno;
	while (size > 0) {
		ssize_t written = write(fd, contents, size);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0) {
			int error = written < 0 ? errno : EIO;
			close(fd);
			return error;
		}
		contents += written;
		size -= static_cast<size_t>(written);
	}
	return close(fd) == 0 ? 0 : errno;
}

// Runs work in a child that has become account, and returns its result (an
// errno value, 0 for success).
template <typename Work>
int AsAccount(const PgAccount& account, Work work)
{
	pid_t child = fork();
	if (child < 0)
		return errno;
	if (child == 0)
		_exit(account.DropPrivileges() == 0 ? work() : EPERM);
	int status = 0;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
	}
	return WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
}

}  // namespace

PgAccount::PgAccount(std::string systemName) : fSystemName(std::move(systemName)) {}

status_t PgAccount::Resolve()
{
	if (geteuid() != 0) {
		fSwitches = false;
		fUid = geteuid();
		fGid = getegid();
		passwd entry{};
		passwd* found = nullptr;
		std::vector<char> buffer(kLookupBuffer);
		getpwuid_r(fUid, &entry, buffer.data(), buffer.size(), &found);
		fName = found != nullptr ? found->pw_name : std::to_string(fUid);
		return B_OK;
	}
	fSwitches = true;
	if (_LookUp(fSystemName) == B_OK)
		return B_OK;
	return _ResolveSystemUser();
}

status_t PgAccount::_ResolveSystemUser()
{
	// Harnesses starting side by side on a fresh machine would each run
	// useradd, which checks for the name before it locks /etc/passwd: a
	// second one replaces the account just made with a new uid, and whoever
	// took the first uid runs a server that cannot look itself up. Under the
	// lock one creates the account, and the others find it.
	int lock = open(kCreationLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (lock < 0)
		return status_from_errno(errno);
	while (flock(lock, LOCK_EX) != 0) {
		if (errno != EINTR) {
			int error = errno;
			close(lock);
			return status_from_errno(error);
		}
	}
	status_t status = _LookUp(fSystemName);
	if (status == B_NAME_NOT_FOUND) {
		status = _CreateSystemUser();
		if (status == B_OK)
			status = _AwaitVisible();
	} else if (status == B_BUSY) {
		status = _AwaitVisible();
	}
	close(lock);
	return status;
}

// B_OK once name, its uid and its group all resolve; B_BUSY while only some
// of them do.
status_t PgAccount::_LookUp(const std::string& name)
{
	passwd entry{};
	passwd* found = nullptr;
	std::vector<char> buffer(kLookupBuffer);
	int error = getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
	if (found == nullptr)
		return error != 0 ? status_from_errno(error) : B_NAME_NOT_FOUND;
	if (found->pw_uid == 0)
		return B_NOT_ALLOWED;
	uid_t uid = found->pw_uid;
	gid_t gid = found->pw_gid;

	passwd byUid{};
	std::vector<char> uidBuffer(kLookupBuffer);
	if (getpwuid_r(uid, &byUid, uidBuffer.data(), uidBuffer.size(), &found) != 0 ||
	    found == nullptr || name != found->pw_name)
		return B_BUSY;
	group byGid{};
	group* foundGroup = nullptr;
	std::vector<char> groupBuffer(kLookupBuffer);
	if (getgrgid_r(gid, &byGid, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 ||
	    foundGroup == nullptr)
		return B_BUSY;
	fUid = uid;
	fGid = gid;
	fName = name;
	return B_OK;
}

status_t PgAccount::_AwaitVisible()
{
	auto deadline = std::chrono::steady_clock::now() + kVisibleTimeout;
	status_t status;
	while ((status = _LookUp(fSystemName)) == B_BUSY || status == B_NAME_NOT_FOUND) {
		if (std::chrono::steady_clock::now() >= deadline)
			return B_TIMED_OUT;
		std::this_thread::sleep_for(kVisiblePoll);
	}
	return status;
}

status_t PgAccount::_CreateSystemUser() const
{
	return PgProcess::Run({"/usr/sbin/useradd", "--system", "--user-group", "--no-create-home",
	                       "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
	                       "--comment", "Vantarel test database", fSystemName},
	                      nullptr, "/dev/null");
}

int PgAccount::DropPrivileges() const
{
	if (!fSwitches)
		return 0;
	if (setgroups(0, nullptr) != 0 || setgid(fGid) != 0 || setuid(fUid) != 0)
		return -1;
	return 0;
}

bool PgAccount::CanEnter(const std::string& path) const
{
	if (!fSwitches)
		return access(path.c_str(), X_OK | W_OK) == 0;
	const char* directory = path.c_str();
	return AsAccount(*this, [directory] { return access(directory, X_OK) == 0 ? 0 : 1; }) == 0;
}

status_t PgAccount::WriteFile(const std::string& path, const std::string& contents) const
{
	const char* target = path.c_str();
	const char* data = contents.data();
	size_t size = contents.size();
	auto work = [=] { return WriteWithoutFollowing(target, data, size); };
	int error = fSwitches ? AsAccount(*this, work) : work();
	return error == 0 ? B_OK : status_from_errno(error);
}
