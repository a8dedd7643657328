#include <StandardStreams.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <LineWriter.h>

namespace {

void open_if_closed(int descriptor)
{
	if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
		return;
	// The lowest free number is this one, as those below it are open.
	int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
	if (opened >= 0 && opened != descriptor) {
		dup2(opened, descriptor);
		close(opened);
	}
}

}  // namespace

void prepare_standard_descriptors()
{
	for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
		open_if_closed(descriptor);
	signal(SIGPIPE, SIG_IGN);
}

void prepare_standard_streams()
{
	prepare_standard_descriptors();
	LineWriter::Standard();
}
