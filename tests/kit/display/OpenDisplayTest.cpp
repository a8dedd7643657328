/*
 * Starts a small probe program in a chosen environment and judges it by its exit status and what
 * it printed. Failing to open a display ends the program, so this can only be watched from
 * outside, in a child process. Both ways of opening are tried, directly and prepared in the
 * background, and must look the same to the user.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

struct Outcome
{
	// Kept if the probe cannot be started. WIFEXITED is false for -1, so such a run fails the
	// tests.
	int status = -1;
	std::string output;
	std::string errors;
};

std::string read_all(int fd)
{
	std::string text;
	char buffer[512];
	ssize_t length;
	while ((length = read(fd, buffer, sizeof(buffer))) > 0)
		text.append(buffer, static_cast<size_t>(length));
	return text;
}

// Runs the probe with this environment; stdout and stderr are read after
// the probe ends, which is safe for the few lines it writes.
Outcome run_probe(const std::vector<std::string>& environment, bool prepare = false)
{
	char outName[] = "/tmp/probe-out-XXXXXX";
	char errName[] = "/tmp/probe-err-XXXXXX";
	int out = mkstemp(outName);
	int err = mkstemp(errName);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
	posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
	std::vector<char*> envp;
	// The pointers borrow the caller's strings, which outlive the spawn. The probe gets only these
	// variables and does not inherit a DISPLAY from the test run.
	for (const std::string& variable : environment)
		envp.push_back(const_cast<char*>(variable.c_str()));
	envp.push_back(nullptr);
	char prepareFlag[] = "--prepare";
	// Without the flag, the null in its place ends the argument list early.
	char* argv[] = {const_cast<char*>(DISPLAY_PROBE), prepare ? prepareFlag : nullptr, nullptr};
	Outcome outcome;
	pid_t pid;
	if (posix_spawn(&pid, DISPLAY_PROBE, &actions, nullptr, argv, envp.data()) == 0)
		waitpid(pid, &outcome.status, 0);
	posix_spawn_file_actions_destroy(&actions);
	// The probe wrote through duplicates that share these file offsets, so they now stand at the
	// end of the text.
	lseek(out, 0, SEEK_SET);
	lseek(err, 0, SEEK_SET);
	outcome.output = read_all(out);
	outcome.errors = read_all(err);
	close(out);
	close(err);
	unlink(outName);
	unlink(errName);
	return outcome;
}

}  // namespace

TEST(OpenDisplay, WithoutADisplayPrintsOneLineAndFails)
{
	struct Case
	{
		const char* name;
		std::vector<std::string> environment;
		std::string expectedStart;
	};
	const Case cases[] = {
	    {"nothing set",
	     {},
	     "display_probe: cannot open a display (DISPLAY and WAYLAND_DISPLAY are not set; "
	     "SDL said: "},
	    {"no server there",
	     {"DISPLAY=:4711"},
	     "display_probe: cannot open a display (DISPLAY=:4711, WAYLAND_DISPLAY is not set; "
	     "SDL said: "},
	    {"unknown backend",
	     {"VANTAREL_DISPLAY=fancy"},
	     "display_probe: cannot open a display (VANTAREL_DISPLAY=fancy is neither sdl nor "
	     "headless)"},
	};
	for (const Case& test : cases) {
		for (bool prepare : {false, true}) {
			SCOPED_TRACE(std::string(test.name) + (prepare ? ", opened in the background" : ""));
			Outcome outcome = run_probe(test.environment, prepare);
			ASSERT_TRUE(WIFEXITED(outcome.status)) << "the probe must exit, not crash";
			EXPECT_NE(WEXITSTATUS(outcome.status), 0);
			// A search back from position 0 can only match at the very start.
			EXPECT_EQ(outcome.errors.rfind(test.expectedStart, 0), 0u) << outcome.errors;
			EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1)
			    << "exactly one line: " << outcome.errors;
			EXPECT_EQ(outcome.output, "");
		}
	}
}

TEST(OpenDisplay, HeadlessNeedsNoServer)
{
	for (bool prepare : {false, true}) {
		Outcome outcome = run_probe({"VANTAREL_DISPLAY=headless"}, prepare);
		ASSERT_TRUE(WIFEXITED(outcome.status));
		EXPECT_EQ(WEXITSTATUS(outcome.status), 0) << outcome.errors;
		EXPECT_EQ(outcome.output, "headless\n");
		EXPECT_EQ(outcome.errors, "");
	}
}
