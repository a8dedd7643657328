// Cutting a running query or a connection attempt short from another
// thread, as the main window does when it is closed while busy; and how
// long a connection attempt may wait for a server that never answers.

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AlertConnection.h"
#include "AlertDataTest.h"
#include "ServerActivity.h"
#include "SilentServer.h"

namespace {

typedef std::chrono::steady_clock Clock;

double SecondsSince(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now() - start).count();
}

using AlertInterruptTest = AlertDataTest;

TEST_F(AlertInterruptTest, ARunningQueryIsCancelledOnTheServer)
{
	const std::string sleep = "select pg_sleep(30)";
	ConnectReader();
	PgConnection watcher;
	ASSERT_EQ(watcher.Open(ConnectionString()), B_OK);
	std::thread interrupter = std::thread([&] {
		EXPECT_TRUE(AwaitRunning(watcher, sleep));
		fData.Interrupt();
	});
	fRecorder.log.clear();
	Clock::time_point start = Clock::now();
	AlertResult result = fData.Run(sleep.c_str());
	double seconds = SecondsSince(start);
	interrupter.join();
	EXPECT_LT(seconds, 2.0);
	EXPECT_FALSE(result.IsSet());
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "SELECT command failed\n");
	EXPECT_EQ(errors[1], "ERROR:  canceling statement due to user request\n");
	EXPECT_FALSE(IsRunning(Connection(), sleep)) << "the server stopped working on it";

	// The rest of the refresh runs nothing and says why it stopped.
	fRecorder.log.clear();
	Refresh();
	EXPECT_EQ(fRecorder.log, std::vector<std::string>{"status: Refresh cancelled."});
}

TEST_F(AlertInterruptTest, AStreamStopsHandingOutRowsWhenInterrupted)
{
	AlertConnection connection;
	ASSERT_EQ(connection.Connect(PgServer::kHost, DatabaseName().c_str()), B_OK)
	    << connection.ErrorText();
	std::vector<std::string> rows;
	std::thread interrupter;
	// Rows larger than the server's send buffer leave it as they are made
	// (but for the last few kilobytes, which wait for the next).
	QueryOutcome outcome = connection.Stream(
	    "select g, repeat('x', 20000), pg_sleep(case when g = 4 then 30 else 0 end) "
	    "from generate_series(1, 10) as g",
	    [&](const AlertResult& row) {
		    rows.push_back(row.Value(0, 0));
		    if (rows.size() == 2)
			    interrupter = std::thread([&] { connection.Interrupt(); });
	    });
	interrupter.join();
	EXPECT_EQ(outcome.status, B_INTERRUPTED);
	EXPECT_EQ(rows, (std::vector<std::string>{"1", "2"}));
	// Interrupted stays interrupted: nothing more is sent until cleared.
	AlertResult result;
	EXPECT_EQ(connection.Run("select 1", &result).status, B_INTERRUPTED);
	connection.ClearInterrupt();
	EXPECT_EQ(connection.Run("select 1", &result).status, B_OK);
	EXPECT_STREQ(result.Value(0, 0), "1");
}

TEST_F(AlertInterruptTest, AConnectionAttemptIsAbandoned)
{
	SilentServer silent;
	setenv("PGPORT", silent.Port().c_str(), 1);
	// No limit at all: only the interrupt ends the wait.
	setenv("PGCONNECT_TIMEOUT", "0", 1);
	std::thread interrupter([&] {
		std::this_thread::sleep_for(std::chrono::milliseconds(200));
		fData.Interrupt();
	});
	Clock::time_point start = Clock::now();
	fData.Connect(PgServer::kHost, DatabaseName().c_str());
	double seconds = SecondsSince(start);
	interrupter.join();
	EXPECT_LT(seconds, 1.5);
	std::vector<std::string> expected = {
	    "err: Connection to database '" + DatabaseName() + "' failed.\n",
	    "err: connection attempt abandoned\n",
	    "status: Connection to " + DatabaseName() + " on 127.0.0.1 abandoned."};
	EXPECT_EQ(fRecorder.log, expected);
}

TEST_F(AlertInterruptTest, ASilentServerTimesOutAfterTheSetLimit)
{
	SilentServer silent;
	setenv("PGPORT", silent.Port().c_str(), 1);
	struct Case
	{
		const char* setting;  // PGCONNECT_TIMEOUT, or null
		int32 defaultSeconds;
		double seconds;
	};
	// libpq's own rule: 1 counts as 2. Unset: the default.
	const Case cases[] = {{"1", 30, 2}, {nullptr, 2, 2}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.setting != nullptr ? c.setting : "(unset)");
		if (c.setting != nullptr)
			setenv("PGCONNECT_TIMEOUT", c.setting, 1);
		else
			unsetenv("PGCONNECT_TIMEOUT");
		AlertRecorder recorder;
		AlertDatabase data(recorder, recorder, c.defaultSeconds);
		Clock::time_point start = Clock::now();
		data.Connect(PgServer::kHost, DatabaseName().c_str());
		double seconds = SecondsSince(start);
		EXPECT_GE(seconds, c.seconds - 0.1);
		EXPECT_LT(seconds, c.seconds + 1.5);
		EXPECT_EQ(recorder.status,
		          "Connection to " + DatabaseName() + " on 127.0.0.1 timed out after 2 seconds.");
		EXPECT_EQ(recorder.Lines("err: ").back(), "timeout expired\n");
	}
}

TEST_F(AlertInterruptTest, ConnectTimeoutSettingsAreReadAsLibpqReadsThem)
{
	struct Case
	{
		const char* setting;
		std::optional<int32> seconds;
	};
	const Case cases[] = {{nullptr, 10},
	                      {"5", 5},
	                      {" 7 ", 7},
	                      {"1", 2},
	                      {"0", 0},
	                      {"-3", 0},
	                      {"abc", std::nullopt},
	                      {"5s", std::nullopt}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.setting != nullptr ? c.setting : "(unset)");
		EXPECT_EQ(ConnectTimeout::FromSetting(c.setting, 10), c.seconds);
	}
	// An unreadable setting is refused, as libpq refuses it.
	setenv("PGCONNECT_TIMEOUT", "abc", 1);
	AlertConnection connection;
	EXPECT_EQ(connection.Connect(PgServer::kHost, DatabaseName().c_str()), B_ERROR);
	EXPECT_EQ(connection.ErrorText(),
	          "invalid integer value \"abc\" for connection option \"connect_timeout\"\n");
	// A service file's setting counts like the variable's.
	unsetenv("PGCONNECT_TIMEOUT");
	char path[] = "/tmp/alert-service.XXXXXX";
	int file = mkstemp(path);
	ASSERT_GE(file, 0);
	const std::string service = "[dash]\nconnect_timeout=4\n";
	ASSERT_EQ(write(file, service.data(), service.size()), static_cast<ssize_t>(service.size()));
	close(file);
	setenv("PGSERVICEFILE", path, 1);
	setenv("PGSERVICE", "dash", 1);
	EXPECT_EQ(connection.Connect(PgServer::kHost, DatabaseName().c_str()), B_OK)
	    << connection.ErrorText();
	EXPECT_EQ(connection.TimeoutSeconds(), 4);
	unsetenv("PGSERVICEFILE");
	unsetenv("PGSERVICE");
	unlink(path);
}

}  // namespace
