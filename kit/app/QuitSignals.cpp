/*
 * Turns SIGTERM, SIGINT and SIGHUP into a B_QUIT_REQUESTED message for the target. Block holds the
 * signals pending, and the object's own thread reads them from a signalfd. New threads inherit the
 * mask, so Block must run before other threads start, or a signal could take its default action
 * there.
 */
#include <QuitSignals.h>

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <AppDefs.h>
#include <Errors.h>
#include <Log.h>

namespace {

sigset_t quit_signals()
{
	sigset_t signals;
	sigemptyset(&signals);
	for (int signal : {SIGTERM, SIGINT, SIGHUP})
		sigaddset(&signals, signal);
	return signals;
}

// The signal's default action, now: it ends the process.
[[noreturn]] void end_by(int signal)
{
	struct sigaction action = {};
	action.sa_handler = SIG_DFL;
	sigaction(signal, &action, nullptr);
	sigset_t only;
	sigemptyset(&only);
	sigaddset(&only, signal);
	// Still blocked here, the signal stays pending until the unblocking below delivers it; _exit
	// is a fallback, giving 143 for SIGTERM (15).
	raise(signal);
	pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
	_exit(128 + signal);
}

}  // namespace

void QuitSignals::Block()
{
	sigset_t signals = quit_signals();
	pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

QuitSignals::QuitSignals(const BMessenger& target)
    : fTarget(target), fSignals(-1), fStop(eventfd(0, EFD_CLOEXEC))
{
	sigset_t signals = quit_signals();
	fSignals = signalfd(-1, &signals, SFD_CLOEXEC);
	if (fSignals < 0 || fStop < 0) {
		log_error("signals cannot end the program cleanly: %s", strerror(errno));
		return;
	}
	fThread = std::thread([this] { _Run(); });
}

QuitSignals::~QuitSignals()
{
	if (fThread.joinable()) {
		uint64_t one = 1;
		[[maybe_unused]] ssize_t written = write(fStop, &one, sizeof one);
		// The thread polls both descriptors, so it must end before they are closed.
		fThread.join();
	}
	for (int fd : {fSignals, fStop}) {
		if (fd >= 0)
			close(fd);
	}
}

void QuitSignals::_Run()
{
	pollfd waits[2] = {{fSignals, POLLIN, 0}, {fStop, POLLIN, 0}};
	for (;;) {
		int ready = poll(waits, 2, -1);
		if (ready < 0 && errno == EINTR)
			continue;
		// Stop is checked first: a signal arriving together with it is not forwarded.
		if (ready < 0 || (waits[1].revents & POLLIN) != 0)
			return;
		signalfd_siginfo info;
		if (read(fSignals, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
			_Received(static_cast<int>(info.ssi_signo));
	}
}

void QuitSignals::_Received(int signal)
{
	// A second signal, even a different one, ends the process without waiting for the target.
	if (++fReceived > 1)
		end_by(signal);
	status_t status = fTarget.SendMessage(B_QUIT_REQUESTED);
	if (status != B_OK)
		end_by(signal);
}
