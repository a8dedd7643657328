/*
 * Checks which path find_directory() gives for a directory constant while HOME, XDG_CONFIG_HOME
 * and XDG_DATA_HOME vary. Before each test the fixture points HOME at a temporary directory and
 * unsets the two XDG variables, so a test starts from the defaults and changes only what it is
 * about. Lookups that must succeed go through Find(); the tests of refusals and of an unusable
 * HOME call find_directory() themselves to see its status.
 */
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include <FindDirectory.h>

#include "support/EnvironmentGuard.h"
#include "support/TempDirectory.h"

namespace {

class FindDirectory : public testing::Test
{
protected:
	void SetUp() override
	{
		EnvironmentGuard::Set("HOME", fHome.Path().c_str());
		EnvironmentGuard::Set("XDG_CONFIG_HOME", NULL);
		EnvironmentGuard::Set("XDG_DATA_HOME", NULL);
	}

	// A failed lookup is recorded and gives an empty string, so the caller's comparison fails too
	// and the test goes on. ASSERT_EQ cannot stand here, as it needs a function that returns void.
	std::string Find(directory_which which, bool create = false)
	{
		BPath path;
		status_t status = find_directory(which, &path, create);
		EXPECT_EQ(status, B_OK);
		return status == B_OK ? path.Path() : "";
	}

	// Declared ahead of fHome, so it is destroyed after the directory.
	EnvironmentGuard fGuard{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
	TempDirectory fHome;
};

struct MappingCase
{
	directory_which which;
	const char* configHome;  // XDG_CONFIG_HOME, or NULL to leave it unset
	const char* dataHome;    // XDG_DATA_HOME, likewise
	const char* expected;    // below $HOME when relative
};

const MappingCase kMappingCases[] = {
    {B_USER_SETTINGS_DIRECTORY, NULL, NULL, ".config"},
    {B_USER_SETTINGS_DIRECTORY, "/xdg/config", NULL, "/xdg/config"},
    {B_USER_SETTINGS_DIRECTORY, "relative/config", NULL, ".config"},
    {B_USER_SETTINGS_DIRECTORY, "", NULL, ".config"},
    {B_USER_CONFIG_DIRECTORY, "/xdg/config", NULL, "/xdg/config"},
    {B_USER_DIRECTORY, "/xdg/config", NULL, ""},
    {B_USER_FONTS_DIRECTORY, NULL, NULL, ".local/share/fonts"},
    {B_USER_FONTS_DIRECTORY, NULL, "/xdg/data", "/xdg/data/fonts"},
    {B_TRASH_DIRECTORY, NULL, "/xdg/data", "/xdg/data/Trash"},
    {B_DESKTOP_DIRECTORY, NULL, NULL, "Desktop"},
};

TEST_F(FindDirectory, ConstantsMapOntoTheXdgDirectories)
{
	for (const MappingCase& c : kMappingCases) {
		// Both variables are set for each row, NULL included, so that no value of the row before
		// carries over.
		EnvironmentGuard::Set("XDG_CONFIG_HOME", c.configHome);
		EnvironmentGuard::Set("XDG_DATA_HOME", c.dataHome);
		// An absolute path stands as it is, an empty one means the home directory itself, and
		// ".config" becomes fHome / ".config".
		std::string expected = c.expected[0] == '/'    ? c.expected
		                       : c.expected[0] == '\0' ? fHome.Path()
		                                               : fHome / c.expected;
		EXPECT_EQ(Find(c.which), expected) << c.which << " " << c.expected;
	}
}

TEST_F(FindDirectory, TheDirectoryIsCreatedOnlyWhenAsked)
{
	std::string settings = fHome / ".config";
	struct stat info;
	EXPECT_EQ(Find(B_USER_SETTINGS_DIRECTORY), settings);
	// The lookup without create gave the path but must not have made the directory.
	EXPECT_NE(stat(settings.c_str(), &info), 0);
	EXPECT_EQ(Find(B_USER_SETTINGS_DIRECTORY, true), settings);
	ASSERT_EQ(stat(settings.c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
	EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FindDirectory, WithoutAUsableHomeThePasswordEntryIsUsed)
{
	// A relative HOME does not count. Whether the fallback finds anything depends on the account
	// running the test, so both outcomes are accepted below.
	EnvironmentGuard::Set("HOME", "not/absolute");
	BPath path;
	status_t status = find_directory(B_USER_DIRECTORY, &path);
	if (status == B_OK)
		EXPECT_EQ(path.Path()[0], '/');
	else
		EXPECT_EQ(status, B_ENTRY_NOT_FOUND);
	EXPECT_STRNE(path.Path() ? path.Path() : "", "not/absolute");
}

TEST_F(FindDirectory, UnknownConstantsAndMissingArgumentsAreRefused)
{
	BPath path;
	EXPECT_EQ(find_directory(static_cast<directory_which>(-1), &path), B_BAD_VALUE);
	EXPECT_EQ(find_directory(B_USER_ADDONS_DIRECTORY, &path), B_BAD_VALUE);
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, NULL), B_BAD_VALUE);
	// The refused calls that were given path left it unset.
	EXPECT_EQ(path.InitCheck(), B_NO_INIT);
}

}  // namespace
