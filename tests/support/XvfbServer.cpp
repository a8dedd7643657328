/*
 * Forks and execs Xvfb, then blocks the constructor until the server writes its display number
 * into a pipe. That number becomes fDisplayName. A failed start goes through the same Stop() as a
 * normal end, so a child that was forked is reaped either way.
 */
#include "XvfbServer.h"

#include "WaitFor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

// Xvfb on a loaded machine can take a few seconds to read its keymaps.
constexpr int kStartTimeoutMs = 20000;
constexpr int kStopTimeoutMs = 3000;

[[noreturn]] void exec_server(const std::vector<std::string>& arguments)
{
	// The server must not outlive a test that crashed (the signal comes when
	// the thread that started it ends).
	prctl(PR_SET_PDEATHSIG, SIGTERM);
	int null = open("/dev/null", O_RDWR);
	if (null >= 0) {
		dup2(null, STDIN_FILENO);
		dup2(null, STDOUT_FILENO);
		dup2(null, STDERR_FILENO);
	}
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	execvp(argv[0], argv.data());
	// Reached only when exec failed. _exit skips the exit handlers and stdio buffers copied from
	// the test, and the closing pipe tells the parent.
	_exit(127);
}

bool wait_for_exit(pid_t pid, int timeoutMs)
{
	return WaitFor(
	    [&] {
		    pid_t result = waitpid(pid, nullptr, WNOHANG);
		    // ECHILD means there is no such child left to wait for, so it counts as ended.
		    return result == pid || (result < 0 && errno == ECHILD);
	    },
	    static_cast<bigtime_t>(timeoutMs) * 1000);
}

}  // namespace

XvfbServer::XvfbServer(int32 width, int32 height) : fPid(-1), fStatus(B_NO_INIT)
{
	fStatus = _Start(width, height);
	if (fStatus != B_OK)
		Stop();
}

XvfbServer::~XvfbServer()
{
	Stop();
}

status_t XvfbServer::_Start(int32 width, int32 height)
{
	int fds[2];
	if (pipe2(fds, O_CLOEXEC) != 0) {
		fError = std::string("pipe: ") + std::strerror(errno);
		return B_ERROR;
	}
	// Only the write end may reach the server.
	int writeFd = fcntl(fds[1], F_DUPFD, 3);
	// The F_DUPFD copy lacks close-on-exec, so it survives exec; being 3 or higher, it is not
	// overwritten when exec_server redirects 0 to 2.
	close(fds[1]);
	std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
	std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(writeFd),
	                                      "-screen",   "0",          screen,
	                                      "-nolisten", "tcp",        "-noreset"};
	fPid = fork();
	if (fPid == 0)
		exec_server(arguments);
	// While the parent held a write end, a dead server would give no end of file, and the poll
	// would run its full 20 seconds.
	close(writeFd);
	if (fPid < 0) {
		fError = std::string("fork: ") + std::strerror(errno);
		close(fds[0]);
		return B_ERROR;
	}
	status_t status = _ReadDisplayNumber(fds[0]);
	close(fds[0]);
	return status;
}

status_t XvfbServer::_ReadDisplayNumber(int fd)
{
	std::string number;
	pollfd poller = {fd, POLLIN, 0};
	// The number may come in pieces: "9" and then "9\n" give ":99".
	while (number.empty() || number.back() != '\n') {
		int ready = poll(&poller, 1, kStartTimeoutMs);
		if (ready <= 0) {
			fError = ready == 0 ? "Xvfb did not start in time" : std::strerror(errno);
			return B_TIMED_OUT;
		}
		char buffer[32];
		ssize_t length = read(fd, buffer, sizeof(buffer));
		if (length <= 0) {
			fError = "Xvfb exited before it told its display number (is xvfb installed?)";
			return B_ERROR;
		}
		number.append(buffer, static_cast<size_t>(length));
	}
	number.pop_back();
	fDisplayName = ":" + number;
	return B_OK;
}

void XvfbServer::Stop()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	if (!wait_for_exit(fPid, kStopTimeoutMs)) {
		kill(fPid, SIGKILL);
		waitpid(fPid, nullptr, 0);
	}
	// Makes a second Stop(), such as the destructor's, do nothing.
	fPid = -1;
}
