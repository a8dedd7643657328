// The program in a hostile environment: a standard output that nobody
// reads, or whose reader has gone; descriptors 0 to 2 closed at its start;
// names in the database that are terminal commands; and the signals that
// Ctrl+C, a kill or a logout send while a query runs. It never freezes,
// never dies, never passes the commands on, and a signal ends it as the
// close box does.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "DashboardFixture.h"
#include "support/Pipe.h"
#include "support/SnortDatabase.h"
#include "support/WaitFor.h"

namespace {

const int64 kAlerts = 500;
const int32 kRefreshes = 80;
// The grey of a pop-up menu's outer frame, at its top left pixel.
constexpr uint32 kMenuFrame = 0x808080;
// Long past any watchdog: a query still waiting after it was not cancelled.
const int kSleepSeconds = 600;
const char* const kCancelled = "canceling statement due to user request";
// Terminal commands: set the title, write the clipboard, clear the screen.
const char* const kCommands = "\x1b]0;owned\x07\x1b]52;c;b3duZWQ=\x07\x1b[2J";
const char* const kCommandsEscaped = "\\x1b]0;owned\\x07\\x1b]52;c;b3duZWQ=\\x07\\x1b[2J";

class HostileEnvironmentTest : public DashboardFixture
{
protected:
	void SetUp() override
	{
		DashboardFixture::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_EQ(fServer.Generate(kAlerts), B_OK) << fServer.Error();
	}

	void StartWith(const XProgram::Descriptors& descriptors)
	{
		fProgram = std::make_unique<Dashboard>(*fClient, fX.DisplayName(),
		                                       fServer.ProgramEnvironment(), descriptors);
		ASSERT_EQ(fProgram->InitCheck(), B_OK);
	}

	// Connect and Refresh, with their ends read from the screen only.
	void ConnectAndRefreshOnScreen()
	{
		fProgram->ClickAt(Dashboard::kConnect);
		ASSERT_TRUE(fProgram->WaitForStatus("Successfully connected.", kLongDeadline));
		RefreshOnScreen();
	}

	// Enter in "Last", as the fixture refreshes; once, a click on Refresh
	// just after the Connect under heavy load was not taken.
	void RefreshOnScreen()
	{
		fProgram->ClickAt(Dashboard::kLastField);
		fProgram->Key("End");
		fProgram->Key("Return");
		ASSERT_TRUE(fProgram->WaitForStatus("Ready.", kLongDeadline));
	}

	// The File menu's pop-up shows, drawn, and closes again.
	void ExpectTheMenuToOpen()
	{
		fProgram->ClickAt(Dashboard::kFileMenu);
		std::vector<ProgramWindows::Window> popups;
		ASSERT_TRUE(WaitFor([&] { return !(popups = fProgram->Windows().Popups()).empty(); },
		                    kLongDeadline))
		    << "the menu never opened";
		EXPECT_TRUE(fClient->WaitForScreenPixel(popups.back().x, popups.back().y, kMenuFrame,
		                                        kLongDeadline));
		fProgram->Key("Escape");
		EXPECT_TRUE(WaitFor([&] { return fProgram->Windows().Popups().empty(); }, kLongDeadline));
	}

	size_t ActiveReaderSessions(bool sleepingOnly)
	{
		std::string count;
		std::string sql =
		    "SELECT count(*) FROM pg_stat_activity WHERE usename = $1 AND state = 'active'";
		if (sleepingOnly)
			sql += " AND wait_event = 'PgSleep'";
		if (fServer.Superuser().QueryValue(sql, &count, {PgServer::kReaderUser}) != B_OK)
			return SIZE_MAX;
		return std::stoul(count);
	}

	void ExpectExitZero(int status)
	{
		ASSERT_NE(status, -1) << "still running";
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), 0);
	}
};

// 80 refreshes into a pipe that holds one page and is never read: the
// window goes on, its menu opens, the close box ends it, and the lines it
// could not write are counted on standard error. What did go out is the
// trace from its start.
TEST_F(HostileEnvironmentTest, AStandardOutputThatNobodyReadsNeverHoldsUpTheWindow)
{
	Pipe output;
	ASSERT_GE(output.write, 0);
	fcntl(output.write, F_SETPIPE_SZ, 4096);
	XProgram::Descriptors descriptors;
	descriptors.output = output.write;
	ASSERT_NO_FATAL_FAILURE(StartWith(descriptors));
	output.CloseWrite();
	ASSERT_NO_FATAL_FAILURE(ConnectAndRefreshOnScreen());
	for (int32 i = 0; i < kRefreshes; i++)
		fProgram->ClickAt(Dashboard::kRefresh);
	ASSERT_NO_FATAL_FAILURE(ExpectTheMenuToOpen());
	ExpectCleanEnd();

	std::string errors = fProgram->Errors().Text();
	size_t note = errors.find(" trace lines dropped\n");
	EXPECT_NE(note, std::string::npos) << errors;
	EXPECT_EQ(errors.find(" trace lines dropped\n", note + 1), std::string::npos) << errors;
	std::string shown = output.ReadAll();
	EXPECT_EQ(shown.rfind("Connected ok \n", 0), 0u) << shown.substr(0, 200);
}

// The reader takes the first line and goes, as `vantarel | head -n 1`
// does: the program lives on without its standard output and works.
TEST_F(HostileEnvironmentTest, AReaderThatHasGoneEndsTheTraceNotTheProgram)
{
	Pipe output;
	ASSERT_GE(output.write, 0);
	XProgram::Descriptors descriptors;
	descriptors.output = output.write;
	ASSERT_NO_FATAL_FAILURE(StartWith(descriptors));
	output.CloseWrite();
	fProgram->ClickAt(Dashboard::kConnect);
	ASSERT_TRUE(output.ReadUntil("Connected ok \n"));
	output.CloseRead();
	ASSERT_NO_FATAL_FAILURE(RefreshOnScreen());
	ASSERT_NO_FATAL_FAILURE(ConnectAndRefreshOnScreen());
	EXPECT_TRUE(fProgram->IsRunning());
	ExpectCleanEnd();
	// The end of the output is no failure, and no line was dropped.
	std::string errors = fProgram->Errors().Text();
	EXPECT_EQ(errors.find("failed"), std::string::npos) << errors;
	EXPECT_EQ(errors.find("dropped"), std::string::npos) << errors;
}

// As a launcher may start it: the display's connection must not take
// descriptor 1 or 2, where the trace would be written into it.
TEST_F(HostileEnvironmentTest, ClosedStandardDescriptorsAreOpenedOnDevNull)
{
	const int kClosed = XProgram::Descriptors::kClosed;
	ASSERT_NO_FATAL_FAILURE(StartWith({kClosed, kClosed, kClosed}));
	ASSERT_NO_FATAL_FAILURE(ConnectAndRefreshOnScreen());
	for (int descriptor = 0; descriptor <= 2; descriptor++) {
		std::string link =
		    "/proc/" + std::to_string(fProgram->Pid()) + "/fd/" + std::to_string(descriptor);
		char target[256] = "";
		ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
		ASSERT_GT(length, 0) << link;
		EXPECT_EQ(std::string(target, static_cast<size_t>(length)), "/dev/null") << link;
	}
	ExpectCleanEnd();
}

// A rule's name holding terminal commands reaches the trace escaped; not
// one ESC byte reaches standard output or standard error.
TEST_F(HostileEnvironmentTest, TerminalCommandsInTheDatabaseReachTheTraceEscaped)
{
	ASSERT_EQ(fServer.Superuser().Execute(std::string("UPDATE signature SET sig_name = E'") +
	                                      kCommandsEscaped + "' || sig_name"),
	          B_OK)
	    << fServer.Superuser().ErrorText();
	ASSERT_NO_FATAL_FAILURE(StartProgram());
	ASSERT_NO_FATAL_FAILURE(ConnectAndRefresh());
	ExpectCleanEnd();
	std::string output = fProgram->Output().Text();
	EXPECT_NE(output.find(std::string("Description is ") + kCommandsEscaped), std::string::npos)
	    << output.substr(0, 2000);
	EXPECT_EQ(output.find('\x1b'), std::string::npos);
	EXPECT_EQ(fProgram->Errors().Text().find('\x1b'), std::string::npos);
	EXPECT_EQ(output.find(kCommands), std::string::npos);
}

class QuitSignalTest : public HostileEnvironmentTest, public ::testing::WithParamInterface<int>
{
};

// While its first query sleeps in the server, a signal ends the program as
// the close box does: the query is cancelled, the connection closed, and
// the status is 0.
TEST_P(QuitSignalTest, ASignalDuringAQueryCancelsItAndEndsWithZero)
{
	PgConnection& server = fServer.Superuser();
	ASSERT_EQ(server.Execute(SnortDatabase::SlowEventsSql()), B_OK) << server.ErrorText();
	ASSERT_NO_FATAL_FAILURE(StartProgram());
	ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	ASSERT_EQ(SnortDatabase::SetDelay(server, kSleepSeconds), B_OK) << server.ErrorText();
	fProgram->ClickAt(Dashboard::kRefresh);
	// Each of the refresh's queries sleeps in the server, on its own
	// connection.
	ASSERT_TRUE(WaitFor([&] { return ActiveReaderSessions(true) == 5; }, kLongDeadline))
	    << "the queries never reached the server";

	ASSERT_EQ(kill(fProgram->Pid(), GetParam()), 0);
	ExpectExitZero(fProgram->WaitForExit(kQuitLimit));
	EXPECT_TRUE(WaitFor([&] { return ActiveReaderSessions(false) == 0; }, kLongDeadline))
	    << "the query was left running";
	EXPECT_NE(fProgram->Errors().Text().find(kCancelled), std::string::npos)
	    << fProgram->Errors().Text();
	EXPECT_EQ(fProgram->SanitizerReport(), "");
}

std::string SignalName(const ::testing::TestParamInfo<int>& param)
{
	return sigabbrev_np(param.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         SignalName);

}  // namespace
