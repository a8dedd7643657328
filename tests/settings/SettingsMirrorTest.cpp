// The attributes are a mirror of the data: whatever the file system cannot
// hold of them, the data is saved and loaded whole.

#include <sys/xattr.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ScratchMount.h"
#include "SettingsFixture.h"
#include "support/CapturedStderr.h"

namespace {

class SettingsMirror : public SettingsFixture
{
protected:
	// Saves settings, expecting the attributes to be left incomplete, with
	// the one line on standard error that says so.
	void SaveExpectingLeftOut(const SettingsFile& settings)
	{
		CaptureStderr();
		status_t status = settings.Save();
		std::string errors = GetCapturedStderr();
		EXPECT_EQ(status, B_ATTRIBUTES_INCOMPLETE) << strerror_status(status);
		EXPECT_NE(errors.find("left out"), std::string::npos) << errors;
		EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
	}

	// Moves the settings onto a scratch file system of the kind.
	bool UseScratch(ScratchMount::Kind kind)
	{
		fScratch = std::make_unique<ScratchMount>(kind);
		if (fScratch->Path().empty())
			return false;
		UseConfig(fScratch->Path() + "/config");
		return true;
	}

	std::unique_ptr<ScratchMount> fScratch;
};

TEST_F(SettingsMirror, AnOversizedAttributeIsLeftOutAndTheDataSaved)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 2), B_OK);
	// Larger than any extended attribute Linux accepts.
	ASSERT_EQ(settings.AddString("huge", std::string(70000, 'h')), B_OK);
	ASSERT_EQ(settings.AddString("after", "kept"), B_OK);
	SaveExpectingLeftOut(settings);
	EXPECT_EQ(AttributeNames(), (std::set<std::string>{"count", "after"}));

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	std::string huge;
	ASSERT_EQ(loaded.FindString("huge", &huge), B_OK);
	EXPECT_EQ(huge, std::string(70000, 'h'));
	EXPECT_EQ(loaded.FlattenedSize(), settings.FlattenedSize());
}

TEST_F(SettingsMirror, NamesThatCannotBeAttributeNamesStayInTheDataOnly)
{
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("", 1), B_OK);
	std::string longName(251, 'n');
	ASSERT_EQ(settings.AddInt32(longName.c_str(), 2), B_OK);
	BMessage nested;
	ASSERT_EQ(nested.AddInt32("", 3), B_OK);
	ASSERT_EQ(nested.AddInt32(std::string(241, 'm').c_str(), 4), B_OK);
	ASSERT_EQ(nested.AddInt32("fits", 5), B_OK);
	ASSERT_EQ(settings.AddMessage(std::string(9, 'w').c_str(), &nested), B_OK);
	ASSERT_EQ(settings.AddInt32(std::string(250, 'x').c_str(), 6), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	EXPECT_EQ(AttributeNames(), (std::set<std::string>{"wwwwwwwww:fits", std::string(250, 'x')}));

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	int32 value;
	EXPECT_EQ(loaded.FindInt32("", &value), B_OK);
	EXPECT_EQ(value, 1);
	EXPECT_EQ(loaded.FindInt32(longName.c_str(), &value), B_OK);
	EXPECT_EQ(value, 2);
}

TEST_F(SettingsMirror, AStringTooLargeForExt4IsLeftOutAndTheRestMirrored)
{
	if (!UseScratch(ScratchMount::kExt4))
		GTEST_SKIP() << fScratch->Reason();
	// ext4 keeps about 4 KB of attributes per file: one such string fits,
	// two do not.
	const std::string notes(3900, 'n');
	const std::string draft(3900, 'd');
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddInt32("count", 7), B_OK);
	ASSERT_EQ(settings.AddString("notes", notes), B_OK);
	ASSERT_EQ(settings.AddString("draft", draft), B_OK);
	ASSERT_EQ(settings.AddBool("last", true), B_OK);
	CaptureStderr();
	status_t status = settings.Save();
	std::string errors = GetCapturedStderr();
	// An ext4 made with large-attribute inodes may hold both after all.
	if (fScratch->Own() || status != B_OK) {
		EXPECT_EQ(status, B_ATTRIBUTES_INCOMPLETE) << strerror_status(status);
		EXPECT_NE(errors.find("left out"), std::string::npos) << errors;
		std::set<std::string> names = AttributeNames();
		EXPECT_EQ(names.count("count"), 1u);
		EXPECT_EQ(names.count("last"), 1u);
		EXPECT_LT(names.count("notes") + names.count("draft"), 2u);
	}

	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	std::string text;
	ASSERT_EQ(loaded.FindString("notes", &text), B_OK);
	EXPECT_EQ(text, notes);
	ASSERT_EQ(loaded.FindString("draft", &text), B_OK);
	EXPECT_EQ(text, draft);
	int32 count = 0;
	EXPECT_EQ(loaded.FindInt32("count", &count), B_OK);
	EXPECT_EQ(count, 7);
}

TEST_F(SettingsMirror, FourThousandEntriesOnTmpfsKeepTheListReadable)
{
	if (!UseScratch(ScratchMount::kTmpfs))
		GTEST_SKIP() << fScratch->Reason();
	// Their names take more than the 64 KiB list that Linux hands out.
	const int kEntries = 4000;
	SettingsFile settings("prefs", "app");
	for (int i = 0; i < kEntries; i++)
		ASSERT_EQ(settings.AddInt32("recentdocuments", i), B_OK);
	SaveExpectingLeftOut(settings);
	std::set<std::string> names = AttributeNames();
	EXPECT_GT(names.size(), 1000u);
	EXPECT_LT(names.size(), size_t(kEntries));
	ASSERT_EQ(names.count("recentdocuments::0000"), 1u);

	// The attributes that were written still work.
	int32 edited = -5;
	WriteAttribute("recentdocuments::0000", B_INT32_TYPE, &edited, sizeof(edited));
	SettingsFile loaded("prefs", "app");
	ASSERT_EQ(loaded.Load(), B_OK);
	for (int i = 0; i < kEntries; i++) {
		int32 value;
		ASSERT_EQ(loaded.FindInt32("recentdocuments", i, &value), B_OK) << i;
		EXPECT_EQ(value, i == 0 ? edited : i) << i;
	}
}

TEST_F(SettingsMirror, AnUnreadableAttributeListStillLoadsTheData)
{
	if (!UseScratch(ScratchMount::kTmpfs))
		GTEST_SKIP() << fScratch->Reason();
	SettingsFile settings("prefs", "app");
	ASSERT_EQ(settings.AddString("server", "db.example.org"), B_OK);
	ASSERT_EQ(settings.Save(), B_OK);
	// Another program pushes the list past 64 KiB.
	for (int i = 0; i < 3000; i++) {
		std::string name = "user.foreign-attribute-" + std::to_string(i);
		ASSERT_EQ(setxattr(File().c_str(), name.c_str(), "x", 1, 0), 0) << i;
	}

	SettingsFile loaded("prefs", "app");
	CaptureStderr();
	EXPECT_EQ(loaded.Load(), B_ATTRIBUTES_INCOMPLETE);
	std::string errors = GetCapturedStderr();
	EXPECT_NE(errors.find("cannot be listed"), std::string::npos) << errors;
	std::string server;
	EXPECT_EQ(loaded.FindString("server", &server), B_OK);
	EXPECT_EQ(server, "db.example.org");

	// Saving again writes a file with only its own attributes.
	EXPECT_EQ(loaded.Save(), B_OK);
	EXPECT_EQ(AttributeNames(), std::set<std::string>{"server"});
}

}  // namespace
