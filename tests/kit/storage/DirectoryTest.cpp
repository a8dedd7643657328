/*
 * Checks that create_directory makes a path level by level, accepts what is already there and
 * reports paths it cannot use.
 */
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <Directory.h>

#include "support/TempDirectory.h"

namespace {

// Also false when nothing exists at the path, since stat then fails.
bool IsDirectory(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(CreateDirectory, MakesEveryMissingLevel)
{
	TempDirectory root;
	std::string deep = root / "a/b/c";
	ASSERT_EQ(create_directory(deep.c_str(), 0755), B_OK);
	EXPECT_TRUE(IsDirectory(root / "a"));
	EXPECT_TRUE(IsDirectory(deep));
	// A directory that already exists is a success, even the root.
	EXPECT_EQ(create_directory(deep.c_str(), 0755), B_OK);
	EXPECT_EQ(create_directory(root.Path().c_str(), 0755), B_OK);
	EXPECT_EQ(create_directory("/", 0755), B_OK);
}

TEST(CreateDirectory, AFileInTheWayIsReported)
{
	TempDirectory root;
	std::ofstream(root / "file") << "x";
	EXPECT_EQ(create_directory((root / "file").c_str(), 0755), B_NOT_A_DIRECTORY);
	// Here the file stands in the middle of the path, not at its end.
	EXPECT_EQ(create_directory((root / "file/below").c_str(), 0755), B_NOT_A_DIRECTORY);
	EXPECT_EQ(create_directory(NULL, 0755), B_BAD_VALUE);
	EXPECT_EQ(create_directory("", 0755), B_BAD_VALUE);
}

}  // namespace
