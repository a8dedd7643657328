// The real program on a real X server: its window, its colours, how it ends.

#include <sys/wait.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "kit/storage/TempDirectory.h"
#include "support/DesktopEntry.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace {

constexpr bigtime_t kWatchdog = 20 * 1000 * 1000;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitized builds run several times slower and check for leaks at exit.
constexpr bigtime_t kQuitLimit = 5 * 1000 * 1000;
#else
constexpr bigtime_t kQuitLimit = 1000 * 1000;
#endif
constexpr uint32 kBackground = 0x98B4D8;  // red 152, green 180, blue 216

// Points of the main window's content where no control lies: the margin
// left of the alert box, and the gap between it and "Top Sources".
const XClient::Geometry kBackgroundPoints[] = {{5, 55, 1, 1}, {185, 150, 1, 1}};

class VantarelTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(fServer.InitCheck(), B_OK) << fServer.Error();
		fClient = std::make_unique<XClient>(fServer.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
	}

	// Starts the program (or a copy of it at another path) and waits for its
	// main window.
	std::unique_ptr<XProgram> Start(const std::vector<std::string>& arguments = {},
	                                const std::string& executable = VANTAREL_EXE)
	{
		auto program = std::make_unique<XProgram>(executable, arguments, fServer.DisplayName());
		EXPECT_EQ(program->InitCheck(), B_OK);
		fWindow = fClient->WaitForWindowOfPid(program->Pid(), kWatchdog);
		EXPECT_NE(fWindow, 0u) << "no window; the program said: " << program->Errors();
		return program;
	}

	void ExpectMainWindow()
	{
		ASSERT_NE(fWindow, 0u);
		EXPECT_EQ(fClient->Title(fWindow), "Vantarel 0.06");
		XClient::Geometry geometry = fClient->GeometryOf(fWindow);
		EXPECT_EQ(geometry.width, 729);
		EXPECT_EQ(geometry.height, 607);
		EXPECT_EQ(geometry.x, 13);
		EXPECT_EQ(geometry.y, 40);
		for (const XClient::Geometry& point : kBackgroundPoints) {
			EXPECT_TRUE(fClient->WaitForScreenPixel(geometry.x + point.x, geometry.y + point.y,
			                                        kBackground, kWatchdog))
			    << "at " << point.x << ", " << point.y << " the screen shows " << std::hex
			    << fClient->ScreenPixel(geometry.x + point.x, geometry.y + point.y);
		}
	}

	// Plays the close box and checks the program ends well and quickly.
	void CloseAndExpectExitZero(XProgram& program)
	{
		fClient->SendDeleteWindow(fWindow);
		int status = -1;
		ASSERT_TRUE(program.WaitForExit(kQuitLimit, &status))
		    << "still running after the close box";
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), 0) << program.Errors();
	}

	XvfbServer fServer;
	std::unique_ptr<XClient> fClient;
	XClient::WindowHandle fWindow = 0;
};

}  // namespace

TEST_F(VantarelTest, MainWindowOpensWithItsSizeTitleAndBackground)
{
	auto program = Start();
	ExpectMainWindow();
	CloseAndExpectExitZero(*program);
}

TEST_F(VantarelTest, CloseBoxEndsTheProgramWithStatusZero)
{
	auto program = Start();
	ASSERT_NE(fWindow, 0u);
	CloseAndExpectExitZero(*program);
	EXPECT_TRUE(fClient->WaitForNoWindowTitled("Vantarel 0.06", kWatchdog));
}

TEST_F(VantarelTest, CommandLineArgumentsChangeNothing)
{
	auto program = Start({"--unknown-option", "-x", "snort"});
	ExpectMainWindow();
	CloseAndExpectExitZero(*program);
}

TEST_F(VantarelTest, TwoInstancesRunSideBySide)
{
	auto first = Start();
	XClient::WindowHandle firstWindow = fWindow;
	auto second = Start();
	ASSERT_NE(firstWindow, 0u);
	ASSERT_NE(fWindow, 0u);
	EXPECT_NE(firstWindow, fWindow);
	CloseAndExpectExitZero(*second);
	fWindow = firstWindow;
	CloseAndExpectExitZero(*first);
}

// Desktops group windows under the icon of the entry whose StartupWMClass is
// their class, so the class must not follow the executable's file name.
TEST_F(VantarelTest, WindowClassIsTheDesktopEntrysWhateverTheExecutableIsCalled)
{
	std::string entryClass = read_desktop_entry(VANTAREL_DESKTOP_ENTRY)["StartupWMClass"];
	ASSERT_FALSE(entryClass.empty()) << VANTAREL_DESKTOP_ENTRY;
	TempDirectory directory;
	std::string renamed = directory / "renamed-dashboard";
	std::filesystem::copy_file(VANTAREL_EXE, renamed);
	auto program = Start({}, renamed);
	ASSERT_NE(fWindow, 0u);
	auto [instance, className] = fClient->ClassHint(fWindow);
	EXPECT_EQ(className, entryClass);
	EXPECT_EQ(instance, entryClass);
	CloseAndExpectExitZero(*program);
}

TEST_F(VantarelTest, LosingTheDisplayEndsTheProgram)
{
	auto program = Start();
	ASSERT_NE(fWindow, 0u);
	fClient.reset();
	fServer.Stop();
	int status = -1;
	ASSERT_TRUE(program->WaitForExit(kWatchdog, &status)) << "hangs without its display";
	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
	EXPECT_NE(WEXITSTATUS(status), 0);
	std::string errors = program->Errors();
	EXPECT_EQ(errors.rfind("vantarel: lost the connection to the display (DISPLAY=:", 0), 0u)
	    << errors;
	EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "exactly one line: " << errors;
}

TEST(VantarelWithoutDisplay, PrintsOneLineAndFails)
{
	XProgram program(VANTAREL_EXE, {}, "");
	ASSERT_EQ(program.InitCheck(), B_OK);
	int status = -1;
	ASSERT_TRUE(program.WaitForExit(kWatchdog, &status));
	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
	EXPECT_NE(WEXITSTATUS(status), 0);
	std::string errors = program.Errors();
	EXPECT_EQ(errors.rfind("vantarel: cannot open a display (DISPLAY and WAYLAND_DISPLAY are "
	                       "not set; SDL said: ",
	                       0),
	          0u)
	    << errors;
	EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "exactly one line: " << errors;
}
