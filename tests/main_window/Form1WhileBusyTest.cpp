// The main window while its database work runs on the refresh looper: held
// in the server by a lock another session keeps, a refresh leaves the
// window answering (a menu opens, a list scrolls, the rows already shown
// sort), Escape cancels it and what was queued after it, and a Connect
// whose name server never answers leaves the window answering too.

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <MenuBar.h>
#include <MenuItem.h>
#include <ScrollBar.h>

#include "Form1WindowTest.h"
#include "SnortDatabase.h"
#include "support/SilentNameServer.h"
#include "support/SmallFixtureRefresh.h"
#include "support/WaitFor.h"
#include "support/WatchedDisplay.h"

namespace {

typedef Form1WindowTest::Row Row;

const std::string kEscape = "\x1b";

class Form1WhileBusyTest : public Form1WindowTest
{
protected:
	void TearDown() override
	{
		if (fLocker.IsOpen())
			Unlock();
		Form1WindowTest::TearDown();
	}

	// Holds every query that reads tcphdr (the TCP alert query only) until
	// Unlock().
	void LockTcpHeaders()
	{
		ASSERT_EQ(fLocker.Open(Server().ConnectionString(SnortDatabase::kName)), B_OK)
		    << fLocker.ErrorText();
		ASSERT_EQ(fLocker.Execute("BEGIN; LOCK TABLE tcphdr IN ACCESS EXCLUSIVE MODE"), B_OK)
		    << fLocker.ErrorText();
	}

	void Unlock()
	{
		EXPECT_EQ(fLocker.Execute("COMMIT"), B_OK) << fLocker.ErrorText();
		fLocker.Close();
	}

	// The reader's statements on "snort" that are running (forLock: that
	// wait for a lock).
	int ReaderQueries(bool forLock)
	{
		std::string sql =
		    "SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND usename = $2 AND "
		    "state = 'active'";
		if (forLock)
			sql += " AND wait_event_type = 'Lock'";
		std::string count;
		EXPECT_EQ(Connection().QueryValue(sql, &count, {SnortDatabase::kName, ReaderUser()}), B_OK)
		    << Connection().ErrorText();
		return count.empty() ? -1 : std::stoi(count);
	}

	bool WorkRunning()
	{
		bool running = false;
		InWindow([&] { running = fForm->HasWorkRunning(); });
		return running;
	}

	// A click on Refresh that does not wait for the refresh to end.
	void StartRefresh()
	{
		ClickWithoutWaiting(Center(fForm->cbRefresh));
		InWindow([] {});
	}

	// Opens the File menu with a click on its title, then closes it with
	// Escape; both while the window's work runs.
	void OpenAndCloseTheFileMenu()
	{
		BPoint title;
		InWindow([&] {
			BRect frame = fForm->MainMenu->ItemAt(0)->Frame();
			title = fForm->MainMenu->ConvertToWindow(
			    BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
		});
		ClickWithoutWaiting(title);
		EXPECT_TRUE(WatchedDisplay::Get().WaitForPopups(fId, 1, kThreadDeadline))
		    << "the menu did not open";
		WatchedDisplay::Get().InjectKey(fId, kEscape);
		EXPECT_TRUE(WatchedDisplay::Get().WaitForPopups(fId, 0, kThreadDeadline))
		    << "the menu stayed open";
	}

	PgConnection fLocker;
};

// The summaries come while the alert query waits for the lock: the window
// shows them and, the refresh still running, sorts and scrolls them and
// opens its menu; the Escape that closes the menu cancels nothing.
TEST_F(Form1WhileBusyTest, TheWindowAnswersWhileARefreshIsHeldInTheServer)
{
	UseGenerated(7, 3000);
	ASSERT_NO_FATAL_FAILURE(PublishDatabase());
	ASSERT_NO_FATAL_FAILURE(OpenWindow());
	SetText(fForm->tcRows, "5000");
	ClickConnect();
	ClickRefresh();
	const std::vector<Row> sources = Rows(fForm->clvSources);
	const size_t alerts = Rows(fForm->clvAlerts).size();
	// More than the list shows at once, so it can scroll.
	ASSERT_GT(sources.size(), 20u);
	ASSERT_GT(alerts, 0u);

	ASSERT_NO_FATAL_FAILURE(LockTcpHeaders());
	StartRefresh();
	ASSERT_TRUE(WaitFor([&] { return ReaderQueries(true) > 0; }, kProcessDeadline))
	    << "the alert query never waited for the lock";
	ASSERT_TRUE(WaitFor([&] { return Rows(fForm->clvSources) == sources; }, kProcessDeadline))
	    << "the summaries did not come while the alert query waited";
	EXPECT_TRUE(Rows(fForm->clvAlerts).empty());

	ClickHeader(fForm->clvSources, 0);
	std::vector<Row> sorted = Rows(fForm->clvSources);
	for (size_t i = 1; i < sorted.size(); i++) {
		EXPECT_LE(strcasecmp(sorted[i - 1][0].c_str(), sorted[i][0].c_str()), 0)
		    << "row " << i << " comes before " << i - 1 << " by its source";
	}
	std::vector<Row> unsorted = sources;
	std::sort(unsorted.begin(), unsorted.end());
	std::sort(sorted.begin(), sorted.end());
	EXPECT_EQ(sorted, unsorted) << "the sort changed the rows";

	WatchedDisplay::Get().InjectMouseMoved(fId, Center(fForm->clvSources));
	WatchedDisplay::Get().InjectWheel(fId, 0, 3);
	float top = 0;
	InWindow([&] { top = fForm->clvSources->ScrollBar(B_VERTICAL)->Value(); });
	EXPECT_GT(top, 0) << "the list did not scroll";

	OpenAndCloseTheFileMenu();
	EXPECT_TRUE(WorkRunning()) << "the refresh ended while the alert query was held";
	EXPECT_GT(ReaderQueries(true), 0) << "the alert query no longer waits";

	Unlock();
	WaitForWork();
	EXPECT_EQ(Status(), "Ready.");
	EXPECT_EQ(Rows(fForm->clvAlerts).size(), alerts);
}

// Escape cancels the running refresh on the server at once, and the one a
// second click queued behind it never starts. The lists that were filled
// keep their rows; the alert list, cut short, stays empty. The connections
// still serve the next refresh.
TEST_F(Form1WhileBusyTest, EscapeCancelsARefreshHeldInTheServerAndTheOneQueuedAfterIt)
{
	UseSmallFixture();
	ASSERT_NO_FATAL_FAILURE(PublishDatabase());
	ASSERT_NO_FATAL_FAILURE(OpenWindow());
	ClickConnect();
	ASSERT_NO_FATAL_FAILURE(LockTcpHeaders());
	StartRecording();
	StartRefresh();
	StartRefresh();
	ASSERT_TRUE(WaitFor([&] { return ReaderQueries(true) > 0; }, kProcessDeadline))
	    << "the alert query never waited for the lock";
	// All five are in the server at once, so the alert query may wait
	// before the looper has read the answers ahead of it: Escape comes once
	// the lists before it are shown.
	const std::vector<Row> sources = RowsOf(SmallFixtureRefresh(""), "sources");
	const std::vector<Row> dates = RowsOf(SmallFixtureRefresh(""), "dates");
	ASSERT_TRUE(WaitFor(
	    [&] { return Rows(fForm->clvSources) == sources && Rows(fForm->clvDates) == dates; },
	    kProcessDeadline))
	    << "the lists before the alert list never filled";

	WatchedDisplay::Get().InjectKey(fId, kEscape);
	WaitForWork();
	StopRecording();
	// The lock is still held: a query not cancelled would still wait.
	EXPECT_EQ(ReaderQueries(false), 0) << "a query of the refresh is still in the server";
	std::vector<std::string> statuses = Statuses();
	ASSERT_FALSE(statuses.empty());
	EXPECT_EQ(statuses.back(), "Refresh cancelled.");
	EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Compiling SQL for Top Sources"), 1)
	    << "the queued refresh ran: " << ::testing::PrintToString(statuses);
	EXPECT_EQ(Rows(fForm->clvSources), sources);
	EXPECT_EQ(Rows(fForm->clvDates), dates);
	EXPECT_TRUE(Rows(fForm->clvAlerts).empty());

	Unlock();
	ClickRefresh();
	EXPECT_EQ(Status(), "Ready.");
	EXPECT_EQ(Rows(fForm->clvAlerts), RowsOf(SmallFixtureRefresh(""), "alerts"));
}

// The name server never answers: the window still opens its menu, Escape
// abandons the Connect with the same words a close would, and a Connect to
// a server that answers then goes through.
TEST_F(Form1WhileBusyTest, AConnectWaitingForANameServerLeavesTheWindowAnswering)
{
	UseSmallFixture();
	ASSERT_NO_FATAL_FAILURE(PublishDatabase());
	ASSERT_NO_FATAL_FAILURE(OpenWindow());
	{
		SilentNameServer names;
		SetText(fForm->tcServerName, "alerts.example");
		StartRecording();
		ClickWithoutWaiting(Center(fForm->cbConnect));
		ASSERT_TRUE(names.AwaitAsked()) << "the name was never looked up";

		OpenAndCloseTheFileMenu();
		EXPECT_TRUE(WorkRunning()) << "the Connect ended while its name was looked up";
		WatchedDisplay::Get().InjectKey(fId, kEscape);
		WaitForWork();
		StopRecording();
	}
	std::vector<std::string> expected = {
	    "err: Connection to database 'snort' failed.\n", "err: connection attempt abandoned\n",
	    "status: Connection to snort on alerts.example abandoned."};
	EXPECT_EQ(Log(), expected);

	SetText(fForm->tcServerName, "localhost");
	ClickConnect();
	EXPECT_EQ(Status(), "Successfully connected.");
}

}  // namespace
