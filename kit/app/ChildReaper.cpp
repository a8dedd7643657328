/*
 * Waits for the child processes handed to Watch in one background thread, started on first use.
 * The thread sleeps in poll on a wake descriptor plus a descriptor for each child that has one,
 * then lets waitpid decide which have ended. fMutex guards the child list and fStopping and is
 * released during poll; where fRunLock is also needed, it is taken first.
 */
#include "ChildReaper.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <Log.h>
#include <SupportDefs.h>

namespace BPrivate {

namespace {

// Children without a process descriptor are checked this often.
const int kPollIntervalMs = 200;

}  // namespace

ChildReaper& ChildReaper::Default()
{
	static ChildReaper sReaper;
	return sReaper;
}

ChildReaper::ChildReaper() : fWakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), fStopping(false)
{
	if (fWakeFd < 0)
		log_error("cannot create the child reaper's event: %s",
		          strerror_status(status_from_errno(errno)));
}

ChildReaper::~ChildReaper()
{
	Stop();
	std::lock_guard<std::mutex> guard(fMutex);
	for (const Child& child : fChildren) {
		if (child.pidfd >= 0)
			close(child.pidfd);
	}
	if (fWakeFd >= 0)
		close(fWakeFd);
}

void ChildReaper::Watch(pid_t child)
{
	std::lock_guard<std::mutex> running(fRunLock);
	std::lock_guard<std::mutex> guard(fMutex);
	// The C library's wrapper lacks C linkage in this version; the call is the same.
	int pidfd = int(syscall(SYS_pidfd_open, child, 0));
	fChildren.push_back(Child{child, pidfd});
	if (!fThread.joinable()) {
		// Reset before the thread starts, or _Run would see the earlier Stop and return at once.
		fStopping = false;
		fThread = std::thread([this] { _Run(); });
	}
	_Wake();
}

void ChildReaper::Stop()
{
	std::lock_guard<std::mutex> running(fRunLock);
	std::thread thread;
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fStopping = true;
		_Wake();
		thread = std::move(fThread);
	}
	// Joined without fMutex, which _Run must take again to leave its loop.
	if (thread.joinable())
		thread.join();
	std::lock_guard<std::mutex> guard(fMutex);
	_ReapFinished();
}

void ChildReaper::_Run()
{
	std::unique_lock<std::mutex> guard(fMutex);
	while (!fStopping) {
		std::vector<pollfd> fds;
		fds.push_back(pollfd{fWakeFd, POLLIN, 0});
		bool polling = false;
		for (const Child& child : fChildren) {
			if (child.pidfd >= 0)
				fds.push_back(pollfd{child.pidfd, POLLIN, 0});
			else
				polling = true;
		}
		guard.unlock();
		poll(fds.data(), fds.size(), polling || fWakeFd < 0 ? kPollIntervalMs : -1);
		uint64_t count;
		// Reading clears the count, or poll would keep returning at once; EAGAIN only means that a
		// child or the timeout ended the wait.
		if (fWakeFd >= 0 && read(fWakeFd, &count, sizeof(count)) < 0 && errno != EAGAIN)
			log_error("child reaper: %s", strerror_status(status_from_errno(errno)));
		guard.lock();
		_ReapFinished();
	}
}

void ChildReaper::_ReapFinished()
{
	for (auto it = fChildren.begin(); it != fChildren.end();) {
		pid_t result = waitpid(it->pid, NULL, WNOHANG);
		// Zero means still running; a collected child and a failed waitpid both drop the entry.
		if (result == 0) {
			++it;
			continue;
		}
		if (it->pidfd >= 0)
			close(it->pidfd);
		it = fChildren.erase(it);
	}
}

void ChildReaper::_Wake()
{
	uint64_t one = 1;
	if (fWakeFd >= 0 && write(fWakeFd, &one, sizeof(one)) < 0)
		log_error("child reaper: %s", strerror_status(status_from_errno(errno)));
}

}  // namespace BPrivate
