// A server that goes away: stopped between two refreshes, killed during a
// query (an immediate shutdown, as pg_ctl -m immediate makes it), or a
// connection lost in the middle of the alert rows. The program stays up,
// says what happened, and a later Connect works.

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "PgConnection.h"
#include "PgServer.h"
#include "ServerActivity.h"
#include "support/LostServer.h"
#include "support/PgTestDirectory.h"

namespace {

const char* const kDatabase = "snort";

// A kept cluster of its own, so that it can stop and start again.
class AlertServerLossTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		AlertDataTest::ClearVariables();
		StartServer();
		if (HasFatalFailure())
			return;
		ASSERT_EQ(fServer->CreateDatabase(kDatabase), B_OK) << fServer->ErrorText();
		ASSERT_EQ(fServer->LoadSchema(kDatabase), B_OK) << fServer->ErrorText();
		PgConnection owner;
		ASSERT_EQ(owner.Open(fServer->ConnectionString(kDatabase)), B_OK);
		ASSERT_EQ(owner.Execute(AlertDataTest::SmallFixtureSql()), B_OK) << owner.ErrorText();
		ASSERT_EQ(fServer->GrantReading(kDatabase), B_OK) << fServer->ErrorText();
	}

	void TearDown() override
	{
		fData.Close();
		if (fServer != nullptr)
			static_cast<void>(fServer->Stop());
		AlertDataTest::ClearVariables();
	}

	void StartServer()
	{
		fServer = std::make_unique<PgServer>(PgServer::Options{fDirectory.Path() + "/pgdata", ""});
		ASSERT_EQ(fServer->Start(), B_OK) << fServer->ErrorText();
		AlertDataTest::UseEnvironment(fServer->ReaderEnvironment(kDatabase));
	}

	// After the server died under us: collect it and start it again.
	void RestartServer()
	{
		static_cast<void>(fServer->Stop());
		StartServer();
	}

	void Refresh()
	{
		fRecorder.log.clear();
		AlertDataTest::RefreshInto(fData, fRecorder, "100", AlertDataTest::kTcpOnly);
	}

	void ExpectAWorkingConnect()
	{
		fData.Connect(PgServer::kHost, kDatabase);
		EXPECT_EQ(fRecorder.status, "Successfully connected.");
		Refresh();
		EXPECT_EQ(fRecorder.status, "Ready.");
		EXPECT_EQ(fRecorder.alerts.rows.size(), 4u);
	}

	PgTestDirectory fDirectory{"alert-server-loss"};
	std::unique_ptr<PgServer> fServer;
	AlertRecorder fRecorder;
	AlertDatabase fData{fRecorder, fRecorder};
};

TEST_F(AlertServerLossTest, AServerStoppedBetweenRefreshes)
{
	fData.Connect(PgServer::kHost, kDatabase);
	Refresh();
	ASSERT_EQ(fRecorder.status, "Ready.");
	ASSERT_EQ(fServer->Stop(), B_OK) << fServer->ErrorText();

	Refresh();
	EXPECT_EQ(fRecorder.status.rfind(kFirstFetchFailed, 0), 0u) << fRecorder.status;
	EXPECT_NE(fRecorder.status.find(kOtherFetchesFailed), std::string::npos);
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_GE(errors.size(), 2u);
	EXPECT_EQ(errors[0], "SELECT command failed\n");
	EXPECT_TRUE(SaysConnectionLost(errors[1])) << errors[1];
	EXPECT_TRUE(fRecorder.sources.rows.empty());

	StartServer();
	ExpectAWorkingConnect();
}

TEST_F(AlertServerLossTest, AServerKilledDuringAQuery)
{
	fData.Connect(PgServer::kHost, kDatabase);
	PgConnection watcher;
	ASSERT_EQ(watcher.Open(fServer->ConnectionString("postgres")), B_OK);
	pid_t postmaster = fServer->ServerProcess();
	std::thread killer([&] {
		EXPECT_TRUE(AwaitRunning(watcher, "select pg_sleep(30)"));
		// What pg_ctl stop -m immediate sends.
		kill(postmaster, SIGQUIT);
	});
	auto start = std::chrono::steady_clock::now();
	AlertResult result = fData.Run("select pg_sleep(30)");
	killer.join();
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
	EXPECT_FALSE(result.IsSet());
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "SELECT command failed\n");
	EXPECT_TRUE(SaysConnectionLost(errors[1])) << errors[1];
	EXPECT_EQ(fRecorder.status, "PGRES_FATAL_ERROR");

	watcher.Close();
	RestartServer();
	ExpectAWorkingConnect();
}

// The connection breaks while the alert rows come in: the rows the fetch
// had already given are taken back, and the failure is reported.
class AlertLostStreamTest : public AlertDataTest
{
protected:
	// Cuts the reader's connection off at the first row.
	class CuttingList : public RecordedList
	{
	public:
		CuttingList(PgConnection* superuser, std::vector<std::string>* log)
		    : RecordedList("alerts", log), fSuperuser(superuser)
		{
		}

		void AddRow(std::span<const std::string_view> cells) override
		{
			RecordedList::AddRow(cells);
			if (added++ > 0)
				return;
			std::string gone;
			EXPECT_EQ(fSuperuser->QueryValue("SELECT bool_and(pg_terminate_backend(pid, 5000)) "
			                                 "FROM pg_stat_activity WHERE usename = $1",
			                                 &gone, {PgServer::kReaderUser}),
			          B_OK)
			    << fSuperuser->ErrorText();
			EXPECT_EQ(gone, "t");
		}

		int added = 0;

	private:
		PgConnection* fSuperuser;
	};
};

TEST_F(AlertLostStreamTest, RowsGivenBeforeTheBreakAreTakenBack)
{
	UseGenerated(1, 3000);
	// Rows far larger than what the sockets between us can hold.
	ASSERT_EQ(
	    Connection().Execute("UPDATE signature SET sig_name = sig_name || repeat('x', 20000)"),
	    B_OK);
	ConnectReader();
	CuttingList list(&Connection(), &fRecorder.log);
	fRecorder.log.clear();
	fData.FetchAlerts("100000", kTcpOnly, list);
	EXPECT_GT(list.added, 0);
	EXPECT_LT(list.added, 2000) << "the break came before the end";
	EXPECT_TRUE(list.rows.empty());
	EXPECT_EQ(fRecorder.Lines("withdraw ").size(), 1u);
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "SELECT command failed\n");
	// Whether the server had room to say why depends on how full the socket was.
	EXPECT_TRUE(SaysConnectionLost(errors[1])) << errors[1];
	EXPECT_EQ(fRecorder.status, "PGRES_FATAL_ERROR");
}

}  // namespace
