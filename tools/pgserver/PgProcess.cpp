#include "PgProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "PgAccount.h"

extern char** environ;

namespace {

const int kExecFailed = 127;

// Copies the strings into a NULL-terminated array that exec can take.
std::vector<char*> CStrings(std::vector<std::string>& strings)
{
	std::vector<char*> pointers;
	for (std::string& s : strings)
		pointers.push_back(s.data());
	pointers.push_back(nullptr);
	return pointers;
}

// Whether entry ("NAME=value") names a variable that overrides ("NAME=..."
// entries) also sets or removed (bare names) takes away.
bool Overridden(const std::string& entry, const std::vector<std::string>& overrides,
                const std::vector<std::string>& removed)
{
	std::string name = entry.substr(0, entry.find('=') + 1);
	for (const std::string& own : overrides) {
		if (own.compare(0, name.size(), name) == 0)
			return true;
	}
	for (const std::string& gone : removed) {
		if (gone + "=" == name)
			return true;
	}
	return false;
}

// Puts descriptor on first to last and closes it, so that the program gets
// no stray copy of it. Safe between fork and exec.
void MoveDescriptor(int descriptor, int first, int last)
{
	if (descriptor < 0)
		return;
	for (int target = first; target <= last; target++)
		dup2(descriptor, target);
	if (descriptor > STDERR_FILENO)
		close(descriptor);
}

}  // namespace

PgProcess::PgProcess(std::vector<std::string> arguments) : fArguments(std::move(arguments)) {}

void PgProcess::SetEnvironment(const std::string& name, const std::string& value)
{
	fEnvironment.push_back(name + "=" + value);
}

void PgProcess::UnsetEnvironment(const std::string& name)
{
	fUnset.push_back(name);
}

status_t PgProcess::Start()
{
	if (fArguments.empty() || fId > 0 || fInputText.size() > kMaxInputText)
		return B_BAD_VALUE;

	// Everything the child needs is prepared here: between fork and exec only
	// async-signal-safe calls are allowed.
	std::vector<std::string> environment;
	for (char** e = environ; *e != nullptr; e++) {
		if (!Overridden(*e, fEnvironment, fUnset))
			environment.push_back(*e);
	}
	environment.insert(environment.end(), fEnvironment.begin(), fEnvironment.end());
	std::vector<char*> argv = CStrings(fArguments);
	std::vector<char*> envp = CStrings(environment);

	pid_t parent = getpid();
	pid_t child = fork();
	if (child < 0)
		return status_from_errno(errno);
	if (child == 0)
		_ExecChild(parent, argv.data(), envp.data());
	// Taken before the child can be reaped, so it is this child's.
	fHandle.emplace(child);
	if (status_t status = fHandle->InitCheck(); status != B_OK) {
		// Never reaped yet, so the number is still this child's.
		kill(child, SIGKILL);
		while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
		}
		fHandle.reset();
		return status;
	}
	fId = child;
	return B_OK;
}

void PgProcess::_ExecChild(pid_t parent, char* const* argv, char* const* envp) const
{
	if (fNewSession)
		setsid();
	// A process of its own session has no terminal to read from.
	if (fInput >= 0)
		dup2(fInput, STDIN_FILENO);
	else if (fNewSession)
		MoveDescriptor(open("/dev/null", O_RDONLY), STDIN_FILENO, STDIN_FILENO);
	// The output file is opened with the caller's rights, so it may lie where
	// the account could not create it.
	if (fOutput >= 0) {
		MoveDescriptor(dup(fOutput), STDOUT_FILENO, STDERR_FILENO);
	} else if (!fOutputFile.empty()) {
		int out = open(fOutputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0644);
		if (out < 0)
			_exit(kExecFailed);
		MoveDescriptor(out, STDOUT_FILENO, STDERR_FILENO);
	}
	if (fAccount != nullptr && fAccount->DropPrivileges() != 0)
		_exit(kExecFailed);
	if (!fInputText.empty())
		_FeedInputText();
	// Set after the change of user, which clears it.
	if (fDeathSignal != 0) {
		prctl(PR_SET_PDEATHSIG, fDeathSignal);
		if (getppid() != parent)
			_exit(kExecFailed);
	}
	execvpe(argv[0], argv, envp);
	_exit(kExecFailed);
}

// A pipe made by the account itself, which it may also reopen by name as
// /dev/stdin; one made before the change of user would belong to the caller.
void PgProcess::_FeedInputText() const
{
	int ends[2];
	if (pipe(ends) != 0)
		_exit(kExecFailed);
	const char* text = fInputText.data();
	size_t left = fInputText.size();
	while (left > 0) {
		ssize_t written = write(ends[1], text, left);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			_exit(kExecFailed);
		text += written;
		left -= static_cast<size_t>(written);
	}
	close(ends[1]);
	MoveDescriptor(ends[0], STDIN_FILENO, STDIN_FILENO);
}

bool PgProcess::_Reap(int options, int* exitCode)
{
	int status = 0;
	pid_t done;
	do
		done = waitpid(fId, &status, options);
	while (done < 0 && errno == EINTR);
	if (done == 0)
		return false;
	if (done < 0)
		*exitCode = kExecFailed;
	else if (WIFEXITED(status))
		*exitCode = WEXITSTATUS(status);
	else
		*exitCode = 128 + WTERMSIG(status);
	fId = -1;
	return true;
}

status_t PgProcess::Wait(std::chrono::milliseconds timeout, int* exitCode)
{
	if (fId <= 0)
		return B_NO_INIT;
	int code = 0;
	auto deadline = std::chrono::steady_clock::now() + timeout;
	while (!_Reap(WNOHANG, &code)) {
		if (std::chrono::steady_clock::now() >= deadline)
			return B_TIMED_OUT;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	if (exitCode != nullptr)
		*exitCode = code;
	return B_OK;
}

status_t PgProcess::Stop(int signal, std::chrono::milliseconds timeout, int* exitCode)
{
	if (fId <= 0)
		return B_NO_INIT;
	static_cast<void>(Signal(signal));
	if (Wait(timeout, exitCode) == B_OK)
		return B_OK;
	static_cast<void>(Signal(SIGKILL));
	return Wait(std::chrono::seconds(10), exitCode);
}

status_t PgProcess::Signal(int signal) const
{
	if (fId <= 0)
		return B_NO_INIT;
	return fHandle->Signal(signal);
}

status_t PgProcess::Run(std::vector<std::string> arguments, const PgAccount* account,
                        const std::string& outputFile)
{
	PgProcess process(std::move(arguments));
	process.SetAccount(account);
	process.SetOutputFile(outputFile);
	if (status_t status = process.Start(); status != B_OK)
		return status;
	int code = 0;
	if (status_t status = process.Wait(std::chrono::minutes(5), &code); status != B_OK) {
		// The time-out is what the caller hears about; the kill only cleans up.
		static_cast<void>(process.Stop(SIGKILL, std::chrono::seconds(5), &code));
		return status;
	}
	return code == 0 ? B_OK : B_ERROR;
}
