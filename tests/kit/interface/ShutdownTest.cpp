// The application's end with a window busy in a long handler, in a program of
// its own (busy_window_child): Run returns and the process ends with status 0
// within two seconds of the main window's close, naming the window that would
// not stop; a window that stops when told ends normally, and so does one the
// application did not ask.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <OS.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/WaitFor.h"

extern char** environ;

namespace {

constexpr bigtime_t kBound = 2 * 1000 * 1000;

struct ChildRun
{
	bool ended = false;
	int status = -1;
	bigtime_t endedAt = 0;
	std::string out;
	std::string err;
};

void read_available(int fd, std::string* into)
{
	char buffer[4096];
	ssize_t got;
	while ((got = read(fd, buffer, sizeof(buffer))) > 0)
		into->append(buffer, (size_t)got);
}

// The environment for the child. ThreadSanitizer sleeps a second at a
// program's exit to catch late races; that second is its own, not the
// program's, so the child goes without it.
std::vector<std::string> child_environment()
{
	std::vector<std::string> variables;
	for (char** variable = environ; *variable != NULL; variable++) {
		std::string text = *variable;
		if (text.rfind("TSAN_OPTIONS=", 0) == 0)
			text += ":atexit_sleep_ms=0";
		variables.push_back(text);
	}
	return variables;
}

// Runs the child with its output in pipes; kills it after the watchdog.
ChildRun run_child(const char* mode)
{
	ChildRun run;
	std::vector<std::string> variables = child_environment();
	std::vector<char*> env;
	for (std::string& variable : variables)
		env.push_back(variable.data());
	env.push_back(NULL);
	int out[2], err[2];
	if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
		return run;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
	posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
	char* argv[] = {const_cast<char*>(BUSY_WINDOW_CHILD), const_cast<char*>(mode), NULL};
	pid_t pid = -1;
	int spawned = posix_spawn(&pid, BUSY_WINDOW_CHILD, &actions, NULL, argv, env.data());
	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);
	close(err[1]);
	if (spawned != 0)
		return run;
	fcntl(out[0], F_SETFL, O_NONBLOCK);
	fcntl(err[0], F_SETFL, O_NONBLOCK);
	run.ended = WaitFor(
	    [&] {
		    read_available(out[0], &run.out);
		    read_available(err[0], &run.err);
		    return waitpid(pid, &run.status, WNOHANG) == pid;
	    },
	    kThreadDeadline);
	if (run.ended)
		run.endedAt = system_time();
	if (!run.ended) {
		kill(pid, SIGKILL);
		waitpid(pid, &run.status, 0);
	}
	read_available(out[0], &run.out);
	read_available(err[0], &run.err);
	close(out[0]);
	close(err[0]);
	return run;
}

// The number after "<label> " in the child's output, or -1.
bigtime_t time_of(const std::string& out, const std::string& label)
{
	size_t at = out.find(label + " ");
	return at == std::string::npos ? -1 : std::stoll(out.substr(at + label.size() + 1));
}

std::vector<std::string> lines_of(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

}  // namespace

TEST(ShutdownTest, AWindowStuckInAHandlerDoesNotHoldTheApplicationsEnd)
{
	ChildRun run = run_child("stuck");
	ASSERT_TRUE(run.ended) << "the program did not end; its output:\n" << run.out << run.err;
	ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
	EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
	bigtime_t closed = time_of(run.out, "closed");
	ASSERT_GT(closed, 0) << run.out;
	EXPECT_GT(time_of(run.out, "run returned"), 0) << "Run returned";
	EXPECT_LT(run.endedAt - closed, kBound) << "ended within two seconds of the close";
	EXPECT_NE(run.out.find("told while busy"), std::string::npos);
	EXPECT_EQ(run.out.find("busy window deleted"), std::string::npos)
	    << "the looper is not deleted under its thread";
	std::vector<std::string> errors = lines_of(run.err);
	ASSERT_EQ(errors.size(), 1u) << run.err;
	EXPECT_NE(errors[0].find("\"Busy report\""), std::string::npos) << errors[0];
}

TEST(ShutdownTest, AWindowThatStopsWhenToldEndsNormally)
{
	ChildRun run = run_child("cooperative");
	ASSERT_TRUE(run.ended) << run.out << run.err;
	ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
	EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
	EXPECT_NE(run.out.find("told while busy"), std::string::npos) << run.out;
	EXPECT_NE(run.out.find("busy window deleted"), std::string::npos) << run.out;
	EXPECT_EQ(run.err, "") << "nothing is left behind to report";
	EXPECT_LT(run.endedAt - time_of(run.out, "closed"), kBound);
}

// An application that agrees to quit without asking its windows ends them
// when Run returns; a window's destructor that still changes its views asks
// nothing of a window that has gone, so nothing is reported.
TEST(ShutdownTest, AWindowTheApplicationDidNotAskEndsQuietly)
{
	ChildRun run = run_child("unasked");
	ASSERT_TRUE(run.ended) << run.out << run.err;
	ASSERT_TRUE(WIFEXITED(run.status)) << run.err;
	EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
	EXPECT_NE(run.out.find("drawing window deleted"), std::string::npos) << run.out;
	EXPECT_EQ(run.err, "");
}
