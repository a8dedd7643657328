// The real program on a real X server: its window, its colours, how it ends.

#include <sys/wait.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ProgramOnXTest.h"
#include "support/DesktopEntry.h"
#include "support/TempDirectory.h"

using e2e::kBackground;

namespace {

// Points of the main window's content where no control lies: the margin
// left of the alert box, and the gap between it and "Top Sources".
const XClient::Geometry kBackgroundPoints[] = {{5, 55, 1, 1}, {185, 150, 1, 1}};

class VantarelTest : public e2e::ProgramOnXTest
{
protected:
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
			                                        kBackground, kProcessDeadline))
			    << "at " << point.x << ", " << point.y << " the screen shows " << std::hex
			    << fClient->ScreenPixel(geometry.x + point.x, geometry.y + point.y);
		}
	}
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
	ASSERT_NO_FATAL_FAILURE(WaitUntilDrawn(fWindow));
	CloseAndExpectExitZero(*program);
	EXPECT_TRUE(fClient->WaitForNoWindowTitled("Vantarel 0.06", kProcessDeadline));
}

TEST_F(VantarelTest, CommandLineArgumentsChangeNothing)
{
	auto program = Start({"--unknown-option", "-x", "snort"});
	ExpectMainWindow();
	CloseAndExpectExitZero(*program);
}

// The first window moves aside, so the second one's first frame shows
// where it opens, at the same place.
TEST_F(VantarelTest, TwoInstancesRunSideBySide)
{
	auto first = Start();
	XClient::WindowHandle firstWindow = fWindow;
	ASSERT_NO_FATAL_FAILURE(WaitUntilDrawn(firstWindow));
	fClient->MoveResize(firstWindow, 400, 300, 729, 607);
	ASSERT_NO_FATAL_FAILURE(WaitUntilDrawn(firstWindow));
	auto second = Start();
	ASSERT_NE(fWindow, 0u);
	EXPECT_NE(firstWindow, fWindow);
	ASSERT_NO_FATAL_FAILURE(WaitUntilDrawn(fWindow));
	CloseAndExpectExitZero(*second);
	CloseAndExpectExitZero(*first, firstWindow);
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
	ASSERT_NO_FATAL_FAILURE(WaitUntilDrawn(fWindow));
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
	ASSERT_TRUE(program->WaitForExit(kProcessDeadline, &status)) << "hangs without its display";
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
	ASSERT_TRUE(program.WaitForExit(kProcessDeadline, &status));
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
