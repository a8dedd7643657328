#ifndef _PG_PROCESS_HANDLE_H
#define _PG_PROCESS_HANDLE_H

// A hold on one process through the kernel's pid file descriptor: a signal
// sent through it reaches that process or nothing, even after the process
// has ended, been reaped by anyone and had its number given to another.
// Every signal the harness sends goes through one.
//
// Owner: whoever opened it; closes the descriptor when destroyed. Thread:
// any; Send() is async-signal-safe.

#include <sys/types.h>

#include <chrono>
#include <string>

#include <SupportDefs.h>

class PgProcessHandle
{
public:
	PgProcessHandle() = default;
	// Opens a hold on pid, which must still be that process: for a child not
	// yet reaped, or a process checked again after the hold is open.
	explicit PgProcessHandle(pid_t pid);
	~PgProcessHandle();
	PgProcessHandle(const PgProcessHandle&) = delete;
	PgProcessHandle& operator=(const PgProcessHandle&) = delete;

	// B_OK, or why the kernel gave no descriptor.
	status_t InitCheck() const { return fStatus; }
	int Descriptor() const { return fDescriptor; }
	[[nodiscard]] status_t Signal(int signal) const;
	// Whether the process ends within timeout (it need not be our child).
	bool AwaitEnd(std::chrono::milliseconds timeout) const;

	// Async-signal-safe: sends signal through descriptor; 0 or an errno.
	static int Send(int descriptor, int signal);
	// The start time of pid in clock ticks since boot, or "" when there is no
	// such process: with the pid it names one process even after the pid is
	// reused.
	static std::string StartTime(pid_t pid);

private:
	int fDescriptor = -1;
	status_t fStatus = B_NO_INIT;
};

#endif  // _PG_PROCESS_HANDLE_H
