#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <Application.h>
#include <Roster.h>

#include "support/CapturedStderr.h"
#include "support/EnvironmentGuard.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

const char kWebPage[] = "text/html";
const char kStandInBrowser[] = "stand-in-browser";

// What one run of a stand-in opener recorded.
struct Call
{
	std::string program;  // which stand-in ran
	std::vector<std::string> arguments;
};

// A temporary PATH of stand-in openers. Each run writes its name and its
// arguments, one per line, into calls/<its process id>, which the roster
// gives back as the team, so a test knows exactly which run wrote what.
class RosterTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/vantarel-roster-XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(pattern));
		fDir = pattern;
		fs::create_directory(fDir / "bin");
		fs::create_directory(fDir / "calls");
		setenv("PATH", (fDir / "bin").c_str(), 1);
		unsetenv("BROWSER");
	}

	void TearDown() override { fs::remove_all(fDir); }

	fs::path InstallStandIn(const std::string& name)
	{
		fs::path script = fDir / "bin" / name;
		fs::path calls = fDir / "calls";
		std::ofstream out(script);
		out << "#!/bin/sh\n"
		    << "{ echo '" << name << "'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
		    << calls.string() << "/.'$$\n"
		    << "/bin/mv '" << calls.string() << "/.'$$ '" << calls.string() << "/'$$\n";
		out.close();
		fs::permissions(script, fs::perms::owner_all);
		return script;
	}

	// Launches one address and returns what the program started for it
	// recorded, once it has ended.
	Call LaunchAndRecord(const std::string& address, const char* type = kWebPage)
	{
		const char* argument = address.c_str();
		team_id team = -1;
		status_t status = be_roster->Launch(type, 1, &argument, &team);
		EXPECT_EQ(B_OK, status) << strerror_status(status);
		if (status != B_OK)
			return Call();
		EXPECT_GT(team, 0);
		Call call = WaitForCall(team);
		EXPECT_TRUE(WaitUntilReaped(team)) << "the finished opener is reaped";
		return call;
	}

	Call WaitForCall(team_id team)
	{
		fs::path file = fDir / "calls" / std::to_string(team);
		WaitFor([&] { return fs::exists(file); }, kProcessDeadline);
		Call call;
		std::ifstream in(file);
		std::getline(in, call.program);
		for (std::string line; std::getline(in, line);)
			call.arguments.push_back(line);
		return call;
	}

	size_t CallCount() const
	{
		size_t count = 0;
		for (const fs::directory_entry& entry : fs::directory_iterator(fDir / "calls"))
			count += entry.path().filename().string()[0] != '.';
		return count;
	}

	// True once the process is gone entirely, so not even a zombie is left.
	static bool WaitUntilReaped(pid_t pid)
	{
		std::string proc = "/proc/" + std::to_string(pid);
		return WaitFor([&] { return !fs::exists(proc); }, kProcessDeadline);
	}

	EnvironmentGuard fEnvironment{"PATH", "BROWSER"};
	fs::path fDir;
};

}  // namespace

TEST_F(RosterTest, TheOpenerRunsOnceWithExactlyTheAddressAsItsOnlyArgument)
{
	InstallStandIn("xdg-open");
	std::string marker = (fDir / "injected").string();
	std::vector<std::string> addresses = {
	    "https://example.org/vantarel",
	    "file:///usr/share/doc/vantarel/help.html",
	    "https://example.org/a page with spaces",
	    "https://example.org/'quoted' \"twice\"",
	    "https://example.org/;touch " + marker + ";",
	    "https://example.org/$(touch " + marker + ")",
	    "https://example.org/`touch " + marker + "`",
	    "https://example.org/ -x --help && rm -rf ~ || true",
	    "https://example.org/\xC3\xA9t\xC3\xA9?q=%s&r=$HOME",
	};
	for (const std::string& address : addresses) {
		SCOPED_TRACE(address);
		Call call = LaunchAndRecord(address);
		EXPECT_EQ("xdg-open", call.program);
		EXPECT_EQ(std::vector<std::string>{address}, call.arguments);
	}
	EXPECT_EQ(addresses.size(), CallCount()) << "one run for each launch";
	EXPECT_FALSE(fs::exists(marker)) << "no argument ran a command";
}

TEST_F(RosterTest, AnAddressThatCouldBeReadAsAnOptionIsRefused)
{
	InstallStandIn("xdg-open");
	for (const char* address :
	     {"-", "--help", "-x https://example.org/", "--version", "-https://example.org/"}) {
		SCOPED_TRACE(address);
		EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(kWebPage, 1, &address));
		const char* pair[] = {"https://example.org/", address};
		EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(kWebPage, 2, pair));
	}
	EXPECT_EQ(0u, CallCount()) << "nothing was started";
}

TEST_F(RosterTest, BadArgumentsAreRefusedBeforeAnythingStarts)
{
	InstallStandIn("xdg-open");
	const char* empty = "";
	const char* null = NULL;
	const char* address = "https://example.org/";
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(kWebPage, 1, &empty));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(kWebPage, 1, &null));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(kWebPage, 0, &address));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(kWebPage, 1, NULL));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(NULL, 1, &address));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("", 1, &address));
	EXPECT_EQ(0u, CallCount());
}

// BROWSER's entries are tried from the left; those that cannot be taken
// without a shell, or name nothing installed, are passed over for the next,
// and xdg-open comes last.
TEST_F(RosterTest, AWebPageGoesToTheFirstInstalledProgramThatBrowserNames)
{
	InstallStandIn("xdg-open");
	fs::path browser = InstallStandIn(kStandInBrowser);
	struct Case
	{
		std::string browserVariable;
		std::string expected;
	};
	const std::vector<Case> cases = {
	    {"stand-in-browser", kStandInBrowser},
	    {"no-such-browser:stand-in-browser", kStandInBrowser},
	    {"::  stand-in-browser  :xdg-open", kStandInBrowser},
	    {browser.string(), kStandInBrowser},
	    {"stand-in-browser %s", kStandInBrowser},
	    {"stand-in-browser '%s':no-such-browser", kStandInBrowser},
	    {"stand-in-browser --new-window:stand-in-browser", kStandInBrowser},
	    {"stand-in-browser --new-window", "xdg-open"},
	    {"bin/stand-in-browser", "xdg-open"},
	    {"no-such-browser", "xdg-open"},
	    {(fDir / "calls").string(), "xdg-open"},
	    {"", "xdg-open"},
	};
	const std::string address = "https://example.org/a b;c";
	for (const Case& test : cases) {
		SCOPED_TRACE("BROWSER=" + test.browserVariable);
		setenv("BROWSER", test.browserVariable.c_str(), 1);
		Call call = LaunchAndRecord(address);
		EXPECT_EQ(test.expected, call.program);
		EXPECT_EQ(std::vector<std::string>{address}, call.arguments);
	}
	EXPECT_EQ(cases.size(), CallCount());
}

TEST_F(RosterTest, BrowserIsForWebPagesOnly)
{
	InstallStandIn("xdg-open");
	InstallStandIn(kStandInBrowser);
	setenv("BROWSER", kStandInBrowser, 1);
	EXPECT_EQ("xdg-open", LaunchAndRecord("/tmp/report.pdf", "application/pdf").program);
}

// Nothing to start: an error, one line on standard error, and no window of
// any kind, whatever else PATH and BROWSER hold.
TEST_F(RosterTest, WithNoProgramFoundLaunchFailsWithOneLine)
{
	fs::path notExecutable = fDir / "bin" / "xdg-open";
	std::ofstream(notExecutable) << "#!/bin/sh\n";
	fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
	fs::create_directory(fDir / "bin" / kStandInBrowser);
	for (const char* browser : {static_cast<const char*>(NULL), "", "no-such-browser",
	                            kStandInBrowser, "/bin/sh --version"}) {
		SCOPED_TRACE(browser != NULL ? browser : "(BROWSER not set)");
		EnvironmentGuard::Set("BROWSER", browser);
		const char* address = "https://example.org/";
		CaptureStderr();
		status_t status = be_roster->Launch(kWebPage, 1, &address);
		std::string errors = GetCapturedStderr();
		EXPECT_EQ(B_LAUNCH_FAILED_NO_PREFERRED_APP, status);
		ASSERT_FALSE(errors.empty());
		EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "exactly one line: " << errors;
		EXPECT_NE(errors.find("xdg-open"), std::string::npos) << errors;
	}
	EXPECT_EQ(0u, CallCount());
}

// The application's end stops the thread that reaps the opener while other
// threads may still launch one: neither may revive the thread the end waits
// for, or the end never comes.
TEST_F(RosterTest, LaunchesWhileApplicationsEndNeitherHangTheEndNorLeaveZombies)
{
	fs::create_symlink("/bin/true", fDir / "bin" / "xdg-open");
	const int kLaunches = 200;
	std::atomic<int> launched{0};
	std::vector<team_id> teams;
	std::thread launcher([&] {
		const char* address = "https://example.org/";
		while (launched < kLaunches) {
			team_id team = -1;
			EXPECT_EQ(B_OK, be_roster->Launch(kWebPage, 1, &address, &team));
			if (team > 0)
				teams.push_back(team);
			launched++;
		}
	});
	while (launched < kLaunches)
		BApplication app("application/x-vnd.test-roster");
	launcher.join();
	// The last application's end may have left openers unreaped; the next
	// launch takes them up again.
	const char* address = "https://example.org/";
	team_id last = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(kWebPage, 1, &address, &last));
	teams.push_back(last);
	for (team_id team : teams)
		ASSERT_TRUE(WaitUntilReaped(team)) << team;
}
