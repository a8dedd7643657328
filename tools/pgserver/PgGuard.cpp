#include "PgGuard.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "PgProcessHandle.h"

namespace {

// $1 is the directory, $2 "remove" or "keep". The guard is not the server's
// parent, so the number it was told may belong to another process by the
// time it acts: before each signal it checks that the process with that
// number started when the server did. The server gets a fast shutdown
// (SIGINT), which keeps a kept cluster consistent; SIGKILL follows if it has
// not gone in ten seconds.
const char* const kGuardScript = R"script(trap '' INT TERM HUP QUIT PIPE
pid=
started=
started_at() {
	{ read -r line < "/proc/$1/stat"; } 2>/dev/null || return 1
	set -f
	set -- ${line##*) }
	[ "$#" -ge 20 ] || return 1
	shift 19
	printf '%s' "$1"
}
is_server() {
	[ -n "$pid" ] && [ -n "$started" ] && [ "$(started_at "$pid")" = "$started" ]
}
while read -r word arg start; do
	case "$word" in
	pid) pid=$arg started=$start ;;
	done) exit 0 ;;
	esac
done
if is_server; then
	kill -INT "$pid" 2>/dev/null
	n=0
	while is_server && [ "$n" -lt 100 ]; do
		sleep 0.1
		n=$((n + 1))
	done
	is_server && kill -KILL "$pid" 2>/dev/null
fi
if [ "$2" = remove ]; then
	rm -rf -- "$1"
fi
exit 0
)script";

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
	std::string started = PgProcessHandle::StartTime(server);
	if (started.empty())
		return B_BAD_VALUE;
	return _Send("pid " + std::to_string(server) + " " + started + "\n");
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
