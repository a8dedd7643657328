// The main window worked with the mouse and the keyboard on a real X
// server: Connect and Refresh with no server to reach, typing into "Last",
// File > Quit, and the Edit menu opened with the keyboard and closed with
// Escape.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "ProgramOnXTest.h"
#include "support/WaitFor.h"

using e2e::CountOf;

namespace {

// Points of the window's content (Form1View starts 20 below its top).
constexpr int32 kConnectX = 175, kRefreshX = 240, kStripY = 45;
constexpr int32 kLastFieldX = 672;
constexpr int32 kFileTitleX = 16, kMenuBarY = 10;
constexpr int32 kStatusTop = 582, kStatusBottom = 606;
// The outer line of a pop-up menu's frame.
constexpr uint32 kMenuFrame = 0x808080;

// A local port with nothing listening on it, held for the test so that no
// one else takes it: a connection to it is refused at once.
class RefusingPort
{
public:
	RefusingPort() : fSocket(socket(AF_INET, SOCK_STREAM, 0)), fPort(0)
	{
		sockaddr_in address = {};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t length = sizeof(address);
		if (fSocket >= 0 && bind(fSocket, (sockaddr*)&address, sizeof(address)) == 0 &&
		    getsockname(fSocket, (sockaddr*)&address, &length) == 0)
			fPort = ntohs(address.sin_port);
	}

	~RefusingPort()
	{
		if (fSocket >= 0)
			close(fSocket);
	}

	int Port() const { return fPort; }

private:
	int fSocket;
	int fPort;
};

class MainWindowTest : public e2e::ProgramOnXTest
{
protected:
	// The program, its window drawn and holding the keyboard; libpq's
	// default port is one that refuses, whatever runs on this machine.
	void SetUp() override
	{
		ProgramOnXTest::SetUp();
		ASSERT_NE(fPort.Port(), 0);
		setenv("PGPORT", std::to_string(fPort.Port()).c_str(), 1);
		fProgram = Start();
		ASSERT_NO_FATAL_FAILURE(WaitUntilDrawn(fWindow));
		fClient->Focus(fWindow);
	}

	void TearDown() override
	{
		ProgramOnXTest::TearDown();
		unsetenv("PGPORT");
	}

	// The dark pixels of text in the status line, as the screen shows it.
	int32 StatusInk()
	{
		XClient::Geometry window = fClient->GeometryOf(fWindow);
		std::vector<uint32> pixels = fClient->ScreenImage(
		    window.x + 1, window.y + kStatusTop, window.width - 1, kStatusBottom - kStatusTop + 1);
		int32 ink = 0;
		for (uint32 pixel : pixels)
			ink += ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff) < 3 * 0x58;
		return ink;
	}

	bool ErrorsSay(const std::string& part, int32 times = 1)
	{
		return WaitFor([&] { return CountOf(fProgram->Errors(), part) >= times; },
		               kProcessDeadline);
	}

	bool OutputSays(const std::string& part, int32 times = 1)
	{
		return WaitFor([&] { return CountOf(fProgram->Output(), part) >= times; },
		               kProcessDeadline);
	}

	RefusingPort fPort;
	std::unique_ptr<XProgram> fProgram;
};

}  // namespace

// Connect is refused: standard error and the status line say so, and the
// title names the server. Refresh then runs all five queries, each failing.
TEST_F(MainWindowTest, ConnectAndRefreshWithNoServerReportEveryFailure)
{
	ASSERT_EQ(StatusInk(), 0) << "the status line starts empty";
	ClickAt(kConnectX, kStripY);
	EXPECT_TRUE(ErrorsSay("Connection to database 'snort' failed.\n")) << fProgram->Errors();
	EXPECT_TRUE(ErrorsSay("Connection refused")) << fProgram->Errors();
	EXPECT_TRUE(WaitFor([&] { return StatusInk() > 0; }, kProcessDeadline))
	    << "the status line stayed empty";
	EXPECT_TRUE(WaitFor([&] { return fClient->Title(fWindow) == "Vantarel 0.06 - localhost"; },
	                    kProcessDeadline))
	    << fClient->Title(fWindow);

	ClickAt(kRefreshX, kStripY);
	EXPECT_TRUE(ErrorsSay("SELECT command failed\n", 5)) << fProgram->Errors();
	EXPECT_TRUE(OutputSays("The SQL was ")) << fProgram->Output();
	CloseAndExpectExitZero(*fProgram);
}

// Each key typed into "Last" is traced on standard output; Enter before any
// Connect only says "Not connected." in the status line.
TEST_F(MainWindowTest, KeysTypedIntoLastAreTracedAndEnterRefreshes)
{
	ClickAt(kLastFieldX, kStripY);
	fClient->TypeText("5");
	EXPECT_TRUE(OutputSays("Bytes was 5 and numb was 1l ok\n")) << fProgram->Output();
	fClient->PressKey("Return");
	EXPECT_TRUE(OutputSays("Bytes was \n and numb was 1l ok\n")) << fProgram->Output();
	EXPECT_EQ(fProgram->Output().find("Bytes was 5"), 0u) << "in the order typed";
	EXPECT_TRUE(WaitFor([&] { return StatusInk() > 0; }, kProcessDeadline))
	    << "no \"Not connected.\"";
	EXPECT_EQ(fProgram->Errors(), "") << "no query ran";
	CloseAndExpectExitZero(*fProgram);
}

TEST_F(MainWindowTest, FileQuitChosenWithTheMouseEndsTheProgramWithStatusZero)
{
	ClickAt(kFileTitleX, kMenuBarY);
	XClient::WindowHandle popup = fClient->WaitForWindowTitled("File", kProcessDeadline);
	ASSERT_NE(popup, 0u) << "File did not open";
	EXPECT_TRUE(fClient->IsOverrideRedirect(popup));
	// About and Quit share the pop-up's height inside its 2-pixel frame.
	XClient::Geometry menu = fClient->GeometryOf(popup);
	int32 itemHeight = (menu.height - 4) / 2;
	ASSERT_TRUE(fClient->WaitForScreenPixel(menu.x, menu.y, kMenuFrame, kProcessDeadline))
	    << "the menu is not drawn";
	fClient->MoveMouse(menu.x + menu.width / 2, menu.y + 2 + itemHeight + itemHeight / 2);
	fClient->Click(1);
	ExpectExitZero(*fProgram, "after File > Quit");
}

// F10 opens File, Right moves to Edit, Escape closes it; the window goes on.
TEST_F(MainWindowTest, EditOpenedWithTheKeyboardClosesOnEscape)
{
	fClient->PressKey("F10");
	XClient::WindowHandle file = fClient->WaitForWindowTitled("File", kProcessDeadline);
	ASSERT_NE(file, 0u) << "F10 opened no menu";
	fClient->PressKey("Right");
	XClient::WindowHandle edit = fClient->WaitForWindowTitled("Edit", kProcessDeadline);
	ASSERT_NE(edit, 0u) << "Right did not move to Edit";
	EXPECT_TRUE(fClient->WaitForNoWindowTitled("File", kProcessDeadline));
	EXPECT_GT(fClient->GeometryOf(edit).x, fClient->GeometryOf(fWindow).x + 30)
	    << "opens below its title, right of File's";
	fClient->PressKey("Escape");
	EXPECT_TRUE(fClient->WaitForNoWindowTitled("Edit", kProcessDeadline))
	    << "Escape left Edit open";
	CloseAndExpectExitZero(*fProgram);
}
