// The Debian package as a user receives it. The package_build fixture makes
// it with scripts/package from a clean copy of the sources; each test unpacks
// it into a throw-away root with dpkg-deb -x and checks what a desktop, a
// software centre and man(1) read from it, and that the program it installs
// starts on a private X server and opens the help page installed beside it.

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HomePage.h"
#include "support/Deadlines.h"
#include "support/QuitLimit.h"
#include "support/StandInOpener.h"
#include "support/TempDirectory.h"
#include "support/ToolRun.h"
#include "support/WaitFor.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

constexpr bigtime_t kWatchdog = kLongDeadline;

const char kMainTitle[] = "Vantarel 0.06";
const char kFileMenu[] = "File";
const char kAboutTitle[] = "About Vantarel";
const uint32 kMenuFrame = 0x808080;

// Points from a window's top-left corner: the File menu's title on the main
// window's bar, the first item of the open menu, and the About window's
// address line.
struct Spot
{
	int32 x;
	int32 y;
};
const Spot kFileTitle = {15, 10};
const Spot kFirstItem = {20, 10};
const Spot kAboutAddress = {198, 62};

// The text between <tag ...> and </tag>, or "" when there is none.
std::string element_text(const std::string& xml, const std::string& tag)
{
	size_t open = xml.find("<" + tag);
	size_t start = open == std::string::npos ? open : xml.find('>', open);
	size_t end = start == std::string::npos ? start : xml.find("</" + tag + ">", start);
	if (end == std::string::npos)
		return "";
	return xml.substr(start + 1, end - start - 1);
}

// The value of attribute in the first <tag ...>, or "".
std::string attribute_of(const std::string& xml, const std::string& tag,
                         const std::string& attribute)
{
	size_t open = xml.find("<" + tag + " ");
	size_t close = open == std::string::npos ? open : xml.find('>', open);
	size_t at = close == std::string::npos ? close : xml.find(attribute + "=\"", open);
	if (at == std::string::npos || at > close)
		return "";
	size_t value = at + attribute.size() + 2;
	return xml.substr(value, xml.find('"', value) - value);
}

class PackageTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fs::is_regular_file(PACKAGE_FILE)) << PACKAGE_FILE << " was not built";
		ASSERT_FALSE(fRoot.Path().empty());
		ToolOutcome unpacked = RunTool(TOOL_DPKG_DEB, {"-x", PACKAGE_FILE, fRoot.Path()});
		ASSERT_TRUE(unpacked.Succeeded()) << unpacked.errors;
	}

	fs::path Installed(const std::string& path) const { return fs::path(fRoot.Path()) / path; }

	// Every file and link of the unpacked package, relative to its root.
	std::set<std::string> InstalledFiles() const
	{
		std::set<std::string> files;
		for (const auto& entry : fs::recursive_directory_iterator(fRoot.Path())) {
			if (!entry.is_directory())
				files.insert(fs::relative(entry.path(), fRoot.Path()).string());
		}
		return files;
	}

	TempDirectory fRoot;
};

}  // namespace

TEST_F(PackageTest, HoldsTheProgramAndWhatDesktopsReadAboutItAndNothingElse)
{
	const std::string app = APP_ID;
	const std::string icons = "usr/share/icons/hicolor/";
	const std::set<std::string> expected = {
	    "usr/bin/" + app,
	    "usr/share/applications/" + app + ".desktop",
	    "usr/share/doc-base/" + app + "." + app,
	    "usr/share/doc/" + app + "/changelog.gz",
	    "usr/share/doc/" + app + "/copyright",
	    "usr/share/doc/" + app + "/help.html",
	    icons + "16x16/apps/" + app + ".png",
	    icons + "32x32/apps/" + app + ".png",
	    icons + "scalable/apps/" + app + ".svg",
	    "usr/share/man/man1/" + app + ".1.gz",
	    "usr/share/metainfo/com.drevik.vantarel.metainfo.xml",
	};
	EXPECT_EQ(expected, InstalledFiles()) << "no demo runner, test or library of the build";

	fs::path program = Installed("usr/bin/" + app);
	EXPECT_NE(fs::perms::none, fs::status(program).permissions() & fs::perms::others_exec);
	EXPECT_EQ(ContentsOf(HELP_SOURCE), ContentsOf(Installed("usr/share/doc/" + app + "/help.html")))
	    << "the help page, uncompressed, where the program looks for it";
}

TEST_F(PackageTest, NamesItsVersionAndTheLibrariesItLinksAndTheirsCanBeMet)
{
	ToolOutcome fields = RunTool(TOOL_DPKG_DEB, {"--field", PACKAGE_FILE, "Version", "Depends"});
	ASSERT_TRUE(fields.Succeeded()) << fields.errors;
	EXPECT_NE(std::string::npos, fields.output.find("Version: " PROJECT_VERSION "\n"))
	    << fields.output;
	// Found by dpkg-shlibdeps in the program's own links, libpq, which the
	// program opens at its first Connect, and the fonts its layout is
	// measured in.
	for (const char* dependency : {"libc6 ", "libpq5 ", "libsdl2-2.0-0 ", "libcairo2 ",
	                               "libpangocairo-1.0-0 ", "libfontconfig1 ", "fonts-liberation"})
		EXPECT_NE(std::string::npos, fields.output.find(dependency)) << fields.output;

	ToolOutcome simulated =
	    RunTool(TOOL_APT_GET, {"install", "--simulate", "--no-install-recommends", PACKAGE_FILE});
	EXPECT_TRUE(simulated.Succeeded()) << simulated.output << simulated.errors;
}

TEST_F(PackageTest, ItsDesktopEntryMetadataAndManualPagePassTheirValidators)
{
	fs::path entry = Installed("usr/share/applications/" APP_ID ".desktop");
	ToolOutcome desktop = RunTool(TOOL_DESKTOP_FILE_VALIDATE, {entry.string()});
	EXPECT_TRUE(desktop.Succeeded()) << desktop.output << desktop.errors;
	for (const char* complaint : {"error:", "warning:"})
		EXPECT_EQ(std::string::npos, desktop.output.find(complaint)) << desktop.output;

	fs::path metainfo = Installed("usr/share/metainfo/com.drevik.vantarel.metainfo.xml");
	ToolOutcome appstream = RunTool(TOOL_APPSTREAMCLI, {"validate", "--no-net", metainfo.string()});
	EXPECT_TRUE(appstream.Succeeded()) << appstream.output << appstream.errors;
	std::string xml = ContentsOf(metainfo);
	EXPECT_EQ("com.drevik.vantarel", element_text(xml, "id")) << "the id names the file";
	EXPECT_EQ(entry.filename().string(), element_text(xml, "launchable"))
	    << "launches the installed entry";
	EXPECT_EQ(PROJECT_VERSION, attribute_of(xml, "release", "version")) << "the newest release";
	// The tree as a software centre reads it: the entry the metadata
	// launches, and its icon.
	ToolOutcome tree = RunTool(TOOL_APPSTREAMCLI, {"validate-tree", "--no-net", fRoot.Path()});
	EXPECT_TRUE(tree.Succeeded()) << tree.output << tree.errors;

	fs::path page = Installed("usr/share/man/man1/" APP_ID ".1.gz");
	ToolOutcome man =
	    RunTool(TOOL_ENV, {"MANWIDTH=80", TOOL_MAN, "--warnings", "-l", page.string()});
	EXPECT_TRUE(man.Succeeded()) << man.errors;
	EXPECT_EQ("", man.errors) << "renders without a warning";
	EXPECT_EQ(0u, man.output.find("VANTAREL(1)")) << man.output;
	EXPECT_NE(std::string::npos, man.output.find("Vantarel " PROJECT_VERSION)) << man.output;
}

namespace {

// The installed program on a private X server, with a stand-in opener that
// records what the About window opens.
class InstalledProgramTest : public PackageTest
{
protected:
	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(PackageTest::SetUp());
		ASSERT_EQ(fServer.InitCheck(), B_OK) << fServer.Error();
		fClient = std::make_unique<XClient>(fServer.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
	}

	void ClickIn(XClient::WindowHandle window, Spot spot)
	{
		XClient::Geometry geometry = fClient->GeometryOf(window);
		fClient->MoveMouse(geometry.x + spot.x, geometry.y + spot.y);
		fClient->Click(1);
	}

	// File > About with the mouse; the About window, or 0.
	XClient::WindowHandle OpenAbout(XClient::WindowHandle main)
	{
		ClickIn(main, kFileTitle);
		XClient::WindowHandle menu = fClient->WaitForWindowTitled(kFileMenu, kWatchdog);
		if (menu == 0)
			return 0;
		XClient::Geometry geometry = fClient->GeometryOf(menu);
		// The item takes the click once the menu is drawn and holds the pointer.
		if (!fClient->WaitForScreenPixel(geometry.x, geometry.y, kMenuFrame, kWatchdog) ||
		    !WaitFor([&] { return fClient->PointerGrabbed(); }, kProcessDeadline))
			return 0;
		ClickIn(menu, kFirstItem);
		XClient::WindowHandle about = fClient->WaitForWindowTitled(kAboutTitle, kWatchdog);
		// Without a window manager SDL gives the new window the keyboard
		// itself; the click must come after that.
		if (about == 0 ||
		    !WaitFor([&] { return fClient->FocusedWindow() == about; }, kProcessDeadline))
			return 0;
		return about;
	}

	XvfbServer fServer;
	std::unique_ptr<XClient> fClient;
};

}  // namespace

TEST_F(InstalledProgramTest, StartsAndOpensTheHelpPageInstalledBesideIt)
{
	dialogs::StandInOpener opener;
	XProgram program(Installed("usr/bin/" APP_ID).string(), {}, fServer.DisplayName());
	ASSERT_EQ(program.InitCheck(), B_OK);
	XClient::WindowHandle main = fClient->WaitForWindowOfPid(program.Pid(), kWatchdog);
	ASSERT_NE(main, 0u) << "no window; the program said: " << program.Errors();
	EXPECT_EQ(kMainTitle, fClient->Title(main));

	XClient::WindowHandle about = OpenAbout(main);
	ASSERT_NE(about, 0u) << "File > About opened no window";
	ClickIn(about, kAboutAddress);
	std::vector<dialogs::StandInOpener::Arguments> calls = opener.WaitForCalls(1);
	fs::path helpPage = Installed("usr/share/doc/" APP_ID "/help.html");
	ASSERT_TRUE(fs::is_regular_file(helpPage));
	EXPECT_EQ(calls,
	          std::vector<dialogs::StandInOpener::Arguments>{{file_address(helpPage.string())}})
	    << "the unpacked root's page, not the build tree's";

	fClient->SendDeleteWindow(main);
	int status = -1;
	ASSERT_TRUE(program.WaitForExit(kQuitLimit, &status)) << "still running after its close box";
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.Errors();
}
