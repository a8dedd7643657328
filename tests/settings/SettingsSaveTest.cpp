/*
 * Saves and loads the settings file "prefs" in the folder "app" and checks that a save either
 * takes full effect or leaves the earlier file as it was. Most failure tests follow one path:
 * SaveOriginal writes a known file and records its text and attribute names, something then makes
 * a second save fail, and ExpectOriginalKept compares the disk with the record. Failures that need
 * other privileges or limits are set up in a forked child, which reports through its exit code, so
 * the test process itself stays unchanged.
 */
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "support/LockingChild.h"

namespace {

// SaveOriginal has to run before ExpectOriginalKept, which compares against the two fields it
// fills. An ASSERT in either helper ends only that helper; the calling test goes on, with the
// failure recorded.
class SettingsSave : public SettingsFixture
{
protected:
	// Saves a small message with a field per kind of attribute.
	void SaveOriginal()
	{
		SettingsFile settings("prefs", "app");
		ASSERT_EQ(settings.AddInt32("count", 1), B_OK);
		ASSERT_EQ(settings.AddString("name", "first"), B_OK);
		ASSERT_EQ(settings.Save(), B_OK);
		// Recorded only after the save succeeded, and read from the disk instead of the message,
		// so later comparisons are between two states of the file.
		fOriginalText = FileText();
		fOriginalNames = AttributeNames();
	}

	// The old file is whole: the same data, the same attributes, and no
	// replacement file left beside it.
	void ExpectOriginalKept()
	{
		EXPECT_EQ(FileText(), fOriginalText);
		EXPECT_EQ(AttributeNames(), fOriginalNames);
		// Comparing the whole set catches a leftover under whatever name, and also a missing
		// "prefs".
		EXPECT_EQ(DirectoryEntries(Config() + "/app"), std::set<std::string>{"prefs"});
		SettingsFile loaded("prefs", "app");
		ASSERT_EQ(loaded.Load(), B_OK);
		int32 count;
		EXPECT_EQ(loaded.FindInt32("count", &count), B_OK);
		EXPECT_EQ(count, 1);
	}

	// The names in a directory without "." and "..". A directory that can't be opened gives an
	// empty set, which fails a comparison with {"prefs"}.
	static std::set<std::string> DirectoryEntries(const std::string& path)
	{
		std::set<std::string> names;
		DIR* directory = opendir(path.c_str());
		if (directory == NULL)
			return names;
		while (struct dirent* entry = readdir(directory)) {
			std::string name = entry->d_name;
			if (name != "." && name != "..")
				names.insert(name);
		}
		closedir(directory);
		return names;
	}

	std::string fOriginalText;
	std::set<std::string> fOriginalNames;
};

TEST_F(SettingsSave, SaveCreatesTheMissingDirectoriesAndLoadReadsItBack)
{
	SettingsFile settings("prefs", "app");
	settings.what = 'SETT';
	ASSERT_EQ(settings.AddString("name", "value"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	struct stat info;
	ASSERT_EQ(stat(File().c_str(), &info), 0);

	SettingsFile loaded("prefs", "app");
	// A field that is in the message but not in the file: it must be gone after Load, which
	// replaces the contents and doesn't merge them.
	ASSERT_EQ(loaded.AddInt32("before", 1), B_OK);
	ASSERT_EQ(loaded.Load(), B_OK);
	EXPECT_EQ(loaded.what, static_cast<uint32>('SETT'));
	std::string text;
	EXPECT_EQ(loaded.FindString("name", &text), B_OK);
	EXPECT_EQ(text, "value");
	EXPECT_FALSE(loaded.HasData("before", B_ANY_TYPE));
}

TEST_F(SettingsSave, LoadWithoutAFileLeavesTheMessageAlone)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("kept", 5), B_OK);
	EXPECT_EQ(settings.Load(), B_ENTRY_NOT_FOUND);
	int32 kept;
	EXPECT_EQ(settings.FindInt32("kept", &kept), B_OK);
	EXPECT_EQ(kept, 5);
}

TEST_F(SettingsSave, LoadOfDataThatIsNoMessageEmptiesTheMessage)
{
	SaveOriginal();
	// The temporary stream is closed at the end of this statement, so the bytes are in the file
	// before Load reads it.
	std::ofstream(File(), std::ios::binary | std::ios::trunc) << "not a flattened message";
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("kept", 5), B_OK);
	EXPECT_LT(settings.Load(), B_OK);
	EXPECT_TRUE(settings.IsEmpty());
}

TEST_F(SettingsSave, StaleAttributesOfEarlierSavesAreGone)
{
	SettingsFile settings("prefs", "app");
	// Six values have the indexes 0 to 5, one digit each. Six more make the last index 11, so the
	// names are padded to two digits and index 5 moves from "recent::5" to "recent::05". The old
	// name would remain if attributes were carried over from the earlier file.
	for (int i = 0; i < 6; i++)
		ASSERT_EQ(settings.AddString("recent", "six"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	ASSERT_EQ(AttributeNames().count("recent::5"), 1u);
	for (int i = 0; i < 6; i++)
		ASSERT_EQ(settings.AddString("recent", "twelve"), B_OK);
	ASSERT_EQ(settings.ReplaceString("recent", 5, "fresh"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);

	std::set<std::string> names = AttributeNames();
	EXPECT_EQ(names.count("recent::5"), 0u);
	EXPECT_EQ(names.count("recent::05"), 1u);
	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	std::string text;
	EXPECT_EQ(loaded.FindString("recent", 5, &text), B_OK);
	EXPECT_EQ(text, "fresh");
}

TEST_F(SettingsSave, ANodeLockedByAnotherProcessMakesBothCallsBusy)
{
	SaveOriginal();
	LockingChild child;
	ASSERT_EQ(child.Start(File()), B_OK);

	SettingsFile settings("prefs", "app");
	// Differs from the 1 on disk, so finding 99 afterwards shows that the refused Load left the
	// message alone.
	ASSERT_EQ(settings.AddInt32("count", 99), B_OK);
	EXPECT_EQ(settings.Save(), B_BUSY);
	EXPECT_EQ(settings.Load(), B_BUSY);
	int32 count;
	EXPECT_EQ(settings.FindInt32("count", &count), B_OK);
	EXPECT_EQ(count, 99);
	// The lock must go first: ExpectOriginalKept loads the file, and that would be B_BUSY too.
	child.Release();
	ExpectOriginalKept();
	EXPECT_EQ(settings.Save(), B_OK);
}

TEST_F(SettingsSave, AMessageTooLargeToLoadIsNotSavedAndTheOldFileKept)
{
	SaveOriginal();
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 2), B_OK);
	// The blob alone is as large as the limit, so together with "count" the message is beyond it.
	ASSERT_EQ(
	    settings.AddData("blob", B_RAW_TYPE, std::string(SettingsFile::kMaxFileSize, 'b').data(),
	                     SettingsFile::kMaxFileSize),
	    B_OK);
	status_t status = settings.Save();
	EXPECT_STREQ(strerror_status(status), "File too large");
	ExpectOriginalKept();
}

TEST_F(SettingsSave, AnUnwritableDirectoryLeavesTheOldFileWhole)
{
	SaveOriginal();
	std::string directory = Config() + "/app";
	// Without write permission on the directory no entry can be made or renamed in it. The modes
	// set below let the child's other user pass through the parent directories and read the file,
	// leaving this directory as the obstacle.
	ASSERT_EQ(chmod(directory.c_str(), 0555), 0);
	ASSERT_EQ(chmod(File().c_str(), 0644), 0);
	ASSERT_EQ(chmod(Config().c_str(), 0755), 0);
	ASSERT_EQ(chmod(fHome.Path().c_str(), 0755), 0);

	// Root writes anywhere, so the save runs in a child without privileges.
	pid_t child = fork();
	if (child == 0) {
		// The group is changed first, because after setuid the process no longer has the right to
		// change it. Without root both are skipped: the mode 0555 binds an ordinary owner as well.
		if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
			_exit(2);
		SettingsFile settings("prefs", "app");
		if (settings.AddInt32("count", 3) != B_OK)
			_exit(3);
		// _exit ends the child without running the exit handlers or flushing the stream buffers it
		// shares as copies with the test process.
		_exit(settings.Save() == B_PERMISSION_DENIED ? 0 : 1);
	}
	ASSERT_GT(child, 0);
	int status = -1;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	EXPECT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
	ExpectOriginalKept();
}

// A disk that fills up during the save (here a limit on the size of any
// file the saving process writes): the save fails with the system's reason,
// the old file is whole, and the message that could not be saved is still
// the caller's to save once there is room.
TEST_F(SettingsSave, ADiskThatFillsUpDuringTheSaveLeavesTheOldFileWhole)
{
	SaveOriginal();
	const std::string bigger(1024, 'n');
	pid_t child = fork();
	if (child == 0) {
		// Past the limit a write fails with EFBIG instead of ending the process.
		signal(SIGXFSZ, SIG_IGN);
		struct rlimit limit;
		if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
			_exit(2);
		// Only the soft limit is lowered, and only in the child. The name's 1024 bytes can't fit
		// into 512, so the save has to fail while writing.
		limit.rlim_cur = 512;
		if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
			_exit(2);
		SettingsFile settings("prefs", "app");
		if (settings.AddInt32("count", 5) != B_OK ||
		    settings.AddString("name", bigger.c_str()) != B_OK)
			_exit(3);
		status_t status = settings.Save();
		const char* name = nullptr;
		// Checked in order: the save failed, for the expected reason, and the message still holds
		// the long name. Codes 2 and 3 mean that the setup failed before the save.
		_exit(status == B_OK                                                 ? 1
		      : strcmp(strerror_status(status), "File too large") != 0       ? 4
		      : settings.FindString("name", &name) == B_OK && name == bigger ? 0
		                                                                     : 5);
	}
	ASSERT_GT(child, 0);
	int status = -1;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 4: another error, 5: the message changed";
	ExpectOriginalKept();

	// The limit ended with the child, so a name of the same length can be saved here, over the
	// file that was kept.
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddString("name", bigger.c_str()), B_OK);
	EXPECT_EQ(settings.Save(), B_OK);
}

TEST_F(SettingsSave, ThePermissionsOfTheOldFileAreKept)
{
	SaveOriginal();
	// Narrower than the usual mode of a new file, so a replacement that didn't take over the old
	// mode would show.
	ASSERT_EQ(chmod(File().c_str(), 0600), 0);
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 4), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	struct stat info;
	ASSERT_EQ(stat(File().c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsSave, AFileInPlaceOfTheDirectoryIsReported)
{
	// No save has run yet, so the parent directory is made by hand to hold a plain file where the
	// folder "app" would be.
	ASSERT_EQ(mkdir(Config().c_str(), 0755), 0);
	std::ofstream(Config() + "/app") << "in the way";
	SettingsFile settings("prefs", "app");
	EXPECT_EQ(settings.Save(), B_NOT_A_DIRECTORY);
	EXPECT_EQ(settings.Load(), B_NOT_A_DIRECTORY);
}

}  // namespace
