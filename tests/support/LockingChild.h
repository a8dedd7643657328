#ifndef LOCKING_CHILD_H
#define LOCKING_CHILD_H

// A second process that opens a node, locks it and holds the lock until told
// to let go; for checking that a lock held elsewhere is seen at once.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <Node.h>

#include "support/Deadlines.h"

class LockingChild
{
public:
	LockingChild() = default;
	~LockingChild() { Release(); }

	LockingChild(const LockingChild&) = delete;
	LockingChild& operator=(const LockingChild&) = delete;

	// Forks the child and returns the status of its Lock call, or B_TIMED_OUT
	// when it does not answer within the watchdog's time.
	status_t Start(const std::string& path)
	{
		int toParent[2];
		int toChild[2];
		if (pipe(toParent) < 0 || pipe(toChild) < 0)
			return B_ERROR;
		fChild = fork();
		if (fChild == 0) {
			close(toParent[0]);
			close(toChild[1]);
			_RunChild(path, toParent[1], toChild[0]);
		}
		close(toParent[1]);
		close(toChild[0]);
		fRelease = toChild[1];
		return _ReadAnswer(toParent[0]);
	}

	// Lets the child drop its lock and exit, and reaps it.
	void Release()
	{
		if (fChild <= 0)
			return;
		close(fRelease);
		int status;
		waitpid(fChild, &status, 0);
		fChild = -1;
	}

private:
	[[noreturn]] static void _RunChild(const std::string& path, int answer, int release)
	{
		BNode node(path.c_str());
		status_t status = node.InitCheck() == B_OK ? node.Lock() : node.InitCheck();
		ssize_t written = write(answer, &status, sizeof(status));
		char byte;
		// The parent closes its end when the lock may go; a watchdog ends the
		// wait should the parent die first.
		struct pollfd wait = {release, POLLIN, 0};
		if (written == sizeof(status))
			poll(&wait, 1, kPollDeadline);
		ssize_t ignored = read(release, &byte, 1);
		(void)ignored;
		_exit(0);
	}

	static status_t _ReadAnswer(int answer)
	{
		struct pollfd wait = {answer, POLLIN, 0};
		status_t status = B_TIMED_OUT;
		if (poll(&wait, 1, kPollDeadline) == 1 &&
		    read(answer, &status, sizeof(status)) != sizeof(status))
			status = B_ERROR;
		close(answer);
		return status;
	}

	// poll(2) counts milliseconds.
	static constexpr int kPollDeadline = InMilliseconds(kProcessDeadline).count();

	pid_t fChild = -1;
	int fRelease = -1;
};

#endif  // LOCKING_CHILD_H
