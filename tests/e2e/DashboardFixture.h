#ifndef DASHBOARD_FIXTURE_H
#define DASHBOARD_FIXTURE_H

// A test's own desktop and database for the real program: an Xvfb (of the
// size the test asks for), a client on it, a server with the "snort"
// database, and the program started against it.
//
// Owner: GoogleTest. Thread: the test's main thread.

#include <sys/wait.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Dashboard.h"
#include "SnortServer.h"
#include "support/Deadlines.h"
#include "support/XClient.h"
#include "support/XvfbServer.h"

class DashboardFixture : public ::testing::Test
{
protected:
#ifdef VANTAREL_SANITIZED
	// Sanitized builds run several times slower and check for leaks at exit.
	static constexpr bigtime_t kQuitLimit = 5 * 1000 * 1000;
#else
	static constexpr bigtime_t kQuitLimit = 2 * 1000 * 1000;
#endif

	explicit DashboardFixture(int32 screenWidth = XvfbServer::kScreenWidth,
	                          int32 screenHeight = XvfbServer::kScreenHeight)
	    : fX(screenWidth, screenHeight)
	{
	}

	void SetUp() override
	{
		ASSERT_EQ(fX.InitCheck(), B_OK) << fX.Error();
		fClient = std::make_unique<XClient>(fX.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
		ASSERT_EQ(fServer.Start(), B_OK) << fServer.Error();
	}

	void TearDown() override
	{
		if (fProgram != nullptr && HasFailure())
			std::cerr << "the screen: " << fProgram->Snapshot(_TestName()) << "\n"
			          << "the program's standard error:\n"
			          << fProgram->Errors().Text() << "\n";
		fProgram.reset();
	}

	void StartProgram(const Dashboard::Environment& more = {})
	{
		Dashboard::Environment environment = fServer.ProgramEnvironment();
		environment.insert(environment.end(), more.begin(), more.end());
		fProgram = std::make_unique<Dashboard>(*fClient, fX.DisplayName(), environment);
		ASSERT_EQ(fProgram->InitCheck(), B_OK);
	}

	void ConnectAndRefresh()
	{
		ASSERT_TRUE(fProgram->Connect(kLongDeadline));
		ASSERT_TRUE(fProgram->WaitForStatus("Successfully connected.", kLongDeadline));
		ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
		ASSERT_TRUE(fProgram->WaitForStatus("Ready.", kLongDeadline));
	}

	// The close box ends the program at once, with status 0 and no
	// sanitizer's report.
	void ExpectCleanEnd(bigtime_t limit = kQuitLimit)
	{
		int status = fProgram->CloseAndWait(limit);
		ASSERT_NE(status, -1) << "still running after the close box";
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), 0);
		EXPECT_EQ(fProgram->SanitizerReport(), "");
	}

	XvfbServer fX;
	std::unique_ptr<XClient> fClient;
	SnortServer fServer;
	std::unique_ptr<Dashboard> fProgram;

private:
	static std::string _TestName()
	{
		const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
		std::string name = std::string(info->test_suite_name()) + "." + info->name();
		for (char& c : name) {
			if (c == '/')
				c = '_';
		}
		return name;
	}
};

#endif  // DASHBOARD_FIXTURE_H
