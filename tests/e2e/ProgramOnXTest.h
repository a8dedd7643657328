#ifndef PROGRAM_ON_X_TEST_H
#define PROGRAM_ON_X_TEST_H

// The real program on a private Xvfb for one test: starting it, waiting
// until its main window has drawn its first frame, playing the user on it,
// and closing it with the close box, which must end it with status 0.
//
// A failing test leaves a PNG of the whole screen as it stood then, in
// VANTAREL_SNAPSHOT_DIR or the test's temporary directory.
//
// Every wait is for a condition (a window mapped, a pixel drawn, the process
// ended), bounded by a watchdog generous enough for a loaded machine and a
// sanitized build: the bound catches a hang, it measures nothing.

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Errors.h>
#include <OS.h>
#include <Picture.h>
#include <PngWriter.h>

#include "support/WaitFor.h"
#include "support/XClient.h"
#include "support/XProgram.h"
#include "support/XvfbServer.h"

namespace e2e {

constexpr uint32 kBackground = 0x98B4D8;  // red 152, green 180, blue 216
// Where the main window's content starts on the screen, and a point of its
// background where no control lies (left of the alert box).
constexpr int32 kLeft = 13;
constexpr int32 kTop = 40;
constexpr int32 kBackgroundX = 5;
constexpr int32 kBackgroundY = 55;

inline int32 CountOf(const std::string& text, const std::string& part)
{
	int32 count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
		count++;
	return count;
}

class ProgramOnXTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(fServer.InitCheck(), B_OK) << fServer.Error();
		fClient = std::make_unique<XClient>(fServer.DisplayName());
		ASSERT_EQ(fClient->InitCheck(), B_OK);
	}

	void TearDown() override
	{
		if (HasFailure() && fClient != nullptr)
			_SaveScreen();
	}

	// Starts the program (or a copy of it at another path) and waits for its
	// main window to be mapped.
	std::unique_ptr<XProgram> Start(const std::vector<std::string>& arguments = {},
	                                const std::string& executable = VANTAREL_EXE)
	{
		auto program = std::make_unique<XProgram>(executable, arguments, fServer.DisplayName());
		EXPECT_EQ(program->InitCheck(), B_OK);
		fWindow = fClient->WaitForWindowOfPid(program->Pid(), kProcessDeadline);
		EXPECT_NE(fWindow, 0u) << "no window; the program said: " << program->Errors();
		return program;
	}

	// Waits until the window shows its background where it stands now: its
	// first frame is on the screen, and it reads the user's input.
	void WaitUntilDrawn(XClient::WindowHandle window)
	{
		ASSERT_NE(window, 0u);
		XClient::Geometry geometry = fClient->GeometryOf(window);
		int32 x = geometry.x + kBackgroundX, y = geometry.y + kBackgroundY;
		ASSERT_TRUE(fClient->WaitForScreenPixel(x, y, kBackground, kProcessDeadline))
		    << "no first frame: at " << x << ", " << y << " the screen shows " << std::hex
		    << fClient->ScreenPixel(x, y);
	}

	// A click at a point of the main window's content.
	void ClickAt(int32 x, int32 y)
	{
		XClient::Geometry geometry = fClient->GeometryOf(fWindow);
		fClient->MoveMouse(geometry.x + x, geometry.y + y);
		fClient->Click(1);
	}

	// Plays the close box of a window that is still there, and checks the
	// program ends well and quickly.
	void CloseAndExpectExitZero(XProgram& program, XClient::WindowHandle window)
	{
		ASSERT_NE(fClient->WaitForWindowOfPid(program.Pid(), 0), 0u)
		    << "the window went before its close box: " << program.Errors();
		fClient->SendDeleteWindow(window);
		ExpectExitZero(program, "after the close box");
	}

	void CloseAndExpectExitZero(XProgram& program) { CloseAndExpectExitZero(program, fWindow); }

	void ExpectExitZero(XProgram& program, const char* after)
	{
		int status = -1;
		ASSERT_TRUE(program.WaitForExit(kProcessDeadline, &status)) << "still running " << after;
		ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
		EXPECT_EQ(WEXITSTATUS(status), 0) << program.Errors();
	}

	XvfbServer fServer;
	std::unique_ptr<XClient> fClient;
	XClient::WindowHandle fWindow = 0;

private:
	void _SaveScreen()
	{
		const char* dir = getenv("VANTAREL_SNAPSHOT_DIR");
		std::string path = dir != nullptr ? dir : ::testing::TempDir();
		if (!path.empty() && path.back() != '/')
			path += '/';
		const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
		path += std::string(test->test_suite_name()) + "." + test->name() + ".png";
		display::Picture screen;
		screen.width = fClient->ScreenWidth();
		screen.height = fClient->ScreenHeight();
		screen.pixels = fClient->ScreenImage(0, 0, screen.width, screen.height);
		for (uint32& pixel : screen.pixels)
			pixel |= 0xFF000000;
		status_t status = display::write_png(path, screen);
		if (status == B_OK)
			std::cerr << "the screen at the failure: " << path << "\n";
		else
			std::cerr << "no screen could be written to " << path << ": " << strerror_status(status)
			          << "\n";
	}
};

}  // namespace e2e

#endif  // PROGRAM_ON_X_TEST_H
