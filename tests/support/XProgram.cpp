/*
 * Spawns a program with its own argument list, a filtered copy of the test's environment and
 * redirected descriptors 0 to 2. What it writes gathers in two unlinked files, readable through
 * the descriptors held here until the destructor closes them. A positive fPid marks a child still
 * to be reaped, either by WaitForExit or by the destructor.
 */
#include "XProgram.h"

#include "FileText.h"
#include "WaitFor.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// An unlinked temporary file: nothing is left behind however the test ends.
int anonymous_file()
{
	char name[] = "/tmp/xprogram-XXXXXX";
	int fd = mkstemp(name);
	if (fd >= 0)
		unlink(name);
	return fd;
}

bool is_display_variable(const char* entry)
{
	// The "=" belongs to each prefix, so DISPLAY=:1 matches but DISPLAYS=1 would be passed on.
	for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "VANTAREL_DISPLAY="}) {
		if (std::strncmp(entry, name, std::strlen(name)) == 0)
			return true;
	}
	return false;
}

std::vector<std::string> environment_for(const std::string& displayName)
{
	std::vector<std::string> environment;
	for (char** entry = environ; *entry != nullptr; entry++) {
		if (!is_display_variable(*entry))
			environment.push_back(*entry);
	}
	if (!displayName.empty())
		environment.push_back("DISPLAY=" + displayName);
	return environment;
}

// Descriptor number gets given, stays closed, or gets fallback (a file, or
// /dev/null when fallback is -1).
void place(posix_spawn_file_actions_t* actions, int number, int given, int fallback)
{
	// kClosed (-2) and kDefault (-1) are both negative, so kClosed is tested by value first;
	// kDefault falls through to the fallback.
	if (given == XProgram::Descriptors::kClosed)
		posix_spawn_file_actions_addclose(actions, number);
	else if (given >= 0)
		posix_spawn_file_actions_adddup2(actions, given, number);
	else if (fallback >= 0)
		posix_spawn_file_actions_adddup2(actions, fallback, number);
	else
		posix_spawn_file_actions_addopen(actions, number, "/dev/null", O_RDONLY, 0);
}

// The pointers borrow from strings, which must stay alive and unchanged until the spawn; the
// closing null ends the list, as exec-style calls require.
std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
	std::vector<char*> pointers;
	for (std::string& text : strings)
		pointers.push_back(text.data());
	pointers.push_back(nullptr);
	return pointers;
}

}  // namespace

XProgram::XProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::string& displayName)
    : XProgram(path, arguments, displayName, Descriptors())
{
}

XProgram::XProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::string& displayName, const Descriptors& descriptors)
    : fPid(-1), fOutput(anonymous_file()), fErrors(anonymous_file())
{
	std::vector<std::string> argv = {path};
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	std::vector<std::string> envp = environment_for(displayName);
	std::vector<char*> argvPointers = pointers_to(argv);
	std::vector<char*> envpPointers = pointers_to(envp);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	place(&actions, STDIN_FILENO, descriptors.input, -1);
	place(&actions, STDOUT_FILENO, descriptors.output, fOutput);
	place(&actions, STDERR_FILENO, descriptors.errors, fErrors);
	pid_t pid;
	// If a temporary file or the spawn failed, fPid stays -1 and InitCheck() reports B_ERROR.
	if (fOutput >= 0 && fErrors >= 0 &&
	    posix_spawn(&pid, path.c_str(), &actions, nullptr, argvPointers.data(),
	                envpPointers.data()) == 0)
		fPid = pid;
	posix_spawn_file_actions_destroy(&actions);
}

XProgram::~XProgram()
{
	if (fPid > 0) {
		kill(fPid, SIGKILL);
		waitpid(fPid, nullptr, 0);
	}
	if (fOutput >= 0)
		close(fOutput);
	if (fErrors >= 0)
		close(fErrors);
}

bool XProgram::WaitForExit(bigtime_t timeout, int* status)
{
	if (fPid <= 0)
		return false;
	pid_t result = 0;
	// With WNOHANG, waitpid gives 0 while the program runs; an error (-1) also ends the wait, and
	// then counts as failure.
	WaitFor([&] { return (result = waitpid(fPid, status, WNOHANG)) != 0; }, timeout);
	if (result != fPid)
		return false;
	// A reaped pid may be reused, so forgetting it keeps the destructor from killing a stranger.
	fPid = -1;
	return true;
}

std::string XProgram::Output() const
{
	return _ReadAll(fOutput);
}

std::string XProgram::Errors() const
{
	return _ReadAll(fErrors);
}

std::string XProgram::_ReadAll(int fd)
{
	return FileText(fd);
}
