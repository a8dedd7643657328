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

namespace fs = std::filesystem;

namespace {

// A temporary PATH holding a fake xdg-open that writes its argument count and
// arguments, one per line, into a file next to it.
class RosterTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/vantarel-roster-XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(pattern));
		fDir = pattern;
		const char* path = getenv("PATH");
		fOldPath = path != NULL ? path : "";
	}

	void TearDown() override
	{
		setenv("PATH", fOldPath.c_str(), 1);
		fs::remove_all(fDir);
	}

	void InstallFakeOpener()
	{
		fs::path script = fDir / "xdg-open";
		std::ofstream out(script);
		out << "#!/bin/sh\n"
		    << "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
		    << (fDir / "args.tmp").string() << "'\n"
		    << "/bin/mv '" << (fDir / "args.tmp").string() << "' '" << (fDir / "args").string()
		    << "'\n";
		out.close();
		fs::permissions(script, fs::perms::owner_all);
		setenv("PATH", fDir.c_str(), 1);
	}

	// The recorded lines, once the fake opener has finished writing them.
	std::vector<std::string> RecordedArguments()
	{
		fs::path file = fDir / "args";
		auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		std::vector<std::string> lines;
		std::ifstream in(file);
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		fs::remove(file);
		return lines;
	}

	fs::path fDir;
	std::string fOldPath;
};

// True once the process is gone entirely, so not even a zombie is left.
bool WaitUntilReaped(pid_t pid)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	std::string proc = "/proc/" + std::to_string(pid);
	while (std::chrono::steady_clock::now() < deadline) {
		if (!fs::exists(proc))
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return false;
}

}  // namespace

TEST_F(RosterTest, TheOpenerGetsExactlyTheAddressAsItsOnlyArgument)
{
	InstallFakeOpener();
	std::string marker = (fDir / "injected").string();
	std::vector<std::string> addresses = {
	    "https://example.org/vantarel",
	    "https://example.org/a page with spaces",
	    "https://example.org/'quoted' \"twice\"",
	    "https://example.org/;touch injected;",
	    "https://example.org/$(touch " + marker + ")",
	    "https://example.org/`touch " + marker + "`",
	    "-x https://example.org/&& rm -rf ~ || true",
	};
	for (const std::string& text : addresses) {
		SCOPED_TRACE(text);
		const char* address = text.c_str();
		team_id team = -1;
		ASSERT_EQ(B_OK, be_roster->Launch("text/html", 1, &address, &team));
		EXPECT_GT(team, 0);
		std::vector<std::string> lines = RecordedArguments();
		ASSERT_EQ(2u, lines.size());
		EXPECT_EQ("1", lines[0]);
		EXPECT_EQ(text, lines[1]);
		EXPECT_TRUE(WaitUntilReaped(team)) << "the finished opener is reaped";
	}
	EXPECT_FALSE(fs::exists(marker)) << "no argument ran a command";
	EXPECT_FALSE(fs::exists(fDir / "injected"));
}

TEST_F(RosterTest, AMissingOpenerMeansNoPreferredApplication)
{
	setenv("PATH", fDir.c_str(), 1);
	const char* address = "https://example.org/";
	EXPECT_EQ(B_LAUNCH_FAILED_NO_PREFERRED_APP, be_roster->Launch("text/html", 1, &address));
}

TEST_F(RosterTest, BadArgumentsAreRefusedBeforeAnythingStarts)
{
	InstallFakeOpener();
	const char* empty = "";
	const char* null = NULL;
	const char* address = "https://example.org/";
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("text/html", 1, &empty));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("text/html", 1, &null));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("text/html", 0, &address));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("text/html", 1, NULL));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch(NULL, 1, &address));
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("", 1, &address));
	EXPECT_FALSE(fs::exists(fDir / "args"));
}

// The application's end stops the thread that reaps the opener while other
// threads may still launch one: neither may revive the thread the end waits
// for, or the end never comes.
TEST_F(RosterTest, LaunchesWhileApplicationsEndNeitherHangTheEndNorLeaveZombies)
{
	fs::create_symlink("/bin/true", fDir / "xdg-open");
	setenv("PATH", fDir.c_str(), 1);
	const int kLaunches = 200;
	std::atomic<int> launched{0};
	std::vector<team_id> teams;
	std::thread launcher([&] {
		const char* address = "https://example.org/";
		while (launched < kLaunches) {
			team_id team = -1;
			EXPECT_EQ(B_OK, be_roster->Launch("text/html", 1, &address, &team));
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
	ASSERT_EQ(B_OK, be_roster->Launch("text/html", 1, &address, &last));
	teams.push_back(last);
	for (team_id team : teams)
		ASSERT_TRUE(WaitUntilReaped(team)) << team;
}
