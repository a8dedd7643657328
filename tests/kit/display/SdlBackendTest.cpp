#include <SdlBackend.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <LineWriter.h>
#include <Picture.h>

#include <InterfaceDefs.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include "RecordingSink.h"
#include "support/FileText.h"
#include "support/WaitFor.h"
#include "support/XDesktop.h"

using display::Frame;
using display::Picture;
using display::PixelRect;
using display::SdlBackend;
using display::WindowId;
using display::WindowSpec;

namespace {

constexpr uint32 kBackground = 0xFF98B4D8;
// The frame a test's window is shown with, in a colour no test waits for.
constexpr uint32 kFirstFrame = 0xFF303030;

std::string bytes_of(const BMessage& message)
{
	std::string bytes;
	EXPECT_EQ(message.FindString("bytes", &bytes), B_OK);
	return bytes;
}

// A missing field is reported with its name and gives -1, so the caller's own comparison fails too
// instead of reading a stray value.
int32 int32_of(const BMessage& message, const char* name)
{
	int32 value = -1;
	EXPECT_EQ(message.FindInt32(name, &value), B_OK) << name;
	return value;
}

// A private X server, a test client on it and an SDL backend on it.
class SdlBackendTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fDesktop = std::make_unique<XDesktop>();
		ASSERT_EQ(fDesktop->InitCheck(), B_OK) << fDesktop->Error();
		fClient = &fDesktop->Client();
		std::string error;
		fBackend = SdlBackend::Open(&error);
		ASSERT_NE(fBackend, nullptr) << error;
	}

	void TearDown() override
	{
		// This also runs after a failed SetUp, when there may be no backend. A window id of 0
		// means that no window is open.
		if (fBackend != nullptr && fWindow != 0)
			fBackend->DestroyWindow(fWindow);
		// The backend is a client of the desktop's X server, so it has to close while that server
		// still runs.
		fBackend.reset();
		fDesktop.reset();
	}

	// Creates the test's window, presents it a first frame (the desktop
	// shows a window with its first frame), shows it and finds it.
	void Open(const std::string& title, PixelRect frame = {13, 40, 729, 607}, bool resizable = true)
	{
		WindowSpec spec;
		spec.title = title;
		spec.frame = frame;
		spec.resizable = resizable;
		fWindow = fBackend->CreateWindow(spec, &fSink);
		ASSERT_NE(fWindow, 0u);
		fBackend->Present(fWindow, Picture(frame.width, frame.height, kFirstFrame).AsFrame());
		fBackend->ShowWindow(fWindow);
		fXWindow = fClient->WaitForWindowTitled(title, kProcessDeadline);
		ASSERT_NE(fXWindow, 0u) << "no window titled " << title;
	}

	// A 300 x 200 window at 100, 120 with the pointer on its 50, 60.
	void OpenUnderPointer(const std::string& title)
	{
		// A failed ASSERT inside Open only leaves Open; this wrapper makes it end the calling
		// function as well.
		ASSERT_NO_FATAL_FAILURE(Open(title, {100, 120, 300, 200}));
		// The pointer's arrival shows that the window now has it.
		fClient->MoveMouse(149, 179);
		// The window starts at 100, 120, so screen position 150, 180 is its 50, 60. The stop one
		// pixel short of it makes this last step a real movement even if the pointer was already
		// there.
		fClient->MoveMouse(150, 180);
		ASSERT_TRUE(fSink.WaitFor(B_MOUSE_MOVED));
	}

	// Gives the window the keyboard, as a click on it would.
	void Focus()
	{
		fClient->Focus(fXWindow);
		ASSERT_TRUE(fSink.WaitFor(B_WINDOW_ACTIVATED));
		// Drops the activation and whatever came while the window opened, so that tests can count
		// from zero.
		fSink.Clear();
	}

	std::unique_ptr<XDesktop> fDesktop;
	XClient* fClient = nullptr;
	std::unique_ptr<SdlBackend> fBackend;
	RecordingSink fSink;
	WindowId fWindow = 0;
	XClient::WindowHandle fXWindow = 0;
};

}  // namespace

TEST_F(SdlBackendTest, NamesItsVideoDriver)
{
	EXPECT_EQ(fBackend->Name(), "sdl2 (x11)");
}

TEST_F(SdlBackendTest, WindowAppearsAtItsFrameWithItsTitle)
{
	struct Case
	{
		std::string title;
		PixelRect frame;
		bool resizable;
	};
	const Case cases[] = {
	    {"Vantarel 0.06", {13, 40, 729, 607}, true},
	    {"Pr\xC3\xA9"
	     "f\xC3\xA9rences",
	     {200, 150, 320, 240},
	     false},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.title);
		Open(test.title, test.frame, test.resizable);
		XClient::Geometry geometry = fClient->GeometryOf(fXWindow);
		EXPECT_EQ(geometry.x, test.frame.x);
		EXPECT_EQ(geometry.y, test.frame.y);
		EXPECT_EQ(geometry.width, test.frame.width);
		EXPECT_EQ(geometry.height, test.frame.height);
		EXPECT_EQ(fClient->IsResizable(fXWindow), test.resizable);
		fBackend->DestroyWindow(fWindow);
		fWindow = 0;
		EXPECT_TRUE(fClient->WaitForNoWindowTitled(test.title, kProcessDeadline));
	}
}

// Titles the way a server's name may make them. libX11 reports some of
// these characters as not convertible, and SDL's own way of setting a
// title then loses the text it had converted, which LeakSanitizer reports
// at the end of the process.
TEST_F(SdlBackendTest, TitleInAnyScriptReachesTheDesktopWhole)
{
	const std::string titles[] = {
	    "Vantarel 0.06 - e\u0301\u0301 a\u0308\u0323 \u1100\u1161\u11a8",
	    "Vantarel 0.06 - \U0001F469\u200D\U0001F4BB",
	    "Vantarel 0.06 - \u05e9\u05dc\u05d5\u05dd \u202eevil\u202c",
	    "Vantarel 0.06 - localhost",
	};
	Open(titles[0]);
	for (const std::string& title : titles) {
		SCOPED_TRACE(title);
		fBackend->SetTitle(fWindow, title);
		EXPECT_EQ(fClient->WaitForWindowTitled(title, kProcessDeadline), fXWindow);
	}
}

// The desktop never shows the window unpainted: shown before its first
// frame, it appears with that frame.
TEST_F(SdlBackendTest, WindowShownBeforeItsFirstFrameAppearsWithIt)
{
	WindowSpec spec;
	spec.title = "first frame";
	spec.frame = {60, 70, 120, 80};
	fWindow = fBackend->CreateWindow(spec, &fSink);
	fBackend->ShowWindow(fWindow);
	// Runs after the show, which maps a window before it returns.
	(void)fBackend->ScreenFrame(fWindow);
	EXPECT_TRUE(fClient->WindowsTitled("first frame").empty()) << "mapped without a frame";
	fBackend->Present(fWindow, Picture(120, 80, 0xFF204060).AsFrame());
	EXPECT_NE(fClient->WaitForWindowTitled("first frame", kProcessDeadline), 0u);
	EXPECT_TRUE(fClient->WaitForScreenPixel(70, 80, 0x204060, kProcessDeadline));
}

TEST_F(SdlBackendTest, PresentedFrameIsOnScreen)
{
	Open("frames", {100, 100, 200, 150});
	Picture picture(200, 150, kBackground);
	for (int32 y = 10; y < 20; y++) {
		for (int32 x = 30; x < 40; x++)
			picture.pixels[y * 200 + x] = 0xFF000000;
	}
	fBackend->Present(fWindow, picture.AsFrame());
	EXPECT_TRUE(fClient->WaitForScreenPixel(100, 100, 0x98B4D8, kProcessDeadline));
	EXPECT_TRUE(fClient->WaitForScreenPixel(299, 249, 0x98B4D8, kProcessDeadline));
	EXPECT_EQ(fClient->ScreenPixel(130, 110), 0x000000u);

	// Only the damaged part is copied: the rest of this frame is black, and
	// must not reach the screen.
	Picture partial(200, 150, 0xFF000000);
	for (int32 y = 0; y < 5; y++) {
		for (int32 x = 0; x < 5; x++)
			partial.pixels[y * 200 + x] = 0xFFFF0000;
	}
	fBackend->Present(fWindow, partial.AsFrame({{0, 0, 5, 5}}));
	EXPECT_TRUE(fClient->WaitForScreenPixel(102, 102, 0xFF0000, kProcessDeadline));
	EXPECT_EQ(fClient->ScreenPixel(150, 200), 0x98B4D8u);
}

TEST_F(SdlBackendTest, OddFramesAreClippedOrDropped)
{
	Open("odd frames", {100, 100, 200, 150});
	fBackend->Present(fWindow, Picture(200, 150, kBackground).AsFrame());
	ASSERT_TRUE(fClient->WaitForScreenPixel(150, 150, 0x98B4D8, kProcessDeadline));

	// A call that waits for the display thread also waits for the frames
	// queued before it, so each of these frames is shown on its own.
	Picture black(200, 150, 0xFF000000);
	Frame shortStride = black.AsFrame();
	shortStride.stride = 100;
	fBackend->Present(fWindow, shortStride);
	(void)fBackend->ClipboardText();
	EXPECT_EQ(fClient->ScreenPixel(150, 150), 0x98B4D8u) << "a broken frame is dropped";

	Picture green(200, 150, 0xFF00FF00);
	fBackend->Present(fWindow,
	                  green.AsFrame({{-50, -50, 60, 60}, {190, 140, 500, 500}, {20, 20, 0, 5}}));
	EXPECT_TRUE(fClient->WaitForScreenPixel(105, 105, 0x00FF00, kProcessDeadline));
	EXPECT_TRUE(fClient->WaitForScreenPixel(295, 245, 0x00FF00, kProcessDeadline));
	EXPECT_EQ(fClient->ScreenPixel(150, 150), 0x98B4D8u) << "outside the damage";

	// Larger than the window: only what fits is shown.
	fBackend->Present(fWindow, Picture(1000, 900, 0xFF0000FF).AsFrame());
	EXPECT_TRUE(fClient->WaitForScreenPixel(299, 249, 0x0000FF, kProcessDeadline));
	EXPECT_EQ(fClient->ScreenPixel(300, 250), 0x000000u) << "nothing outside the window";
}

TEST_F(SdlBackendTest, ExposedWindowIsRepaintedFromTheLastFrame)
{
	Open("expose", {50, 60, 120, 80});
	fBackend->Present(fWindow, Picture(120, 80, 0xFF204060).AsFrame());
	ASSERT_TRUE(fClient->WaitForScreenPixel(60, 70, 0x204060, kProcessDeadline));
	fSink.Clear();
	fBackend->HideWindow(fWindow);
	ASSERT_TRUE(fClient->WaitForNoWindowTitled("expose", kProcessDeadline));
	fBackend->ShowWindow(fWindow);
	EXPECT_TRUE(fClient->WaitForScreenPixel(60, 70, 0x204060, kProcessDeadline));
	EXPECT_TRUE(fSink.Received(display::kMsgExposed).empty())
	    << "the backend had the pixels, the window need not draw again";
}

TEST_F(SdlBackendTest, TypedTextArrivesAsUtf8)
{
	Open("typing");
	Focus();
	fClient->TypeText("aZ\xC3\xA9\xE2\x82\xAC");
	// Characters outside ASCII give no key up here, only a key down.
	ASSERT_TRUE(fSink.WaitFor(B_KEY_DOWN, 4));
	ASSERT_TRUE(fSink.WaitFor(B_KEY_UP, 2));
	std::vector<BMessage> downs = fSink.Received(B_KEY_DOWN);
	ASSERT_EQ(downs.size(), 4u) << "one key down per typed character";
	EXPECT_EQ(bytes_of(downs[0]), "a");
	EXPECT_EQ(bytes_of(downs[1]), "Z");
	// The capital letter was typed with Shift held, and the message must say so as well as carry
	// the finished character.
	EXPECT_NE(int32_of(downs[1], "modifiers") & B_SHIFT_KEY, 0);
	EXPECT_EQ(bytes_of(downs[2]), "\xC3\xA9");
	EXPECT_EQ(bytes_of(downs[3]), "\xE2\x82\xAC");
	// Index 1 is the second byte of the two-byte character. The field is signed, so the value is
	// cast back before it is compared with 0xA9.
	int8 second = 0;
	ASSERT_EQ(downs[2].FindInt8("byte", 1, &second), B_OK);
	EXPECT_EQ(static_cast<uint8>(second), 0xA9);
}

TEST_F(SdlBackendTest, SpecialKeysArriveAsTheirByteCodes)
{
	struct Case
	{
		const char* keysym;
		uint8 byte;
	};
	// X key names on the left; Prior and Next are its names for Page Up and Page Down. The
	// keypad's Enter must look the same as the main one.
	const Case cases[] = {
	    {"Return", B_ENTER},        {"KP_Enter", B_ENTER}, {"Tab", B_TAB},
	    {"BackSpace", B_BACKSPACE}, {"Escape", B_ESCAPE},  {"Left", B_LEFT_ARROW},
	    {"Right", B_RIGHT_ARROW},   {"Up", B_UP_ARROW},    {"Down", B_DOWN_ARROW},
	    {"Home", B_HOME},           {"End", B_END},        {"Prior", B_PAGE_UP},
	    {"Next", B_PAGE_DOWN},      {"Delete", B_DELETE},  {"Insert", B_INSERT},
	    {"F5", B_FUNCTION_KEY},
	};
	Open("special keys");
	Focus();
	for (const Case& test : cases) {
		SCOPED_TRACE(test.keysym);
		fSink.Clear();
		fClient->PressKey(test.keysym);
		// The key up follows the key down, so once it is here the list of downs is complete. A key
		// delivered both as a key and as typed text would show up as two.
		ASSERT_TRUE(fSink.WaitFor(B_KEY_UP));
		std::vector<BMessage> downs = fSink.Received(B_KEY_DOWN);
		ASSERT_EQ(downs.size(), 1u);
		EXPECT_EQ(bytes_of(downs[0]), std::string(1, static_cast<char>(test.byte)));
	}
	// The byte for a function key does not tell which one it was; the "key" field does.
	fSink.Clear();
	fClient->PressKey("F5");
	ASSERT_TRUE(fSink.WaitFor(B_KEY_UP));
	EXPECT_EQ(int32_of(fSink.Received(B_KEY_DOWN).at(0), "key"), 6) << "B_F5_KEY";
}

TEST_F(SdlBackendTest, ModifiersComeWithKeys)
{
	struct Case
	{
		const char* keysym;
		std::vector<std::string> held;
		std::string bytes;
		uint32 modifiers;
	};
	// Control counts as the command key and as the control key at once, each with its left-hand
	// variant, so four bits are set for one held key.
	const uint32 leftCtrl = B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_COMMAND_KEY | B_LEFT_CONTROL_KEY;
	// With Control held, the letters must still arrive as "c" and "v" and not as the control codes
	// 0x03 and 0x16 that a terminal would make of them.
	const Case cases[] = {
	    {"Tab", {"Shift_L"}, "\t", B_SHIFT_KEY | B_LEFT_SHIFT_KEY},
	    {"c", {"Control_L"}, "c", leftCtrl},
	    {"v", {"Control_L"}, "v", leftCtrl},
	    {"Left",
	     {"Control_L", "Shift_L"},
	     std::string(1, B_LEFT_ARROW),
	     leftCtrl | B_SHIFT_KEY | B_LEFT_SHIFT_KEY},
	};
	Open("modifiers");
	Focus();
	for (const Case& test : cases) {
		SCOPED_TRACE(test.keysym);
		fSink.Clear();
		fClient->PressKey(test.keysym, test.held);
		ASSERT_TRUE(fSink.WaitFor(B_KEY_UP));
		std::vector<BMessage> downs = fSink.Received(B_KEY_DOWN);
		// Shift and Control themselves must not arrive as key downs, or there would be more than
		// one here.
		ASSERT_EQ(downs.size(), 1u);
		EXPECT_EQ(bytes_of(downs[0]), test.bytes);
		EXPECT_EQ(static_cast<uint32>(int32_of(downs[0], "modifiers")), test.modifiers);
	}
}

TEST_F(SdlBackendTest, ClickArrivesWithPointButtonsAndClicks)
{
	struct Case
	{
		int xButton;
		uint32 buttons;
	};
	// X numbers the middle button 2 and the right one 3, so the last two must cross over on the
	// way to the message.
	const Case cases[] = {
	    {1, B_PRIMARY_MOUSE_BUTTON},
	    {3, B_SECONDARY_MOUSE_BUTTON},
	    {2, B_TERTIARY_MOUSE_BUTTON},
	};
	ASSERT_NO_FATAL_FAILURE(OpenUnderPointer("clicks"));
	for (const Case& test : cases) {
		SCOPED_TRACE(test.xButton);
		fSink.Clear();
		fClient->Click(test.xButton);
		ASSERT_TRUE(fSink.WaitFor(B_MOUSE_UP));
		std::vector<BMessage> downs = fSink.Received(B_MOUSE_DOWN);
		ASSERT_EQ(downs.size(), 1u);
		BPoint where;
		ASSERT_EQ(downs[0].FindPoint("where", &where), B_OK);
		EXPECT_EQ(where, BPoint(50, 60));
		EXPECT_EQ(static_cast<uint32>(int32_of(downs[0], "buttons")), test.buttons);
		EXPECT_GE(int32_of(downs[0], "clicks"), 1);
		EXPECT_EQ(int32_of(fSink.Received(B_MOUSE_UP).at(0), "buttons"), 0)
		    << "no button is held after the release";
	}
}

TEST_F(SdlBackendTest, PointerLeavingIsAMoveOutside)
{
	ASSERT_NO_FATAL_FAILURE(OpenUnderPointer("leaving"));
	fSink.Clear();
	fClient->MoveMouse(600, 500);
	// SDL reports the way out clamped to the window's edge, then the leaving.
	auto outside = [this](BPoint* where) {
		for (const BMessage& moved : fSink.Received(B_MOUSE_MOVED)) {
			if (moved.FindPoint("where", where) == B_OK && (where->x >= 300 || where->y >= 200))
				return true;
		}
		return false;
	};
	BPoint where;
	WaitFor([&] { return outside(&where); }, kProcessDeadline);
	EXPECT_EQ(where, BPoint(500, 380)) << "the pointer's place in window coordinates";
}

TEST_F(SdlBackendTest, WheelArrivesWithItsDirection)
{
	struct Case
	{
		int xButton;
		// Negative is away from the user, the reverse of SDL's own sign for vertical scrolling.
		float deltaY;
	};
	// X buttons 4 and 5 are the wheel turned away from and towards the user.
	const Case cases[] = {{4, -1.0f}, {5, 1.0f}};
	ASSERT_NO_FATAL_FAILURE(OpenUnderPointer("wheel"));
	for (const Case& test : cases) {
		SCOPED_TRACE(test.xButton);
		fSink.Clear();
		fClient->Click(test.xButton);
		ASSERT_TRUE(fSink.WaitFor(B_MOUSE_WHEEL_CHANGED));
		float deltaY = 0;
		ASSERT_EQ(fSink.Received(B_MOUSE_WHEEL_CHANGED)[0].FindFloat("be:wheel_delta_y", &deltaY),
		          B_OK);
		EXPECT_EQ(deltaY, test.deltaY);
		EXPECT_TRUE(fSink.Received(B_MOUSE_DOWN).empty()) << "a wheel is not a click";
	}
}

TEST_F(SdlBackendTest, DesktopMovesAndResizesReachTheWindow)
{
	Open("moving", {100, 100, 200, 150});
	fSink.Clear();
	fClient->MoveResize(fXWindow, 300, 250, 400, 320);
	ASSERT_TRUE(fSink.WaitFor(B_WINDOW_RESIZED));
	ASSERT_TRUE(fSink.WaitFor(B_WINDOW_MOVED));
	BMessage resized = fSink.Received(B_WINDOW_RESIZED).back();
	EXPECT_EQ(int32_of(resized, "width"), 400);
	EXPECT_EQ(int32_of(resized, "height"), 320);
	BPoint where;
	ASSERT_EQ(fSink.Received(B_WINDOW_MOVED).back().FindPoint("where", &where), B_OK);
	EXPECT_EQ(where, BPoint(300, 250));

	// A frame of the new size fills the whole new area.
	fBackend->Present(fWindow, Picture(400, 320, 0xFF336699).AsFrame());
	EXPECT_TRUE(fClient->WaitForScreenPixel(699, 569, 0x336699, kProcessDeadline));
}

TEST_F(SdlBackendTest, CloseBoxRequestsQuit)
{
	Open("close me");
	fClient->SendDeleteWindow(fXWindow);
	EXPECT_TRUE(fSink.WaitFor(B_QUIT_REQUESTED));
	// With no time to wait, this looks just once: the window must still be there after the request
	// was delivered.
	EXPECT_NE(fClient->WaitForWindowTitled("close me", 0), 0u)
	    << "the window decides whether it closes";
}

TEST_F(SdlBackendTest, ClipboardRoundTrip)
{
	Open("clipboard");
	const std::string text =
	    "192.168.0.7\tGr\xC3\xBC\xC3\x9F"
	    "e";
	fBackend->SetClipboardText(text);
	EXPECT_EQ(fBackend->ClipboardText(), text);
}

TEST_F(SdlBackendTest, ManyThreadsPresentAtOnce)
{
	Open("busy", {0, 0, 64, 64});
	std::vector<std::thread> painters;
	for (int t = 0; t < 4; t++) {
		painters.emplace_back([this, t] {
			for (int n = 0; n < 50; n++) {
				fBackend->Present(fWindow, Picture(64, 64, 0xFF000000 | (t << 8) | n).AsFrame());
				fBackend->SetTitle(fWindow, "busy");
			}
		});
	}
	for (std::thread& painter : painters)
		painter.join();
	fBackend->Present(fWindow, Picture(64, 64, 0xFF445566).AsFrame());
	EXPECT_TRUE(fClient->WaitForScreenPixel(10, 10, 0x445566, kProcessDeadline));
}

// Every call that waits for the display thread returns, however the calls
// race: windows made, shown, presented to and destroyed on four threads,
// each call that returns something posted when the display thread has had
// the time to fall asleep, or in the middle of the others' traffic. A post
// that never woke the thread would leave its caller waiting for good, so
// the watchdog ends the process.
TEST_F(SdlBackendTest, EveryCallWakesTheDisplayThread)
{
	constexpr int kThreads = 4;
	constexpr int kRounds = 60;
	std::atomic<int> answered(0);
	std::vector<std::thread> callers;
	for (int t = 0; t < kThreads; t++) {
		callers.emplace_back([&, t] {
			for (int round = 0; round < kRounds; round++) {
				WindowSpec spec;
				spec.title = "racing " + std::to_string(t);
				spec.frame = {20 + 50 * t, 20, 40, 30};
				WindowId id = fBackend->CreateWindow(spec, &fSink);
				fBackend->ShowWindow(id);
				fBackend->Present(id, Picture(40, 30, 0xFF112233).AsFrame());
				fBackend->DestroyWindow(id);
				if (round % 2 == 0)
					std::this_thread::sleep_for(std::chrono::milliseconds(2));
				fBackend->ScreenFrame(0);
				answered++;
			}
		});
	}
	if (!WaitFor([&] { return answered == kThreads * kRounds; }, kLongDeadline)) {
		ADD_FAILURE() << "only " << answered << " of " << kThreads * kRounds
		              << " calls came back: a wake-up was lost";
		std::_Exit(EXIT_FAILURE);
	}
	for (std::thread& caller : callers)
		caller.join();
}

TEST(SdlBackendProcess, OneBackendAtATime)
{
	XvfbServer server;
	ASSERT_EQ(server.InitCheck(), B_OK) << server.Error();
	// Open takes no display name, so the server is passed on through the environment.
	setenv("DISPLAY", server.DisplayName().c_str(), 1);
	std::string error;
	auto first = SdlBackend::Open(&error);
	ASSERT_NE(first, nullptr) << error;
	EXPECT_EQ(SdlBackend::Open(&error), nullptr);
	EXPECT_EQ(error, "SDL is already open in this process");
	first.reset();
	// The backend opened here is a temporary that closes at the end of this statement, before the
	// server goes away.
	EXPECT_NE(SdlBackend::Open(&error), nullptr) << "free again once the first one closed";
}

// The errors X reported to the handler below, as request codes.
std::vector<int> gReportedRequests;

// Xlib passes an error handler no data of the caller's, so the codes are collected in a global.
// Returning lets the program go on.
int record_error(Display*, XErrorEvent* error)
{
	gReportedRequests.push_back(error->request_code);
	return 0;
}

// The process's lines go out from their writer's thread; this long at most
// until those written so far are out.

// Sends to a window that does not exist, as SDL's wake-up does to a window
// closing meanwhile, and maps it, which no part of SDL does by accident;
// returns what was written to standard error meanwhile.
std::string ErrorsReported(Display* display)
{
	gReportedRequests.clear();
	FILE* capture = std::tmpfile();
	LineWriter::Standard().Flush(kProcessDeadline);
	std::fflush(stderr);
	int saved = dup(STDERR_FILENO);
	dup2(fileno(capture), STDERR_FILENO);
	const Window kNoWindow = 0x1FFFFF;
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = kNoWindow;
	event.xclient.format = 32;
	XSendEvent(display, kNoWindow, False, NoEventMask, &event);
	XMapWindow(display, kNoWindow);
	XSync(display, False);
	LineWriter::Standard().Flush(kProcessDeadline);
	std::fflush(stderr);
	dup2(saved, STDERR_FILENO);
	close(saved);
	std::string text = FileText(fileno(capture));
	std::fclose(capture);
	return text;
}

// Xlib's own handler would end the program with status 1 on either of
// these. The backend drops the lost wake-up without a word and reports any
// other failed request in one line, while it runs and after it closed (SDL
// puts back the handler it found when it quits, and only then closes the
// connection where such an error is read).
TEST(SdlBackendProcess, ASendToAWindowThatIsGoneIsNoFatalError)
{
	XvfbServer server;
	ASSERT_EQ(server.InitCheck(), B_OK) << server.Error();
	setenv("DISPLAY", server.DisplayName().c_str(), 1);
	XErrorHandler before = XSetErrorHandler(record_error);
	Display* display = XOpenDisplay(server.DisplayName().c_str());
	ASSERT_NE(display, nullptr);
	std::string error;
	auto backend = SdlBackend::Open(&error);
	ASSERT_NE(backend, nullptr) << error;
	for (const char* when : {"while the backend runs", "after it closed"}) {
		SCOPED_TRACE(when);
		std::string reported = ErrorsReported(display);
		EXPECT_TRUE(gReportedRequests.empty())
		    << "no error reaches the handler that ends the program";
		EXPECT_EQ(reported.find("(" + std::to_string(X_SendEvent) + "."), std::string::npos)
		    << reported;
		EXPECT_NE(reported.find("an X request (" + std::to_string(X_MapWindow) + ".0) failed"),
		          std::string::npos)
		    << reported;
		backend.reset();
	}
	XCloseDisplay(display);
	XSetErrorHandler(before);
}

TEST(SdlBackendProcess, PreparedDisplayBecomesCurrent)
{
	XvfbServer server;
	ASSERT_EQ(server.InitCheck(), B_OK) << server.Error();
	setenv("DISPLAY", server.DisplayName().c_str(), 1);
	unsetenv("VANTAREL_DISPLAY");
	// An installed backend would be used as it is; Current must take the prepared one instead.
	display::Install(nullptr);
	// Prepared twice on purpose: only one SDL backend can be open in a process, so the second call
	// must not get in the way of the first.
	display::Prepare();
	display::Prepare();
	EXPECT_EQ(display::Current().Name(), "sdl2 (x11)");
	// Closed here, while its X server still runs.
	display::Install(nullptr);
}

// A desktop tool focuses a second window as a user would pick it (with the
// focus to revert to the pointer's window), and the window closes: without
// a window manager X hands the keys to the window under the pointer and
// says so only in a way SDL does not take for a focus.
TEST_F(SdlBackendTest, KeysReachTheWindowTheFocusRevertsTo)
{
	OpenUnderPointer("stays");
	Focus();
	RecordingSink otherSink;
	WindowSpec spec;
	spec.title = "closes";
	spec.frame = {500, 120, 200, 100};
	WindowId other = fBackend->CreateWindow(spec, &otherSink);
	ASSERT_NE(other, 0u);
	fBackend->Present(other, Picture(200, 100, kFirstFrame).AsFrame());
	fBackend->ShowWindow(other);
	XClient::WindowHandle otherX = fClient->WaitForWindowTitled("closes", kProcessDeadline);
	ASSERT_NE(otherX, 0u);
	// Without a window manager SDL focuses each window it shows, to revert
	// to none; once SDL has heard of it, the tool's focus comes after.
	ASSERT_TRUE(otherSink.WaitFor(B_WINDOW_ACTIVATED));
	ASSERT_TRUE(fSink.WaitFor(B_WINDOW_ACTIVATED)) << "the first window hears it lost the focus";
	fClient->Focus(otherX);
	fBackend->DestroyWindow(other);
	fSink.Clear();
	fClient->TypeText("100");
	fClient->PressKey("End");
	fClient->PressKey("Return");
	ASSERT_TRUE(fSink.WaitFor(B_KEY_DOWN, 5)) << "the keys reach the window under the pointer";
	std::string typed;
	for (const BMessage& down : fSink.Received(B_KEY_DOWN))
		typed += bytes_of(down);
	EXPECT_EQ(typed, "100" + std::string(1, B_END) + std::string(1, B_ENTER));
	ASSERT_TRUE(fSink.WaitFor(B_WINDOW_ACTIVATED)) << "the window typed into becomes active";
	bool active = false;
	EXPECT_EQ(fSink.Received(B_WINDOW_ACTIVATED).back().FindBool("active", &active), B_OK);
	EXPECT_TRUE(active);
}
