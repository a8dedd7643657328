// The About window built with an address no configured build could have
// (testbuild/BuildSettings.h): a click hands the address to the opener as
// its one argument exactly as it stands, blanks, quotes and shell
// characters included, and never runs anything else; an address that begins
// like an option is not handed over at all.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "About.h"
#include "BuildSettings.h"
#include "ShownForm.h"
#include "support/StandInOpener.h"

using dialogs::ShownForm;
using dialogs::StandInOpener;

namespace {

const std::string kAddress = VANTAREL_HOME_PAGE_SETTING;
const BPoint kCredit(196, 27);
const BPoint kAddressLine(198, 62);

// The stand-in opener, with the test in its directory: a command smuggled
// in the address would leave its file there.
class AboutAddressTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fWorkingDirectory = std::filesystem::current_path();
		std::filesystem::current_path(fOpener.Directory());
		fMain = std::make_unique<ShownForm>(new BWindow(BRect(13, 40, 741, 646), "Vantarel 0.06",
		                                                B_DOCUMENT_WINDOW_LOOK,
		                                                B_NORMAL_WINDOW_FEEL, 0));
		fAbout = new TwAbout;
		fShown = std::make_unique<ShownForm>(fAbout);
	}

	void TearDown() override
	{
		fShown.reset();
		fMain.reset();
		EXPECT_FALSE(std::filesystem::exists(fOpener.Directory() + "/injected"))
		    << "the address ran a command";
		std::filesystem::current_path(fWorkingDirectory);
	}

	StandInOpener fOpener;
	std::filesystem::path fWorkingDirectory;
	std::unique_ptr<ShownForm> fMain;
	TwAbout* fAbout = nullptr;  // follow only while it is locked
	std::unique_ptr<ShownForm> fShown;
};

}  // namespace

#ifndef VANTAREL_TEST_OPTION_ADDRESS

TEST_F(AboutAddressTest, TheAddressArrivesUnchangedAsTheOnlyArgument)
{
	ASSERT_TRUE(fShown->Locked([&] { EXPECT_EQ(fAbout->StringView2->Text(), kAddress); }));
	fShown->Click(kCredit);
	fShown->Click(kAddressLine);
	EXPECT_EQ(fOpener.WaitForCalls(2).size(), 2u);
	std::vector<StandInOpener::Arguments> calls = fOpener.CallsOnceNoneRuns();
	EXPECT_EQ(calls.size(), 2u);
	for (const StandInOpener::Arguments& arguments : calls)
		EXPECT_EQ(arguments, StandInOpener::Arguments{kAddress});
	EXPECT_TRUE(fShown->IsOpen());
}

#else

TEST_F(AboutAddressTest, AnAddressThatReadsAsAnOptionIsNeverHandedOver)
{
	ASSERT_EQ(kAddress[0], '-');
	fShown->Click(kCredit);
	fShown->Click(kAddressLine);
	EXPECT_TRUE(fOpener.CallsOnceNoneRuns().empty()) << "nothing was started";
	EXPECT_TRUE(fShown->IsOpen());
}

#endif
