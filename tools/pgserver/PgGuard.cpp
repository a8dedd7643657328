#include "PgGuard.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// $1 is the directory, $2 "remove" or "keep". The server gets a fast
// shutdown (SIGINT), which keeps a kept cluster consistent; SIGKILL follows
// if it has not gone in ten seconds.
const char* const kGuardScript = R"(trap '' INT TERM HUP QUIT PIPE
pid=
while read -r word arg; do
	case "$word" in
	pid) pid=$arg ;;
	done) exit 0 ;;
	esac
done
if [ -n "$pid" ]; then
	kill -INT "$pid" 2>/dev/null
	n=0
	while kill -0 "$pid" 2>/dev/null && [ "$n" -lt 100 ]; do
		sleep 0.1
		n=$((n + 1))
	done
	kill -KILL "$pid" 2>/dev/null
fi
if [ "$2" = remove ]; then
	rm -rf -- "$1"
fi
exit 0
)";

}  // namespace

PgGuard::PgGuard() = default;

PgGuard::~PgGuard()
{
	// Dropping the socket without Release() lets the guard clean up.
	if (fSocket >= 0)
		close(fSocket);
}

status_t PgGuard::Start(const std::string& directory, bool removeDirectory)
{
	// A socket rather than a pipe: writing to it after the guard is gone
	// (killed by someone else) fails instead of raising SIGPIPE.
	int ends[2];
	if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
		return status_from_errno(errno);
	fDirectory = directory;
	fProcess.emplace(std::vector<std::string>{"/bin/sh", "-c", kGuardScript, "vantarel-pg-guard",
	                                          directory, removeDirectory ? "remove" : "keep"});
	fProcess->SetInput(ends[0]);
	fProcess->SetNewSession(true);
	status_t status = fProcess->Start();
	close(ends[0]);
	if (status != B_OK) {
		close(ends[1]);
		return status;
	}
	fSocket = ends[1];
	return B_OK;
}

status_t PgGuard::Watch(pid_t server)
{
	return _Send("pid " + std::to_string(server) + "\n");
}

void PgGuard::Release()
{
	if (fSocket < 0)
		return;
	// A failed write leaves only the end of file, after which the guard
	// finds nothing left to stop or remove.
	static_cast<void>(_Send("done\n"));
	close(fSocket);
	fSocket = -1;
	int code = 0;
	if (fProcess->Wait(std::chrono::seconds(10), &code) != B_OK)
		static_cast<void>(fProcess->Stop(SIGKILL, std::chrono::seconds(5), &code));
}

status_t PgGuard::_Send(const std::string& line)
{
	if (fSocket < 0)
		return B_NO_INIT;
	ssize_t written = send(fSocket, line.data(), line.size(), MSG_NOSIGNAL);
	return written == static_cast<ssize_t>(line.size()) ? B_OK : B_IO_ERROR;
}
