#include "PgAccount.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "PgProcess.h"

namespace {

const int kCreateAttempts = 100;

}  // namespace

status_t PgAccount::Resolve()
{
	if (geteuid() != 0) {
		fSwitches = false;
		fUid = geteuid();
		fGid = getegid();
		passwd entry{};
		passwd* found = nullptr;
		std::vector<char> buffer(16384);
		getpwuid_r(fUid, &entry, buffer.data(), buffer.size(), &found);
		fName = found != nullptr ? found->pw_name : std::to_string(fUid);
		return B_OK;
	}
	fSwitches = true;
	// Harnesses starting side by side on a fresh machine race to create the
	// account; useradd fails for all but one while /etc/passwd is locked, so
	// the others try again until the account shows up.
	status_t status = B_NAME_NOT_FOUND;
	for (int attempt = 0; attempt < kCreateAttempts; attempt++) {
		if ((status = _Lookup(kPgAccountName)) == B_OK)
			return B_OK;
		if (_CreateSystemUser() != B_OK)
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
	}
	return status;
}

status_t PgAccount::_Lookup(const char* name)
{
	passwd entry{};
	passwd* found = nullptr;
	std::vector<char> buffer(16384);
	int error = getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found);
	if (found == nullptr)
		return error != 0 ? status_from_errno(error) : B_NAME_NOT_FOUND;
	if (found->pw_uid == 0)
		return B_NOT_ALLOWED;
	fUid = found->pw_uid;
	fGid = found->pw_gid;
	fName = found->pw_name;
	return B_OK;
}

status_t PgAccount::_CreateSystemUser() const
{
	return PgProcess::Run({"/usr/sbin/useradd", "--system", "--user-group", "--no-create-home",
	                       "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
	                       "--comment", "Vantarel test database", kPgAccountName},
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

status_t PgAccount::Adopt(const std::string& path) const
{
	if (!fSwitches)
		return B_OK;
	return chown(path.c_str(), fUid, fGid) == 0 ? B_OK : status_from_errno(errno);
}

bool PgAccount::CanEnter(const std::string& path) const
{
	if (!fSwitches)
		return access(path.c_str(), X_OK | W_OK) == 0;
	pid_t child = fork();
	if (child < 0)
		return false;
	if (child == 0)
		_exit(DropPrivileges() == 0 && access(path.c_str(), X_OK) == 0 ? 0 : 1);
	int status = 0;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
	}
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
