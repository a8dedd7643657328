#ifndef _PG_PROCESS_H
#define _PG_PROCESS_H

// One child process of the database harness: the server, initdb, the guard
// or a command run with the server's address in its environment.
//
// Owner: whoever starts it; the object does not end the process when it is
// destroyed, so the owner waits for or signals it first. Thread: use from the
// thread that called Start(); a parent-death signal fires when that thread
// ends.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <SupportDefs.h>

#include "PgProcessHandle.h"

class PgAccount;

class PgProcess
{
public:
	// What a pipe holds without a reader, so the child never blocks on it.
	static constexpr size_t kMaxInputText = 4096;

	explicit PgProcess(std::vector<std::string> arguments);
	PgProcess(const PgProcess&) = delete;
	PgProcess& operator=(const PgProcess&) = delete;

	// Settings, all optional, taken by Start().
	void SetAccount(const PgAccount* account) { fAccount = account; }
	// Standard output and error: a file the child opens (never through a
	// symlink) before it changes user, or a descriptor the caller opened.
	// The caller keeps the descriptor and closes it after Start().
	void SetOutputFile(const std::string& path) { fOutputFile = path; }
	void SetOutput(int fd) { fOutput = fd; }
	// Standard input: fd if set; else text, fed through a pipe that the
	// child makes after it changes user, so that it may open /dev/stdin
	// (at most kMaxInputText bytes); else /dev/null in a new session, else
	// the caller's own.
	void SetInput(int fd) { fInput = fd; }
	void SetInputText(const std::string& text) { fInputText = text; }
	void SetNewSession(bool newSession) { fNewSession = newSession; }
	void SetParentDeathSignal(int signal) { fDeathSignal = signal; }
	void SetEnvironment(const std::string& name, const std::string& value);
	void UnsetEnvironment(const std::string& name);

	[[nodiscard]] status_t Start();
	pid_t Id() const { return fId; }
	bool IsRunning() const { return fId > 0; }
	// The pid file descriptor of the last process started, open until the
	// object is destroyed or starts another; for PgProcessHandle::Send() in a
	// signal handler. -1 before the first start.
	int Descriptor() const { return fHandle ? fHandle->Descriptor() : -1; }

	// Waits at most timeout for the process to end; B_TIMED_OUT if it goes on.
	// On success exitCode is the exit status, or 128 + the signal that ended it.
	[[nodiscard]] status_t Wait(std::chrono::milliseconds timeout, int* exitCode);
	// Sends signal, then waits; after timeout ends it with SIGKILL.
	[[nodiscard]] status_t Stop(int signal, std::chrono::milliseconds timeout, int* exitCode);
	// Through the process's descriptor: once it has ended nobody gets it.
	[[nodiscard]] status_t Signal(int signal) const;

	// Starts the command and waits for it to end; B_ERROR unless it exits 0.
	[[nodiscard]] static status_t Run(std::vector<std::string> arguments, const PgAccount* account,
	                                  const std::string& outputFile);

private:
	[[noreturn]] void _ExecChild(pid_t parent, char* const* argv, char* const* envp) const;
	void _FeedInputText() const;
	bool _Reap(int options, int* exitCode);

	std::vector<std::string> fArguments;
	std::vector<std::string> fEnvironment;
	std::vector<std::string> fUnset;
	const PgAccount* fAccount = nullptr;
	std::string fOutputFile;
	int fOutput = -1;
	int fInput = -1;
	std::string fInputText;
	bool fNewSession = false;
	int fDeathSignal = 0;
	pid_t fId = -1;
	std::optional<PgProcessHandle> fHandle;
};

#endif  // _PG_PROCESS_H
