/*
 * Checks that a process handle stays bound to the process it was opened on, even after that
 * process is reaped, and that start times can be read for a live process. Both tests run a sleep
 * as a child through PgProcess and look at it from outside by its id.
 */
#include "PgProcessHandle.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "PgProcess.h"
#include "support/PgTestDirectory.h"

namespace fs = std::filesystem;

TEST(PgProcessHandleTest, ASignalAfterTheProcessIsReapedReachesNobody)
{
	PgProcess sleeper({"sleep", "60"});
	ASSERT_EQ(sleeper.Start(), B_OK);
	PgProcessHandle handle(sleeper.Id());
	ASSERT_EQ(handle.InitCheck(), B_OK);
	EXPECT_FALSE(handle.AwaitEnd(std::chrono::milliseconds(0)));

	int code = 0;
	ASSERT_EQ(sleeper.Stop(SIGTERM, std::chrono::seconds(10), &code), B_OK);
	EXPECT_EQ(code, 128 + SIGTERM);
	EXPECT_TRUE(handle.AwaitEnd(std::chrono::milliseconds(0)));
	// The number may be another process's by now; the handle still names the
	// one that ended.
	EXPECT_EQ(handle.Signal(SIGTERM), status_from_errno(ESRCH));
	EXPECT_EQ(PgProcessHandle::Send(sleeper.Descriptor(), SIGTERM), ESRCH);
	EXPECT_EQ(sleeper.Signal(SIGTERM), B_NO_INIT);
}

// The process's name is free text in parentheses, and may look like fields.
TEST(PgProcessHandleTest, StartTimeReadsPastAnOddProcessName)
{
	PgTestDirectory directory;
	// The name holds ") 1 2 3 4", so a reader that stopped at the first parenthesis would take
	// those digits for fields.
	std::string odd = directory.Path() + "/odd) 1 2 3 4";
	fs::copy_file("/bin/sleep", odd);
	PgProcess sleeper({odd, "60"});
	ASSERT_EQ(sleeper.Start(), B_OK);

	std::string mine = PgProcessHandle::StartTime(getpid());
	std::string its = PgProcessHandle::StartTime(sleeper.Id());
	ASSERT_FALSE(mine.empty());
	ASSERT_FALSE(its.empty());
	EXPECT_EQ(its.find_first_not_of("0123456789"), std::string::npos) << its;
	// Equal is allowed, since both processes may have started within one clock tick.
	EXPECT_GE(std::stoull(its), std::stoull(mine));
	EXPECT_EQ(PgProcessHandle::StartTime(sleeper.Id()), its);

	int code = 0;
	ASSERT_EQ(sleeper.Stop(SIGKILL, std::chrono::seconds(10), &code), B_OK);
	EXPECT_EQ(PgProcessHandle::StartTime(0), "");
}
