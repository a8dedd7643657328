// The real program on a real X server against a primary and a hot standby
// of it: the user types a libpq host list into the "Server" field, and
// target_session_attrs comes from the environment, as a user would set it.
// With prefer-standby the dashboard reads from the standby, follows what
// the generator writes on the primary, and goes on when the primary stops;
// with any it reaches the primary, a refresh after the primary stopped
// says so, and the next Connect reaches the standby.
//
// What the program shows is read from its standard output: "Connected ok"
// after a Connect, and "Total Alerts is N" (the five hourly bars' sum)
// once a refresh has read the hourly rows.

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "PgConnection.h"
#include "PgData.h"
#include "PgServer.h"
#include "support/WaitFor.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

const char* const kDatabase = "snort";
const int64 kSeed = 11;
const int64 kAlerts = 2000;
// Every libpq variable the test sets for the program.
const char* const kVariables[] = {
    "PGHOST", "PGPORT", "PGUSER", "PGPASSFILE", "PGDATABASE", "PGTZ", "PGTARGETSESSIONATTRS"};

// Points in the main window's content, below the menu bar: the "Server"
// field's text, and the Connect and Refresh buttons.
const int32 kServerField[] = {100, 44};
const int32 kConnectButton[] = {174, 45};
const int32 kRefreshButton[] = {239, 45};

// The five newest hours' alerts, as the hourly query groups them.
const char* const kLastFiveHours =
    "SELECT sum(alerts) FROM (SELECT count(*) AS alerts FROM event GROUP BY "
    "date(timestamp), date_part('hour', timestamp) ORDER BY date(timestamp) DESC, "
    "date_part('hour', timestamp) DESC LIMIT 5) AS newest";

size_t Occurrences(const std::string& text, const std::string& what)
{
	size_t count = 0;
	for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
		count++;
	return count;
}

// The number after the last "Total Alerts is "; -1 without one.
int64 LastTotal(const std::string& output)
{
	const std::string marker = "Total Alerts is ";
	size_t at = output.rfind(marker);
	return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + marker.size());
}

struct HostList
{
	const char* name;
	const char* targetSessionAttrs;
	bool readsTheStandby;  // where the first Connect goes
};

void PrintTo(const HostList& list, std::ostream* out)
{
	*out << list.name;
}

class HostListTest : public ::testing::TestWithParam<HostList>
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(fPrimary.Start(), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.CreateDatabase(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.LoadSchema(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.Generate(kDatabase, kSeed, kAlerts), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fPrimary.GrantReading(kDatabase), B_OK) << fPrimary.ErrorText();
		ASSERT_EQ(fStandby.Start(), B_OK) << fStandby.ErrorText();
		ASSERT_EQ(fOwner.Open(fPrimary.ConnectionString(kDatabase)), B_OK) << fOwner.ErrorText();
		ASSERT_EQ(fOwner.Execute("SET TimeZone = 'UTC'"), B_OK) << fOwner.ErrorText();
		ASSERT_EQ(fDisplay.InitCheck(), B_OK) << fDisplay.Error();
		fClient = std::make_unique<XClient>(fDisplay.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
		// The program gets the reader's variables, both ports and the
		// standby's reader password file, which serves both servers.
		for (const auto& [name, value] : fStandby.ReaderEnvironment(kDatabase))
			setenv(name.c_str(), value.c_str(), 1);
		unsetenv("PGHOST");
		std::string ports = std::to_string(fPrimary.Port()) + "," + std::to_string(fStandby.Port());
		setenv("PGPORT", ports.c_str(), 1);
		setenv("PGTZ", "UTC", 1);
		setenv("PGTARGETSESSIONATTRS", GetParam().targetSessionAttrs, 1);
	}

	void TearDown() override
	{
		for (const char* name : kVariables)
			unsetenv(name);
	}

	void StartProgram()
	{
		fProgram = std::make_unique<XProgram>(VANTAREL_EXE, std::vector<std::string>{},
		                                      fDisplay.DisplayName());
		ASSERT_EQ(fProgram->InitCheck(), B_OK);
		fWindow = fClient->WaitForWindowOfPid(fProgram->Pid(), kProcessDeadline);
		ASSERT_NE(fWindow, 0u) << "no window; the program said: " << fProgram->Errors();
	}

	void ClickAt(const int32 (&point)[2])
	{
		XClient::Geometry window = fClient->GeometryOf(fWindow);
		fClient->MoveMouse(window.x + point[0], window.y + point[1]);
		fClient->Click(1);
		fClient->Sync();
	}

	// Types the host list over the field's text.
	void TypeServer(const std::string& hosts)
	{
		ClickAt(kServerField);
		fClient->PressKey("a", {"Control_L"});
		fClient->TypeText(hosts);
		fClient->Sync();
	}

	void Connect()
	{
		size_t before = Occurrences(fProgram->Output(), "Connected ok");
		ClickAt(kConnectButton);
		ASSERT_TRUE(
		    WaitFor([&] { return Occurrences(fProgram->Output(), "Connected ok") > before; },
		            kProcessDeadline))
		    << "no connection; the program said: " << fProgram->Errors();
	}

	// Refresh, until the refresh has shown the hourly bars.
	int64 Refresh()
	{
		size_t before = Occurrences(fProgram->Output(), "Finished updating status ok");
		ClickAt(kRefreshButton);
		EXPECT_TRUE(WaitFor(
		    [&] { return Occurrences(fProgram->Output(), "Finished updating status ok") > before; },
		    kProcessDeadline))
		    << "the refresh showed no bars; the program said: " << fProgram->Errors();
		return LastTotal(fProgram->Output());
	}

	// Whether the program's sessions, one for each query of a refresh, are
	// all on the standby, as the standby's own list of sessions says.
	bool ReadsTheStandby()
	{
		PgConnection standby;
		std::string sessions;
		EXPECT_EQ(standby.Open(fStandby.ConnectionString("postgres")), B_OK) << standby.ErrorText();
		EXPECT_EQ(standby.QueryValue("SELECT count(*) FROM pg_stat_activity WHERE usename = $1",
		                             &sessions, {PgServer::kReaderUser}),
		          B_OK)
		    << standby.ErrorText();
		return sessions == "5";
	}

	int64 OnPrimary(const std::string& sql)
	{
		std::string value;
		EXPECT_EQ(fOwner.QueryValue(sql, &value), B_OK) << fOwner.ErrorText();
		return std::atoll(value.c_str());
	}

	// Appends two hours of alerts after the newest one on the primary.
	void GrowThePrimary()
	{
		std::string until;
		ASSERT_EQ(fOwner.QueryValue("SELECT (max(timestamp) + INTERVAL '2 hours')::TEXT FROM event",
		                            &until),
		          B_OK)
		    << fOwner.ErrorText();
		int64 added = 0;
		ASSERT_EQ(PgData::Grow(fOwner, kSeed, until, "24 hours", &added), B_OK)
		    << fOwner.ErrorText();
		ASSERT_GT(added, 0);
	}

	void CloseAndExpectExitZero()
	{
		fClient->SendDeleteWindow(fWindow);
		int status = -1;
		ASSERT_TRUE(fProgram->WaitForExit(kProcessDeadline, &status))
		    << "still running after close";
		fWindow = 0;
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), 0) << fProgram->Errors();
	}

	PgServer fPrimary{PgServer::Options{"", "", true}};
	PgServer fStandby{PgServer::Options{"", "", false, &fPrimary}};
	PgConnection fOwner;
	XvfbServer fDisplay;
	std::unique_ptr<XClient> fClient;
	std::unique_ptr<XProgram> fProgram;
	XClient::WindowHandle fWindow = 0;
};

TEST_P(HostListTest, TheDashboardFollowsTheListWhenThePrimaryStops)
{
	const HostList& list = GetParam();
	ASSERT_NO_FATAL_FAILURE(StartProgram());
	const std::string hosts = std::string(PgServer::kHost) + "," + PgServer::kHost;
	TypeServer(hosts);
	ASSERT_NO_FATAL_FAILURE(Connect());
	EXPECT_EQ(fClient->Title(fWindow), "Vantarel 0.06 - " + hosts);
	EXPECT_EQ(ReadsTheStandby(), list.readsTheStandby);
	EXPECT_EQ(Refresh(), OnPrimary(kLastFiveHours));

	// New alerts on the primary reach the dashboard, through the standby
	// or directly.
	int64 before = OnPrimary(kLastFiveHours);
	ASSERT_NO_FATAL_FAILURE(GrowThePrimary());
	int64 grown = OnPrimary(kLastFiveHours);
	ASSERT_NE(grown, before);
	ASSERT_EQ(fStandby.AwaitReplay(InMilliseconds(kProcessDeadline)), B_OK) << fStandby.ErrorText();
	EXPECT_EQ(Refresh(), grown);

	ASSERT_EQ(fPrimary.Stop(), B_OK) << fPrimary.ErrorText();
	if (list.readsTheStandby) {
		EXPECT_EQ(Refresh(), grown);
	} else {
		// The connection went with the primary: the refresh fails, says so
		// on standard error, and the next Connect takes the standby.
		size_t failures = Occurrences(fProgram->Errors(), "SELECT command failed");
		ClickAt(kRefreshButton);
		EXPECT_TRUE(WaitFor(
		    [&] { return Occurrences(fProgram->Errors(), "SELECT command failed") > failures; },
		    kProcessDeadline))
		    << fProgram->Errors();
		ASSERT_NO_FATAL_FAILURE(Connect());
		EXPECT_TRUE(ReadsTheStandby());
		EXPECT_EQ(Refresh(), grown);
	}
	CloseAndExpectExitZero();
}

INSTANTIATE_TEST_SUITE_P(TargetSessionAttrs, HostListTest,
                         ::testing::Values(HostList{"PreferStandby", "prefer-standby", true},
                                           HostList{"Any", "any", false}),
                         [](const ::testing::TestParamInfo<HostList>& list) {
	                         return std::string(list.param.name);
                         });

}  // namespace
