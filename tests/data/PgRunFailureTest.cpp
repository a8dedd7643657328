// vantarel-pg-run when things go wrong: a full disk while initdb makes the
// cluster or while the alerts are generated is told in one line that names
// the cause, with the server log's place, and none of the generator's SQL;
// a generation that was killed is begun again, with the size that was asked
// for, at the next start.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgRunFixture.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

const char* const kPrefix = "vantarel-pg-run: ";
// initdb writes a WAL segment of 16 MiB at once, so a limit below that
// fails it; the server needs files of up to 16 MiB, so one a little above
// lets it start and fails the generation of enough alerts. Whole blocks, so
// the write that fails is refused at once rather than cut short.
const long kInitdbFails = 1024 * 1024;
const long kGenerationFails = 20 * 1024 * 1024;
const char* const kAlertsTooMany = "500000";
// Takes about a minute to generate.
const char* const kLongGeneration = "5000000";

std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream stream(text);
	for (std::string line; std::getline(stream, line);)
		lines.push_back(line);
	return lines;
}

bool StartsWith(const std::string& text, const std::string& start)
{
	return text.rfind(start, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
	return text.size() >= end.size() &&
	       text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class PgRunFailureTest : public PgRunFixture
{
protected:
	std::string LogLine() const
	{
		return kPrefix + std::string("the server's full log is ") + fBase + "/cache/server.log";
	}
};

TEST_F(PgRunFailureTest, FullDiskAtInitdbIsToldInOneLineWithTheCause)
{
	fFileSizeLimit = kInitdbFails;
	std::string log = fBase + "/log";
	EXPECT_EQ(Run({"--alerts", "100"}, "touch " + fBase + "/ran", log), 1);
	std::vector<std::string> said = Lines(Contents(log));
	ASSERT_EQ(said.size(), 2u) << Contents(log);
	std::string start = kPrefix + std::string("the database server did not start: initdb failed: ");
	EXPECT_TRUE(StartsWith(said[0], start + "could not write to file ")) << said[0];
	EXPECT_TRUE(EndsWith(said[0], ": File too large")) << said[0];
	EXPECT_EQ(said[1], LogLine());
	// The line is the log's own.
	EXPECT_NE(Contents(fBase + "/cache/server.log").find(said[0].substr(start.size())),
	          std::string::npos);
	EXPECT_FALSE(fs::exists(fBase + "/ran"));
}

TEST_F(PgRunFailureTest, FullDiskDuringGenerationShowsNoSql)
{
	fFileSizeLimit = kGenerationFails;
	std::string log = fBase + "/log";
	EXPECT_EQ(Run({"--alerts", kAlertsTooMany}, "touch " + fBase + "/ran", log), 1);
	std::vector<std::string> said = Lines(Contents(log));
	ASSERT_EQ(said.size(), 3u) << Contents(log);
	EXPECT_EQ(said[0], kPrefix + std::string("generating 500,000 alerts into database \"snort\""));
	EXPECT_TRUE(StartsWith(said[1], kPrefix + std::string("generating 500,000 alerts failed: ")))
	    << said[1];
	EXPECT_TRUE(EndsWith(said[1], ": File too large (Check free disk space.)")) << said[1];
	EXPECT_EQ(said[2], LogLine());
	// What the terminal is spared is in the log.
	std::string serverLog = Contents(fBase + "/cache/server.log");
	EXPECT_NE(serverLog.find("File too large"), std::string::npos);
	EXPECT_NE(serverLog.find("INSERT INTO"), std::string::npos);
	EXPECT_FALSE(fs::exists(fBase + "/ran"));
	EXPECT_FALSE(ServerRunsIn(fDataDirectory));
}

TEST_F(PgRunFailureTest, KilledGenerationIsBegunAgainWithItsSize)
{
	std::string ran = fBase + "/ran";
	std::string firstLog = fBase + "/first.log";
	std::unique_ptr<PgProcess> first =
	    Runner({"--alerts", kLongGeneration}, "touch " + ran, firstLog);
	ASSERT_EQ(first->Start(), B_OK);
	ASSERT_TRUE(GenerationRuns()) << Contents(firstLog);
	ASSERT_EQ(first->Signal(SIGKILL), B_OK);
	int code = 0;
	ASSERT_EQ(first->Wait(InMilliseconds(kLongDeadline), &code), B_OK);
	ASSERT_TRUE(WaitFor([&] { return !ServerRunsIn(fDataDirectory); }, kLongDeadline));

	// The next start, with no size given, makes the one asked for.
	std::string secondLog = fBase + "/second.log";
	std::unique_ptr<PgProcess> second = Runner({}, "touch " + ran, secondLog);
	ASSERT_EQ(second->Start(), B_OK);
	ASSERT_TRUE(GenerationRuns()) << Contents(secondLog);
	std::vector<std::string> said = Lines(Contents(secondLog));
	ASSERT_EQ(said.size(), 2u) << Contents(secondLog);
	EXPECT_EQ(said[0], kPrefix + std::string("the last generation of 5,000,000 alerts did not "
	                                         "finish; beginning it again (--alerts N for another "
	                                         "size, --reset to start over)"));
	EXPECT_EQ(said[1],
	          kPrefix + std::string("generating 5,000,000 alerts into database \"snort\""));

	// Interrupted too, it says that the next start goes on with it.
	ASSERT_EQ(second->Signal(SIGINT), B_OK);
	ASSERT_EQ(second->Wait(InMilliseconds(kLongDeadline), &code), B_OK);
	EXPECT_EQ(code, 128 + SIGINT);
	said = Lines(Contents(secondLog));
	ASSERT_EQ(said.size(), 3u) << Contents(secondLog);
	EXPECT_EQ(said[2], kPrefix + std::string("interrupted before all 5,000,000 alerts were made; "
	                                         "the next start generates them again"));
	EXPECT_FALSE(fs::exists(ran));
}

}  // namespace
