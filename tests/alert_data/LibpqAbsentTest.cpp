// The program without a usable libpq: Connect fails with the loader's
// reason, through the same lines as a refused connection, and a refresh
// after it reports each query failed; nothing crashes. CTest runs this
// binary with LD_LIBRARY_PATH naming a directory whose libpq.so.5 is no
// library, or a library without libpq's functions (VANTAREL_FAKE_LIBPQ
// names that file); the binary itself does not link libpq.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertDatabase.h"
#include "AlertRecorder.h"
#include "LibpqLoader.h"
#include "QueryKind.h"

namespace {

const char* const kHost = "127.0.0.1";
const char* const kDatabase = "snort";

// The loader's line up to the reason, which names the file it tried.
std::string Expected()
{
	const char* fake = std::getenv("VANTAREL_FAKE_LIBPQ");
	return std::string("libpq.so.5 could not be loaded: ") + (fake != nullptr ? fake : "?") + ": ";
}

TEST(LibpqAbsentTest, ConnectFailsWithTheReasonAndHoldsNoHandle)
{
	AlertConnection connection;
	EXPECT_EQ(connection.Connect(kHost, kDatabase), B_ERROR);
	EXPECT_TRUE(connection.IsSet()) << "a failed Connect counts as set, as a refused one";
	const std::string& error = connection.ErrorText();
	EXPECT_EQ(error.rfind(Expected(), 0), 0u) << error;
	EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line";
	EXPECT_EQ(LibpqLoader::Load(), B_ERROR) << "and again, without loading twice";
	EXPECT_EQ(std::string(LibpqLoader::ErrorText()), error);
}

TEST(LibpqAbsentTest, TheDashboardSaysWhyAndEveryQueryThenFails)
{
	AlertRecorder recorder;
	AlertDatabase data(recorder, recorder);
	data.Connect(kHost, kDatabase);
	ASSERT_EQ(recorder.log.size(), 3u);
	EXPECT_EQ(recorder.log[0], "err: Connection to database 'snort' failed.\n");
	EXPECT_EQ(recorder.log[1].rfind("err: " + Expected(), 0), 0u) << recorder.log[1];
	EXPECT_EQ(
	    recorder.log[2].rfind("status: Connection to snort on 127.0.0.1 failed: " + Expected(), 0),
	    0u)
	    << recorder.log[2];

	recorder.log.clear();
	ASSERT_TRUE(data.BeginRefresh());
	data.FetchSummary(sqlTopSources, "100", recorder.sources);
	data.FetchSummary(sqlTopDetections, "100", recorder.detections);
	data.FetchSummary(sqlTopDates, "100", recorder.dates);
	data.FetchHourly("100", recorder);
	data.FetchAlerts("100", {true, true, true, true}, recorder.alerts);
	data.EndRefresh();
	std::vector<std::string> expected;
	for (int i = 0; i < 5; i++) {
		expected.push_back("SELECT command failed\n");
		expected.push_back("no connection to the server\n");
	}
	EXPECT_EQ(recorder.Lines("err: "), expected);
	EXPECT_EQ(recorder.Lines("status: PGRES_FATAL_ERROR").size(), 5u);
	EXPECT_EQ(recorder.status,
	          "Top Sources failed (PGRES_FATAL_ERROR): no connection to the server; "
	          "4 more queries failed");
	EXPECT_TRUE(recorder.alerts.rows.empty());
}

}  // namespace
