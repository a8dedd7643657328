/*
 * Opens a pid file descriptor, sends signals through it and polls it for the end of the process.
 * The constructor leaves either a descriptor or an error status, and Signal() and AwaitEnd() test
 * the descriptor before they use it. StartTime() needs no descriptor: it reads /proc and gives the
 * mark by which a caller can tell a reused pid.
 */
#include "PgProcessHandle.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

// The kernel's numbers, for a C library without the wrappers.
#ifndef SYS_pidfd_open
constexpr long SYS_pidfd_open = 434;
#endif
#ifndef SYS_pidfd_send_signal
constexpr long SYS_pidfd_send_signal = 424;
#endif

const int kStartTimeField = 22;

}  // namespace

PgProcessHandle::PgProcessHandle(pid_t pid)
{
	fDescriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
	fStatus = fDescriptor >= 0 ? B_OK : status_from_errno(errno);
}

PgProcessHandle::~PgProcessHandle()
{
	if (fDescriptor >= 0)
		close(fDescriptor);
}

status_t PgProcessHandle::Signal(int signal) const
{
	if (fDescriptor < 0)
		return B_NO_INIT;
	int error = Send(fDescriptor, signal);
	return error == 0 ? B_OK : status_from_errno(error);
}

int PgProcessHandle::Send(int descriptor, int signal)
{
	// A signal handler may call this, so errno is put back for the code it interrupted. The
	// failure travels in the return value, which is why Signal() converts that and not errno.
	int saved = errno;
	int error = 0;
	if (syscall(SYS_pidfd_send_signal, descriptor, signal, nullptr, 0) != 0)
		error = errno;
	errno = saved;
	return error;
}

bool PgProcessHandle::AwaitEnd(std::chrono::milliseconds timeout) const
{
	if (fDescriptor < 0)
		return false;
	// The descriptor becomes readable when the process ends.
	pollfd ended{fDescriptor, POLLIN, 0};
	auto deadline = std::chrono::steady_clock::now() + timeout;
	for (;;) {
		// Worked out again after an interrupted poll: with a timeout of 500 ms and a signal after
		// 200, the next poll gets 300. It is clamped at 0 because a negative timeout would make
		// poll wait forever.
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
		    deadline - std::chrono::steady_clock::now());
		int ready = poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
		if (ready > 0)
			return true;
		if (ready == 0 || errno != EINTR)
			return false;
	}
}

std::string PgProcessHandle::StartTime(pid_t pid)
{
	std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
	std::string line;
	if (pid <= 0 || !std::getline(stat, line))
		return "";
	// The name in parentheses may hold blanks; the fields after it do not.
	size_t end = line.rfind(')');
	if (end == std::string::npos)
		return "";
	// The text after the parenthesis begins at field 3, so the loop reads 20 words, fields 3 to
	// 22, and the last one read is the result. A shorter line gives "".
	std::istringstream fields(line.substr(end + 1));
	std::string field;
	for (int number = 3; number <= kStartTimeField; number++) {
		if (!(fields >> field))
			return "";
	}
	return field;
}
