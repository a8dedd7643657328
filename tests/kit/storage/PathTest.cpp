/*
 * Pins down how BPath cleans, joins, extends and shortens path strings, and which status each
 * refusal gives. A table drives SetTo() through one parameterised test, and separate tests cover
 * the other calls. Refusals differ in what they leave behind: a failed SetTo() clears the path,
 * while a failed Append() keeps the old one. No test creates the files it names.
 */
#include <unistd.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include <Path.h>

namespace {

struct SetToCase
{
	const char* dir;
	const char* leaf;
	// Decides the fate of "..": "/a/../b" stays as it is when false and becomes "/b" when true.
	// Single dots and doubled slashes go even when it is false.
	bool normalize;
	const char* expected;  // NULL: the call fails with B_BAD_VALUE
};

// An empty leaf counts as no leaf, but an absolute leaf is an error, as is an empty or NULL dir.
// "/../.." normalizes to "/" because nothing lies above the root.
const SetToCase kSetToCases[] = {
    {"/", NULL, false, "/"},
    {"/a/b", NULL, false, "/a/b"},
    {"/a//b///", NULL, false, "/a/b"},
    {"/a/./b/.", NULL, false, "/a/b"},
    {"/a/../b", NULL, false, "/a/../b"},
    {"/a/../b", NULL, true, "/b"},
    {"/../..", NULL, true, "/"},
    {"/a", "b/c", false, "/a/b/c"},
    {"/a", "", false, "/a"},
    {"/a", "/b", false, NULL},
    {"", NULL, false, NULL},
    {NULL, "b", false, NULL},
};

class PathSetTo : public testing::TestWithParam<SetToCase>
{
};

TEST_P(PathSetTo, GivesTheCleanedAbsolutePath)
{
	const SetToCase& c = GetParam();
	BPath path;
	status_t status = path.SetTo(c.dir, c.leaf, c.normalize);
	if (c.expected == NULL) {
		EXPECT_EQ(status, B_BAD_VALUE);
		EXPECT_EQ(path.InitCheck(), B_BAD_VALUE);
		EXPECT_EQ(path.Path(), nullptr);
	} else {
		ASSERT_EQ(status, B_OK);
		EXPECT_STREQ(path.Path(), c.expected);
	}
}

INSTANTIATE_TEST_SUITE_P(Cases, PathSetTo, testing::ValuesIn(kSetToCases));

TEST(Path, RelativePathsStartAtTheCurrentDirectory)
{
	char cwd[PATH_MAX];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	BPath path("x/y");
	ASSERT_EQ(path.InitCheck(), B_OK);
	// A current directory of "/" must add nothing, or the expected text would begin with two
	// slashes.
	EXPECT_EQ(std::string(path.Path()), (std::string(cwd) == "/" ? "" : std::string(cwd)) + "/x/y");
}

TEST(Path, AppendAddsLevelsAndRefusesAbsolutePaths)
{
	BPath path("/home/u");
	EXPECT_EQ(path.Append("maker/tool"), B_OK);
	EXPECT_EQ(path.Append("Settings"), B_OK);
	EXPECT_STREQ(path.Path(), "/home/u/maker/tool/Settings");
	EXPECT_STREQ(path.Leaf(), "Settings");

	EXPECT_EQ(path.Append("/etc"), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/home/u/maker/tool/Settings");
	EXPECT_EQ(path.Append(NULL), B_OK);
	EXPECT_EQ(path.Append(""), B_OK);
	EXPECT_STREQ(path.Path(), "/home/u/maker/tool/Settings");
}

TEST(Path, AppendToAnUnsetPathReportsWhyItIsUnset)
{
	BPath path;
	EXPECT_EQ(path.InitCheck(), B_NO_INIT);
	EXPECT_EQ(path.Append("a"), B_NO_INIT);
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(path.Leaf(), nullptr);
}

TEST(Path, OverlongNamesAndPathsAreRefused)
{
	BPath path("/tmp");
	// The longest accepted name is one character shorter than B_FILE_NAME_LENGTH.
	EXPECT_EQ(path.Append(std::string(B_FILE_NAME_LENGTH, 'n').c_str()), B_NAME_TOO_LONG);
	EXPECT_EQ(path.Append(std::string(B_FILE_NAME_LENGTH - 1, 'n').c_str()), B_OK);

	std::string deep;
	// Each level is a short name of eight letters, so only the total length can be the reason for
	// the refusal.
	while (deep.size() < B_PATH_NAME_LENGTH)
		deep += "/abcdefgh";
	EXPECT_EQ(path.SetTo(deep.c_str()), B_NAME_TOO_LONG);
	EXPECT_EQ(path.Path(), nullptr);
}

TEST(Path, GetParentWalksUpToTheRoot)
{
	BPath path("/a/b");
	BPath parent;
	ASSERT_EQ(path.GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/a");
	// The result overwrites the object being asked, so GetParent() must work when both are the
	// same.
	ASSERT_EQ(parent.GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/");
	EXPECT_EQ(parent.GetParent(&parent), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(path.GetParent(NULL), B_BAD_VALUE);
	EXPECT_STREQ(BPath("/").Leaf(), "");
}

TEST(Path, UnsetForgetsThePath)
{
	BPath path("/a");
	BPath copy(path);
	path.Unset();
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(path.InitCheck(), B_NO_INIT);
	EXPECT_TRUE(copy == "/a");
	EXPECT_FALSE(copy == path);
}

}  // namespace
