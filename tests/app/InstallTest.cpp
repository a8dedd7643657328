// `cmake --install` into a fresh prefix gives a tree a desktop can use: the
// program, a valid desktop entry, icons of the right sizes and the help page,
// which the installed program finds from where it lies.

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "HomePage.h"
#include "support/Deadlines.h"
#include "support/DesktopEntry.h"
#include "support/TempDirectory.h"
#include "support/ToolRun.h"
#include "support/XProgram.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG's header, or 0, 0 when it is not a PNG.
std::pair<uint32, uint32> png_size(const fs::path& path)
{
	std::string bytes = ContentsOf(path);
	const std::string signature = "\x89PNG\r\n\x1a\n";
	// The length test must come first: 24 bytes cover the 8 of the signature, the chunk's length,
	// its type at 12, the width at 16 and the height at 20. On a shorter string compare(12, ...)
	// could throw and the reads below would run past the end.
	if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 ||
	    bytes.compare(12, 4, "IHDR") != 0)
		return {0, 0};
	auto big_endian = [&bytes](size_t at) {
		uint32 value = 0;
		// The first byte weighs most, so 00 00 00 20 in hex gives 32. The cast keeps a byte of
		// 0x80 or more from turning negative where char is signed, which would set the higher
		// bits.
		for (size_t i = 0; i < 4; i++)
			value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
		return value;
	};
	return {big_endian(16), big_endian(20)};
}

// Installs the build tree anew for each test. A failed assertion in SetUp keeps the test body from
// running, so a test can take the installed tree as given.
class InstallTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fRoot.Path().empty());
		// Blanks and '#' in the prefix must survive into the help address.
		fPrefix = fs::path(fRoot.Path()) / "install root #1";
		ToolOutcome install =
		    RunTool(CMAKE_COMMAND, {"--install", PROJECT_BINARY_DIR, "--prefix", fPrefix.string()});
		ASSERT_TRUE(install.Succeeded()) << install.output << install.errors;
	}

	fs::path Installed(const std::string& directory, const std::string& leaf) const
	{
		// The directory has to be relative, because path's operator/ drops the prefix when its
		// right side is absolute.
		return fPrefix / directory / leaf;
	}

	TempDirectory fRoot;
	fs::path fPrefix;
};

}  // namespace

TEST_F(InstallTest, TheInstalledTreeHoldsWhatADesktopNeeds)
{
	fs::path program = Installed(INSTALL_BINDIR, APP_ID);
	{
		SCOPED_TRACE("the program");
		ASSERT_TRUE(fs::is_regular_file(program)) << program;
		EXPECT_NE(fs::perms::none, fs::status(program).permissions() & fs::perms::owner_exec);
		// Without a display the program is expected to give up, so the test asks that it ended and
		// how its message begins, not that it succeeded. Searching backwards from position 0
		// matches only at the very start.
		ToolOutcome started = RunTool(program.string(), {});
		EXPECT_TRUE(started.ended);
		EXPECT_EQ(0u, started.errors.rfind(std::string(APP_ID) + ": cannot open a display", 0))
		    << "runs, and says it has no display: " << started.errors;
	}

	fs::path entry = Installed(INSTALL_DATADIR "/applications", std::string(APP_ID) + ".desktop");
	// The map is not const because operator[] adds an empty string for a key the entry lacks. A
	// missing key thus fails the comparisons below instead of throwing.
	std::map<std::string, std::string> keys = read_desktop_entry(entry);
	{
		SCOPED_TRACE("the desktop entry");
		ToolOutcome validation = RunTool(DESKTOP_FILE_VALIDATE, {entry.string()});
		EXPECT_TRUE(validation.Succeeded()) << validation.output << validation.errors;
		// The validator can succeed and still print warnings, so its exit status alone is not
		// enough.
		for (const char* complaint : {"error:", "warning:"})
			EXPECT_EQ(std::string::npos, validation.output.find(complaint)) << validation.output;
		EXPECT_EQ("Application", keys["Type"]);
		EXPECT_EQ("Vantarel", keys["Name"]);
		EXPECT_FALSE(keys["Comment"].empty());
		EXPECT_EQ("Network;Security;Monitor;", keys["Categories"]);
		EXPECT_EQ(APP_ID, keys["Exec"]);
		// Exec holds a bare name without a directory, which a desktop looks up on its PATH.
		EXPECT_EQ(program.filename(), keys["Exec"]) << "names the installed program";
		EXPECT_EQ(APP_ID, keys["StartupWMClass"]);
		EXPECT_EQ("1.4", keys["Version"]) << "the desktop entry format's version";
		EXPECT_EQ(PROJECT_VERSION, keys["X-Vantarel-Version"]);
	}

	{
		SCOPED_TRACE("the icons");
		// The icon files below are named after this key, so an empty one ends the test here.
		ASSERT_FALSE(keys["Icon"].empty());
		std::string theme = INSTALL_DATADIR "/icons/hicolor";
		for (uint32 size : {16u, 32u}) {
			std::string sizes = std::to_string(size) + "x" + std::to_string(size);
			// For 16 this is icons/hicolor/16x16/apps under the data directory, and the PNG header
			// must then say 16 by 16. A file that is no PNG reads as 0 by 0 and fails.
			fs::path icon = Installed(theme + "/" + sizes + "/apps", keys["Icon"] + ".png");
			EXPECT_EQ((std::pair<uint32, uint32>{size, size}), png_size(icon)) << icon;
		}
		std::string svg = ContentsOf(Installed(theme + "/scalable/apps", keys["Icon"] + ".svg"));
		EXPECT_NE(std::string::npos, svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""));
		EXPECT_NE(std::string::npos, svg.find("viewBox=")) << "scales";
	}

	{
		SCOPED_TRACE("the manual page and the software centre's metadata");
		std::string page =
		    ContentsOf(Installed(INSTALL_MANDIR "/man1", std::string(APP_ID) + ".1"));
		EXPECT_EQ(0u, page.find(".TH VANTAREL 1 ")) << page.substr(0, 80);
		std::string metainfo =
		    ContentsOf(Installed(INSTALL_DATADIR "/metainfo", "com.drevik.vantarel.metainfo.xml"));
		// With the bracket before it and the closing tag after it, the file name has to be the
		// element's whole text; a longer name that merely ends the same does not match.
		EXPECT_NE(std::string::npos,
		          metainfo.find(">" + entry.filename().string() + "</launchable>"))
		    << "launches the installed entry";
	}

	fs::path helpPage = Installed(INSTALL_DOCDIR, "help.html");
	{
		SCOPED_TRACE("the help page");
		EXPECT_EQ(ContentsOf(HELP_SOURCE), ContentsOf(helpPage)) << helpPage;
	}

	{
		SCOPED_TRACE("the installed program's address");
		// The probe works the address out with the program's own code, from
		// the same directory as the installed program.
		fs::path probe = program.parent_path() / "help-page-probe";
		// copy_file throws when it cannot copy or the target exists, which gtest reports as a
		// failure of this test.
		fs::copy_file(HELP_PAGE_PROBE, probe);
		ToolOutcome printed = RunTool(probe.string(), {});
		ASSERT_TRUE(printed.Succeeded()) << printed.errors;
		// A home page set at build time is printed as it is; only when the setting is empty does
		// the address come from the place of the executable.
		std::string expected = VANTAREL_HOME_PAGE_SETTING;
		if (expected.empty())
			expected = file_address(helpPage.string());
		EXPECT_EQ(expected + "\n", printed.output);
		EXPECT_NE(help_page_beside(VANTAREL_EXE) + "\n", printed.output)
		    << "not the build tree's page";
	}
}
