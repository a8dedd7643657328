#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <File.h>

#include "SettingsFixture.h"
#include "support/Deadlines.h"

namespace {

class SettingsHostile : public SettingsFixture
{
protected:
	// A message with nested and indexed fields, saved; returns its data.
	std::string SaveSample()
	{
		SettingsFile settings("prefs", "app");
		BMessage window;
		EXPECT_EQ(window.AddRect("frame", BRect(1, 2, 3, 4)), B_OK);
		EXPECT_EQ(settings.AddMessage("window", &window), B_OK);
		for (int i = 0; i < 11; i++)
			EXPECT_EQ(settings.AddString("recent", "entry"), B_OK);
		EXPECT_EQ(settings.AddInt64("big", 1LL << 40), B_OK);
		EXPECT_EQ(settings.Save(), B_OK);
		return FileText();
	}

	void WriteData(const std::string& data)
	{
		BFile file(File().c_str(), B_WRITE_ONLY | B_ERASE_FILE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		ASSERT_EQ(file.Write(data.data(), data.size()), static_cast<ssize_t>(data.size()));
	}

	// Loads into a message that holds a field beforehand: a failure must
	// leave it empty, a success must hold a message that flattens again.
	status_t LoadChecked()
	{
		SettingsFile loaded("prefs", "app");
		EXPECT_EQ(loaded.AddInt32("before", 1), B_OK);
		status_t status = loaded.Load();
		if (status != B_OK) {
			EXPECT_TRUE(loaded.IsEmpty());
		} else {
			EXPECT_FALSE(loaded.HasData("before", B_ANY_TYPE));
			EXPECT_GT(loaded.FlattenedSize(), 0);
		}
		return status;
	}
};

TEST_F(SettingsHostile, TruncatedDataIsRefused)
{
	std::string data = SaveSample();
	ASSERT_GT(data.size(), 16u);
	for (size_t cut : {size_t(0), size_t(1), size_t(4), size_t(8), size_t(16), data.size() / 2,
	                   data.size() - 1}) {
		WriteData(data.substr(0, cut));
		EXPECT_NE(LoadChecked(), B_OK) << "cut at " << cut;
	}
}

TEST_F(SettingsHostile, RandomDataIsRefused)
{
	SaveSample();
	std::mt19937 random(20261222);
	for (int round = 0; round < 64; round++) {
		std::string data(random() % 2048, '\0');
		for (char& c : data)
			c = static_cast<char>(random());
		WriteData(data);
		EXPECT_NE(LoadChecked(), B_OK) << "round " << round;
	}
}

TEST_F(SettingsHostile, CorruptedHeadersNeverCrashOrLeaveHalfAMessage)
{
	std::string data = SaveSample();
	// Sizes and counts sit near the start; the largest values are the worst.
	for (size_t at = 0; at < 32 && at + 4 <= data.size(); at++) {
		for (char value : {'\xff', '\x7f', '\0'}) {
			std::string bad = data;
			bad.replace(at, 4, 4, value);
			WriteData(bad);
			LoadChecked();
		}
	}
}

TEST_F(SettingsHostile, TheDeepestAllowedNestingRoundTrips)
{
	// Builds the deepest chain the message accepts, from the inside out.
	BMessage chain;
	ASSERT_EQ(chain.AddInt32("leaf", 7), B_OK);
	int depth = 0;
	for (;; depth++) {
		BMessage outer;
		if (outer.AddMessage("m", &chain) != B_OK)
			break;
		chain = outer;
	}
	// The chain fits as the settings themselves: its inner part goes in.
	ASSERT_GT(depth, 1);
	BMessage inner;
	ASSERT_EQ(chain.FindMessage("m", &inner), B_OK);
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddMessage("m", &inner), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	std::string leaf;
	for (int i = 0; i < depth; i++)
		leaf += "m:";
	int32 value = 9;
	WriteAttribute((leaf + "leaf").c_str(), B_INT32_TYPE, &value, sizeof(value));

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	BMessage level = loaded;
	for (int i = 0; i < depth; i++) {
		BMessage next;
		ASSERT_EQ(level.FindMessage("m", &next), B_OK) << "level " << i;
		level = next;
	}
	EXPECT_EQ(level.FindInt32("leaf", &value), B_OK);
	EXPECT_EQ(value, 9);
}

// Runs call; should it wait on the FIFO at fifo after all, opening the
// FIFO's other end lets it go, and the test fails instead of hanging.
status_t WithWatchdog(const std::string& fifo, const std::function<status_t()>& call)
{
	auto result = std::async(std::launch::async, call);
	if (result.wait_for(std::chrono::microseconds(kThreadDeadline)) == std::future_status::ready)
		return result.get();
	int release = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
	ADD_FAILURE() << "waited on the FIFO";
	close(release);
	return result.get();
}

TEST_F(SettingsHostile, AFifoAtThePathIsRefusedAtOnce)
{
	ASSERT_EQ(mkdir(Config().c_str(), 0700), 0);
	ASSERT_EQ(mkdir((Config() + "/app").c_str(), 0700), 0);
	ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);

	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("kept", 1), B_OK);
	EXPECT_EQ(WithWatchdog(File(), [&] { return settings.Load(); }), B_NOT_A_REGULAR_FILE);
	EXPECT_TRUE(settings.HasInt32("kept")) << "nothing was read";
	EXPECT_EQ(WithWatchdog(File(), [&] { return settings.Save(); }), B_NOT_A_REGULAR_FILE);
	struct stat info;
	ASSERT_EQ(lstat(File().c_str(), &info), 0);
	EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was not replaced";
}

TEST_F(SettingsHostile, OtherNodesThanFilesAreRefused)
{
	ASSERT_EQ(mkdir(Config().c_str(), 0700), 0);
	ASSERT_EQ(mkdir((Config() + "/app").c_str(), 0700), 0);
	struct Case
	{
		const char* target;
		status_t status;
	};
	for (const Case& c : {Case{"/dev/null", B_NOT_A_REGULAR_FILE}, Case{"/", B_IS_A_DIRECTORY}}) {
		SCOPED_TRACE(c.target);
		unlink(File().c_str());
		ASSERT_EQ(symlink(c.target, File().c_str()), 0);
		SettingsFile settings("prefs", "app");
		EXPECT_EQ(settings.Load(), c.status);
		EXPECT_EQ(settings.Save(), c.status);
		EXPECT_STRNE(strerror_status(c.status), "Unknown error");
	}
}

TEST_F(SettingsHostile, AFileLargerThanTheLimitIsRefusedUnread)
{
	SaveSample();
	// A valid message would follow; the size alone refuses it.
	ASSERT_EQ(truncate(File().c_str(), SettingsFile::kMaxFileSize + 1), 0);
	EXPECT_STREQ(strerror_status(LoadChecked()), "File too large");
}

TEST_F(SettingsHostile, DeepAttributesOfAFileAtTheLimitAreAllApplied)
{
	// A chain of nested messages as deep as the message allows, the
	// innermost filling the file to nearly the limit; every level has a
	// field its attribute changes. How long this takes is measured in
	// bench/settings.
	const int kLevels = BMessage::kMaxNestingDepth;
	BMessage chain;
	ASSERT_EQ(chain.AddData("fill", B_RAW_TYPE,
	                        std::string(SettingsFile::kMaxFileSize - 8192, 'f').data(),
	                        SettingsFile::kMaxFileSize - 8192),
	          B_OK);
	ASSERT_EQ(chain.AddInt32("level", kLevels), B_OK);
	for (int level = kLevels - 1; level >= 1; level--) {
		BMessage outer;
		ASSERT_EQ(outer.AddInt32("level", level), B_OK);
		ASSERT_EQ(outer.AddMessage("m", &chain), B_OK) << level;
		chain = outer;
	}
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddMessage("m", &chain), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	std::string prefix;
	for (int level = 1; level <= kLevels; level++) {
		prefix += "m:";
		int32 value = -level;
		WriteAttribute((prefix + "level").c_str(), B_INT32_TYPE, &value, sizeof(value));
	}

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	BMessage level = loaded;
	for (int depth = 1; depth <= kLevels; depth++) {
		BMessage next;
		ASSERT_EQ(level.FindMessage("m", &next), B_OK) << depth;
		int32 value = 0;
		ASSERT_EQ(next.FindInt32("level", &value), B_OK) << depth;
		EXPECT_EQ(value, -depth);
		level = next;
	}
	EXPECT_TRUE(level.HasData("fill", B_RAW_TYPE));
}

}  // namespace
