// The program against servers that fail it: each case checks what the user
// sees (the status line and standard error), that the program stays up,
// and that it works again once the fault is gone.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CoveringWindow.h"
#include "DashboardFixture.h"
#include "support/SilentServer.h"
#include "support/WaitFor.h"

namespace {

// Puts the program in front of a database server that is stopped, killed, silent, unreachable or
// lacking what a refresh reads. SetUp fills the server with alerts and starts the program; a test
// then causes its fault and reads standard output and standard error from sizes noted beforehand,
// so earlier text cannot satisfy or spoil a check. All cases but the silent server put the fault
// right and go through ExpectWorkingAgain before the program is closed.
const int64 kAlerts = 2000;
// Either wording may appear: the first is the server's own farewell, the second is libpq's report
// when the socket closes without one being read.
const char* const kLostConnection[] = {"terminating connection", "server closed the connection"};

// The fetches of a refresh, as the status line names a failed one.
const char* const kFetches[] = {"Hourly Detections", "Top Sources", "Top Detections", "Top Dates",
                                "Alerts"};
const char* const kSeverities[] = {"FATAL:  ", "ERROR:  "};

bool MentionsLostConnection(const std::string& text)
{
	for (const char* words : kLostConnection) {
		if (text.find(words) != std::string::npos)
			return true;
	}
	return false;
}

// Whether a connection to port on 127.0.0.1 has been made, accepted or not:
// the kernel lists both ends as established.
bool HasConnectionTo(const std::string& port)
{
	std::ifstream table("/proc/net/tcp");
	std::ostringstream local;
	local << "0100007F:" << std::hex << std::uppercase << std::stoi(port);
	std::string line;
	while (std::getline(table, line)) {
		std::istringstream fields(line);
		std::string slot, from, to, state;
		fields >> slot >> from >> to >> state;
		// State 01 is an established connection. The listening socket has the same local address
		// but another state, so it does not count.
		if (from == local.str() && state == "01")
			return true;
	}
	return false;
}

// What the program wrote without the warnings the server sends its sessions
// as it goes down ("WARNING:  terminating connection due to immediate
// shutdown command"), which may come before or after the failure.
std::string WithoutServerWarnings(const std::string& text)
{
	std::string kept;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		// The end lies one past the newline, so kept lines keep theirs; a last line without one
		// runs to the end of the text. "WARNING:  x\nSELECT command failed\n" has its first line
		// end at 12 and returns "SELECT command failed\n".
		end = end == std::string::npos ? text.size() : end + 1;
		if (text.compare(start, 9, "WARNING: ") != 0)
			kept.append(text, start, end - start);
		start = end;
	}
	return kept;
}

// What the status line quotes of the first failure that standard error
// reports: the first line of the server's message, without its severity.
std::string FirstFailure(const std::string& said)
{
	const std::string heading = "SELECT command failed\n";
	size_t start = said.find(heading);
	if (start == std::string::npos)
		return "";
	start += heading.size();
	std::string line = said.substr(start, said.find('\n', start) - start);
	for (const char* severity : kSeverities) {
		if (line.rfind(severity, 0) == 0)
			return line.substr(std::string(severity).size());
	}
	return line;
}

// The status lines that name failure as the first of a refresh, one for
// each fetch that may have met it first.
std::vector<std::string> FailureOfAnyFetch(const std::string& failure)
{
	std::vector<std::string> texts;
	for (const char* fetch : kFetches)
		texts.push_back(std::string(fetch) + " failed (PGRES_FATAL_ERROR): " + failure);
	return texts;
}

class FaultTest : public DashboardFixture
{
protected:
	void SetUp() override
	{
		DashboardFixture::SetUp();
		// A fatal failure in the base SetUp only returns from that function, so without this check
		// the setup would go on with a fixture that is not ready.
		if (HasFatalFailure())
			return;
		ASSERT_EQ(fServer.Generate(kAlerts), B_OK) << fServer.Error();
		StartProgram();
	}

	// A later Connect and Refresh work as at the start.
	void ExpectWorkingAgain()
	{
		ASSERT_TRUE(fProgram->Connect(kLongDeadline));
		EXPECT_TRUE(fProgram->WaitForStatus("Successfully connected.", kLongDeadline));
		size_t errors = fProgram->Errors().Size();
		size_t output = fProgram->Output().Size();
		ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
		EXPECT_TRUE(fProgram->WaitForStatus("Ready.", kLongDeadline));
		EXPECT_EQ(fProgram->Errors().Text(errors), "");
		EXPECT_NE(fProgram->Output().Text(output).find("Total Alerts is "), std::string::npos);
	}

	// A refresh whose queries all fail: the status line names the first
	// failure and counts the rest; each failure is on standard error.
	void ExpectFailedRefresh(const std::string& firstFailure, size_t errorsFrom)
	{
		EXPECT_TRUE(fProgram->WaitForStatus(
		    "Top Sources failed (PGRES_FATAL_ERROR): " + firstFailure + "; 4 more queries failed",
		    kLongDeadline))
		    << "status line differs by " << fProgram->StatusDifference(firstFailure) << " pixels";
		std::string errors = fProgram->Errors().Text(errorsFrom);
		EXPECT_EQ(errors.rfind("SELECT command failed\n", 0), 0u) << errors;
		EXPECT_TRUE(fProgram->IsRunning());
	}
};

TEST_F(FaultTest, AServerStoppedBetweenRefreshesAndStartedAgain)
{
	ConnectAndRefresh();
	ASSERT_EQ(fServer.Stop(), B_OK) << fServer.Error();

	size_t errors = fProgram->Errors().Size();
	ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
	EXPECT_TRUE(
	    fProgram->WaitForStatus("Top Sources failed (PGRES_FATAL_ERROR): ", kLongDeadline, true));
	std::string said = fProgram->Errors().Text(errors);
	EXPECT_EQ(said.rfind("SELECT command failed\n", 0), 0u) << said;
	EXPECT_TRUE(MentionsLostConnection(said)) << said;
	EXPECT_NE(said.find("no connection to the server"), std::string::npos) << said;
	EXPECT_TRUE(fProgram->IsRunning());

	ASSERT_EQ(fServer.Start(), B_OK) << fServer.Error();
	ExpectWorkingAgain();
	ExpectCleanEnd();
}

// The refresh waits for a table that another session holds locked when the
// server dies under it.
TEST_F(FaultTest, AServerKilledDuringARefresh)
{
	ConnectAndRefresh();
	PgConnection locker;
	ASSERT_EQ(locker.Open(fServer.SuperuserConnectionString()), B_OK) << locker.ErrorText();
	ASSERT_EQ(locker.Execute("BEGIN; LOCK TABLE iphdr IN ACCESS EXCLUSIVE MODE"), B_OK)
	    << locker.ErrorText();

	size_t output = fProgram->Output().Size();
	size_t errors = fProgram->Errors().Size();
	fProgram->ClickAt(Dashboard::kRefresh);
	ASSERT_TRUE(fServer.AwaitReaderStatement("iphdr", kLongDeadline));
	ASSERT_EQ(fServer.Kill(), B_OK) << fServer.Error();

	// Each fetch has a connection of its own: those that were still waiting
	// meet the loss, the others have their rows. The fetch that waits on the
	// lock normally meets the failure first, but whichever did, the status
	// line names what the server said.
	ASSERT_TRUE(WaitFor(
	    [&] {
		    std::string said = WithoutServerWarnings(fProgram->Errors().Text(errors));
		    return MentionsLostConnection(FirstFailure(said));
	    },
	    kLongDeadline))
	    << fProgram->Errors().Text(errors);
	std::string said = WithoutServerWarnings(fProgram->Errors().Text(errors));
	EXPECT_EQ(said.rfind("SELECT command failed\n", 0), 0u) << said;
	EXPECT_TRUE(MentionsLostConnection(said)) << said;
	std::string failure = FirstFailure(said);
	EXPECT_TRUE(MentionsLostConnection(failure)) << said;
	EXPECT_GE(fProgram->WaitForStatusAmong(FailureOfAnyFetch(failure), kLongDeadline, true), 0)
	    << "the status line does not name \"" << failure << "\"";
	EXPECT_NE(fProgram->Output().Text(output).find("The message was PGRES_FATAL_ERROR ok"),
	          std::string::npos);
	EXPECT_TRUE(fProgram->IsRunning());

	locker.Close();
	ASSERT_EQ(fServer.Start(), B_OK) << fServer.Error();
	ExpectWorkingAgain();
	ExpectCleanEnd();
}

// The connection is taken but never answered: the window thread waits,
// the display still repaints the window, and the close box ends it at once.
TEST_F(FaultTest, AServerThatNeverAnswers)
{
	SilentServer silent;
	ASSERT_FALSE(silent.Port().empty());
	ASSERT_EQ(fServer.PointAt(silent.Port()), B_OK);
	fProgram->ClickAt(Dashboard::kConnect);
	ASSERT_TRUE(WaitFor([&] { return HasConnectionTo(silent.Port()); }, kLongDeadline));

	XClient::Geometry at = fProgram->Geometry();
	int32 x = at.x + Dashboard::kBackground.x, y = at.y + Dashboard::kBackground.y;
	CoveringWindow cover(fX.DisplayName(), at.x, at.y, at.width, at.height);
	ASSERT_EQ(cover.InitCheck(), B_OK);
	ASSERT_TRUE(fClient->WaitForScreenPixel(x, y, 0x000000, kLongDeadline));
	cover.Remove();
	EXPECT_TRUE(fClient->WaitForScreenPixel(x, y, Dashboard::kBackgroundColour, kLongDeadline))
	    << "the window was not repainted while it waited";
	EXPECT_TRUE(fProgram->IsRunning());

	auto start = std::chrono::steady_clock::now();
	ExpectCleanEnd(2 * 1000 * 1000);
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(FaultTest, AWrongHostName)
{
	size_t errors = fProgram->Errors().Size();
	fProgram->TypeInto(Dashboard::kServerField, "no-such-host.invalid");
	ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	EXPECT_TRUE(fProgram->WaitForStatus(
	    "Connection to snort on no-such-host.invalid failed: could not translate host name "
	    "\"no-such-host.invalid\" to address: Name or service not known",
	    kLongDeadline));
	// The program's lines come from its writer thread; the last one is
	// awaited before the whole is read.
	ASSERT_TRUE(fProgram->Errors().WaitFor("Name or service not known\n", errors, kLongDeadline));
	EXPECT_EQ(fProgram->Errors().Text(errors),
	          "Connection to database 'snort' failed.\n"
	          "could not translate host name \"no-such-host.invalid\" to address: Name or "
	          "service not known\n");
	EXPECT_EQ(fClient->Title(fProgram->Window()), "Vantarel 0.06 - no-such-host.invalid");

	errors = fProgram->Errors().Size();
	ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
	ExpectFailedRefresh("no connection to the server", errors);

	fProgram->TypeInto(Dashboard::kServerField, "localhost");
	ExpectWorkingAgain();
	ExpectCleanEnd();
}

TEST_F(FaultTest, APortNobodyListensOn)
{
	std::string port;
	{
		SilentServer gone;
		port = gone.Port();
	}
	ASSERT_EQ(fServer.PointAt(port), B_OK);
	size_t errors = fProgram->Errors().Size();
	ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	EXPECT_TRUE(fProgram->WaitForStatus(
	    "Connection to snort on localhost failed: connection to server at \"localhost\" (",
	    kLongDeadline, true));
	ASSERT_TRUE(fProgram->Errors().WaitFor("port " + port + " failed: Connection refused", errors,
	                                       kLongDeadline));
	std::string said = fProgram->Errors().Text(errors);
	EXPECT_EQ(said.rfind("Connection to database 'snort' failed.\n", 0), 0u) << said;

	ASSERT_EQ(fServer.PointAtServer(), B_OK);
	ExpectWorkingAgain();
	ExpectCleanEnd();
}

// The database is there, but not what the program reads from it.
struct DatabaseCase
{
	const char* name;
	// Makes the fault in the server's database; lambdas without captures convert to this pointer.
	status_t (*make)(SnortServer&);
	const char* status;  // what a refresh ends with
	const char* error;   // the server's message on standard error, or ""
};

const DatabaseCase kDatabaseCases[] = {
    {"WithoutTheSnortTables", [](SnortServer& server) { return server.MakeWithoutTables(); },
     "Top Sources failed (PGRES_FATAL_ERROR): relation \"iphdr\" does not exist; 4 more "
     "queries failed",
     "ERROR:  relation \"iphdr\" does not exist"},
    {"Empty", [](SnortServer& server) { return server.MakeEmpty(); }, "Ready.", ""},
    {"WithoutTheRightToReadEvent",
     [](SnortServer& server) {
	     // There must be rows before the right is revoked, and a failed Generate is passed on so
	     // that the test stops at its first assertion.
	     status_t status = server.Generate(100);
	     return status == B_OK ? server.RevokeEvent() : status;
     },
     "Top Sources failed (PGRES_FATAL_ERROR): permission denied for table event; 4 more "
     "queries failed",
     "ERROR:  permission denied for table event"},
};

class DatabaseFaultTest : public FaultTest, public ::testing::WithParamInterface<DatabaseCase>
{
};

TEST_P(DatabaseFaultTest, RefreshSaysWhatIsWrongAndTheProgramStaysUp)
{
	const DatabaseCase& fault = GetParam();
	ASSERT_EQ(fault.make(fServer), B_OK) << fServer.Error();
	ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	EXPECT_TRUE(fProgram->WaitForStatus("Successfully connected.", kLongDeadline));
	size_t errors = fProgram->Errors().Size();
	size_t output = fProgram->Output().Size();
	ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
	EXPECT_TRUE(fProgram->WaitForStatus(fault.status, kLongDeadline))
	    << "the status line differs from \"" << fault.status << "\" by "
	    << fProgram->StatusDifference(fault.status) << " pixels";
	std::string said = fProgram->Errors().Text(errors);
	if (*fault.error == '\0') {
		EXPECT_EQ(said, "");
		EXPECT_NE(fProgram->Output().Text(output).find("Total Alerts is 0 ok"), std::string::npos);
	} else {
		EXPECT_EQ(said.rfind("SELECT command failed\n", 0), 0u) << said;
		EXPECT_NE(said.find(fault.error), std::string::npos) << said;
	}
	EXPECT_TRUE(fProgram->IsRunning());

	ASSERT_EQ(fServer.Generate(kAlerts), B_OK) << fServer.Error();
	ExpectWorkingAgain();
	ExpectCleanEnd();
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Databases, DatabaseFaultTest, ::testing::ValuesIn(kDatabaseCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
