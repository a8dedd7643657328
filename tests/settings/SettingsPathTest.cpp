#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include <Application.h>

#include "SettingsFixture.h"

namespace {

class SettingsPath : public SettingsFixture
{
protected:
	// Saves an empty message and tells whether it landed at path.
	static bool SavesTo(const SettingsFile& settings, const std::string& path)
	{
		EXPECT_EQ(settings.InitCheck(), B_OK);
		EXPECT_EQ(settings.Save(), B_OK);
		struct stat info;
		return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
	}
};

TEST_F(SettingsPath, NameAndFolderFollowTheChosenDirectory)
{
	EXPECT_TRUE(SavesTo(SettingsFile("prefs", "app"), Config() + "/app/prefs"));
	EXPECT_TRUE(SavesTo(SettingsFile(NULL, "a/b"), Config() + "/a/b/Settings"));
	EXPECT_TRUE(SavesTo(SettingsFile("n", "f", B_USER_DIRECTORY), fHome.Path() + "/f/n"));
}

TEST_F(SettingsPath, MinusOnePutsThePathUnderTheRoot)
{
	std::string folder = fHome.Path().substr(1) + "/rooted";
	EXPECT_TRUE(SavesTo(SettingsFile("n", folder.c_str(), static_cast<directory_which>(-1)),
	                    fHome.Path() + "/rooted/n"));
}

TEST_F(SettingsPath, ConstructionFailuresAreKeptInInitCheck)
{
	std::string longName(B_FILE_NAME_LENGTH, 'x');
	SettingsFile tooLong(longName.c_str(), "app");
	EXPECT_EQ(tooLong.InitCheck(), B_NAME_TOO_LONG);
	EXPECT_EQ(tooLong.Save(), B_BAD_VALUE);
	EXPECT_EQ(tooLong.Load(), B_BAD_VALUE);

	EXPECT_EQ(SettingsFile("n", "/absolute").InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(SettingsFile("n", "f", B_USER_ADDONS_DIRECTORY).InitCheck(), B_BAD_VALUE);
	// The folder comes from the application, and there is none.
	EXPECT_EQ(SettingsFile("n").InitCheck(), B_NO_INIT);
}

struct SignatureCase
{
	const char* signature;
	const char* folder;  // NULL: construction fails with B_NO_INIT
};

// The application object refuses a signature outside "application/", so
// with one such as "text/plain" there is no application to ask.
const SignatureCase kSignatureCases[] = {
    {"application/x-vnd.maker-tool", "maker/tool"},
    {"application/x-vnd.maker.tool-x", "maker/tool-x"},
    {"application/my-own-app", "my/own-app"},
    {"application/x-vnd.drevik-vantarel", "drevik/vantarel"},
    {"application/plain", "plain"},
    {"text/plain", NULL},
};

TEST_F(SettingsPath, WithoutAFolderTheSignatureGivesIt)
{
	for (const SignatureCase& c : kSignatureCases) {
		BApplication application(c.signature);
		SettingsFile settings;
		if (c.folder == NULL) {
			EXPECT_EQ(settings.InitCheck(), B_NO_INIT) << c.signature;
			continue;
		}
		EXPECT_TRUE(SavesTo(settings, Config() + "/" + c.folder + "/Settings")) << c.signature;
	}
}

}  // namespace
