// A query the server keeps waiting: once a second has passed, the status
// line names it ("Waiting for the server (Top Sources)", as a failure of it
// would name it), and says again what it said when the rows come. Another
// session holds the queries' table locked; the status line itself lets it
// go when it names the wait, so nothing here depends on how long anything
// takes.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "QueryKind.h"

namespace {

class UnlockingStatus : public StatusSink
{
public:
	UnlockingStatus(AlertRecorder& recorder, PgConnection& locker)
	    : fRecorder(recorder), fLocker(locker)
	{
	}

	void SetStatus(const char* text) override
	{
		fRecorder.SetStatus(text);
		if (std::string(text).rfind("Waiting for the server", 0) == 0) {
			EXPECT_EQ(fLocker.Execute("COMMIT"), B_OK) << fLocker.ErrorText();
		}
	}

private:
	AlertRecorder& fRecorder;
	PgConnection& fLocker;
};

class AlertWaitingStatusTest : public AlertDataTest
{
protected:
	void SetUp() override
	{
		AlertDataTest::SetUp();
		if (HasFatalFailure())
			return;
		UseSmallFixture();
		fRecorder.waits.KeepWaits();
		ASSERT_EQ(fLocker.Open(ConnectionString()), B_OK) << fLocker.ErrorText();
		ConnectReader(fWaited);
	}

	PgConnection fLocker;
	UnlockingStatus fStatus{fRecorder, fLocker};
	AlertDatabase fWaited{fStatus, fRecorder};
};

struct WaitCase
{
	const char* query;
	const char* compiling;
	std::function<void(AlertDatabase&, AlertRecorder&)> fetch;
	std::function<size_t(const AlertRecorder&)> rows;
};

TEST_F(AlertWaitingStatusTest, EachQueryKeptWaitingIsNamedUntilItsRowsCome)
{
	const WaitCase cases[] = {
	    {"Top Sources", "Top Sources",
	     [](AlertDatabase& data, AlertRecorder& r) {
		     data.FetchSummary(sqlTopSources, "100", r.sources);
	     },
	     [](const AlertRecorder& r) { return r.sources.rows.size(); }},
	    {"Top Detections", "Top Detections",
	     [](AlertDatabase& data, AlertRecorder& r) {
		     data.FetchSummary(sqlTopDetections, "100", r.detections);
	     },
	     [](const AlertRecorder& r) { return r.detections.rows.size(); }},
	    {"Top Dates", "Top Dates",
	     [](AlertDatabase& data, AlertRecorder& r) {
		     data.FetchSummary(sqlTopDates, "100", r.dates);
	     },
	     [](const AlertRecorder& r) { return r.dates.rows.size(); }},
	    {"Hourly Detections", "Hourly Detections",
	     [](AlertDatabase& data, AlertRecorder& r) { data.FetchHourly("100", r); },
	     [](const AlertRecorder& r) { return r.Lines("bar ").size(); }},
	    {"Alerts", "TCP/IP",
	     [](AlertDatabase& data, AlertRecorder& r) { data.FetchAlerts("100", kTcpOnly, r.alerts); },
	     [](const AlertRecorder& r) { return r.alerts.rows.size(); }},
	};
	for (const WaitCase& c : cases) {
		SCOPED_TRACE(c.query);
		ASSERT_EQ(fLocker.Execute("BEGIN; LOCK TABLE event IN ACCESS EXCLUSIVE MODE"), B_OK)
		    << fLocker.ErrorText();
		fRecorder.log.clear();
		c.fetch(fWaited, fRecorder);
		const std::string compiling = std::string("Compiling SQL for ") + c.compiling;
		std::vector<std::string> expected = {
		    compiling, std::string("Waiting for the server (") + c.query + ")", compiling};
		EXPECT_EQ(fRecorder.Lines("status: "), expected);
		EXPECT_GT(c.rows(fRecorder), 0u) << "the rows came";
		EXPECT_TRUE(fRecorder.Lines("err: ").empty());
	}
}

}  // namespace
