// Windows on the real display: the SDL backend under a private Xvfb, read
// back from the screen. A window whose thread is held in a long handler
// must stay whole when the desktop resizes it, a resize must reach the
// window once, and the screen is the desktop's.

#include <AppDefs.h>
#include <Handler.h>
#include <Message.h>
#include <Screen.h>
#include <SdlBackend.h>
#include <View.h>
#include <Window.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DesktopHarness.h"
#include "support/WaitFor.h"

namespace {

constexpr rgb_color kFormBlue = {152, 180, 216, 255};
constexpr uint32 kFormBlueRgb = 0x98B4D8;
constexpr rgb_color kEdgeRed = {200, 0, 0, 255};
constexpr uint32 kEdgeRedRgb = 0xC80000;
constexpr uint32 kMsgHold = 'tHLD';

// Counts its Draw calls; read in the window's thread.
class CountingView : public BView
{
public:
	CountingView(BRect frame, const char* name, uint32 mode, rgb_color color)
	    : BView(frame, name, mode, B_WILL_DRAW)
	{
		SetViewColor(color);
	}
	void Draw(BRect) override { draws++; }
	int draws = 0;
};

// A form-like window: a blue view over all of it and a red strip along its
// right edge, which only a redraw at the new size puts at the new edge.
// kMsgHold holds its thread, as a long database call would, until the test
// lets go.
class BusyWindow : public BWindow
{
public:
	explicit BusyWindow(const char* title)
	    : BWindow(BRect(100, 100, 299, 249), title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
	{
		fForm = new CountingView(Bounds(), "form", B_FOLLOW_ALL_SIDES, kFormBlue);
		AddChild(fForm);
		fForm->AddChild(new CountingView(BRect(190, 0, 199, 149), "edge",
		                                 B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM, kEdgeRed));
	}

	void FrameResized(float, float) override { resizes++; }

	bool QuitRequested() override
	{
		closeAsked.set_value();
		return false;
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kMsgHold) {
			BWindow::MessageReceived(message);
			return;
		}
		held.set_value();
		if (updateMidway) {
			Wait(resumeMidway);
			UpdateIfNeeded();
			resizesMidway = resizes;
			updated.set_value();
		}
		Wait(release);
		returned = true;
	}

	static void Wait(std::promise<void>& promise)
	{
		promise.get_future().wait_for(std::chrono::microseconds(kProcessDeadline));
	}

	// Lets a held handler return; any thread, any number of times.
	void Release()
	{
		if (!fReleased.exchange(true))
			release.set_value();
	}

	CountingView* Form() const { return fForm; }

	// Read in the window's thread, or once it is held.
	int resizes = 0;
	bool updateMidway = false;
	int resizesMidway = 0;
	std::atomic<bool> returned{false};
	std::promise<void> held;
	std::promise<void> resumeMidway;
	std::promise<void> updated;
	std::promise<void> release;
	std::promise<void> closeAsked;

private:
	CountingView* fForm;
	std::atomic<bool> fReleased{false};
};

bool ready(std::future<void> future)
{
	return future.wait_for(std::chrono::microseconds(kProcessDeadline)) ==
	       std::future_status::ready;
}

class DesktopWindowTest : public harness::SdlDesktopTest
{
protected:
	void TearDown() override
	{
		fProbe.reset();
		if (fWindow != NULL) {
			fWindow->Release();
			harness::QuitWindow(fWindow);
		}
		SdlDesktopTest::TearDown();
	}

	// Shows the window and waits until its first frame is on the screen.
	void Open()
	{
		fWindow = new BusyWindow(fTitle.c_str());
		fWindow->Show();
		fXWindow = fClient->WaitForWindowTitled(fTitle, kProcessDeadline);
		ASSERT_NE(fXWindow, 0u);
		ASSERT_TRUE(fClient->WaitForScreenPixel(295, 105, kEdgeRedRgb, kProcessDeadline));
		ASSERT_TRUE(fClient->WaitForScreenPixel(105, 105, kFormBlueRgb, kProcessDeadline));
		fProbe = std::make_unique<harness::WindowProbe>(fWindow);
		ASSERT_TRUE(fProbe->Sync());
	}

	// Holds the window's thread in a handler until release is set.
	void Hold()
	{
		std::future<void> held = fWindow->held.get_future();
		ASSERT_EQ(fWindow->PostMessage(kMsgHold), B_OK);
		ASSERT_TRUE(ready(std::move(held)));
	}

	// The desktop makes the window 400 x 300, as a user dragging its corner.
	void GrowOnTheDesktop() { fClient->MoveResize(fXWindow, 100, 100, 400, 300); }

	bool WaitForWidth(int32 width)
	{
		return WaitFor([&] { return fClient->GeometryOf(fXWindow).width == width; },
		               kProcessDeadline);
	}

	BusyWindow* fWindow = NULL;
	XClient::WindowHandle fXWindow = 0;
	std::unique_ptr<harness::WindowProbe> fProbe;
};

}  // namespace

// The new area shows the window's background at once, though its thread is
// busy, and never what lay under the window; the thread redraws properly
// as soon as it is free.
TEST_F(DesktopWindowTest, ABusyWindowResizedByTheDesktopStaysWhole)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	ASSERT_NO_FATAL_FAILURE(Hold());
	GrowOnTheDesktop();
	EXPECT_TRUE(fClient->WaitForScreenPixel(450, 350, kFormBlueRgb, kProcessDeadline))
	    << "the new corner, in the form's colour";
	EXPECT_TRUE(fClient->WaitForScreenPixel(495, 105, kFormBlueRgb, kProcessDeadline))
	    << "the new right edge, before the window could draw it";
	EXPECT_EQ(fClient->ScreenPixel(105, 345), kFormBlueRgb) << "the new bottom";

	fWindow->Release();
	EXPECT_TRUE(fClient->WaitForScreenPixel(495, 105, kEdgeRedRgb, kProcessDeadline))
	    << "drawn at the new size once the thread is free";
	EXPECT_TRUE(fClient->WaitForScreenPixel(295, 105, kFormBlueRgb, kProcessDeadline))
	    << "the old edge is gone";
}

// A long handler that calls UpdateIfNeeded draws at the size the desktop
// gave the window, though the resize message still waits behind it.
TEST_F(DesktopWindowTest, UpdateIfNeededMidwayDrawsAtTheNewSize)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	fWindow->updateMidway = true;
	ASSERT_NO_FATAL_FAILURE(Hold());
	GrowOnTheDesktop();
	// The display thread has seen the resize once it painted the new area.
	ASSERT_TRUE(fClient->WaitForScreenPixel(450, 350, kFormBlueRgb, kProcessDeadline));
	std::future<void> updated = fWindow->updated.get_future();
	fWindow->resumeMidway.set_value();
	ASSERT_TRUE(ready(std::move(updated)));
	EXPECT_TRUE(fClient->WaitForScreenPixel(495, 105, kEdgeRedRgb, kProcessDeadline))
	    << "the frame at the new size";
	EXPECT_FALSE(fWindow->returned) << "shown while the handler still runs";
	EXPECT_EQ(fWindow->resizesMidway, 1) << "FrameResized ran inside UpdateIfNeeded";

	fWindow->Release();
	ASSERT_TRUE(fProbe->Sync());
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fWindow->resizes, 1) << "the queued resize found nothing left to do";
		EXPECT_EQ(fWindow->Frame(), BRect(100, 100, 499, 399));
	}));
}

// SDL reports the window's own resize back; that report must not call
// FrameResized or redraw a second time, whether it comes before the
// window's redraw or after it (a handler that resizes and draws at once).
TEST_F(DesktopWindowTest, OneResizeToCallsFrameResizedOnceAndRedrawsOnce)
{
	struct Case
	{
		float width;
		float height;
		bool drawAtOnce;
	};
	const Case cases[] = {{249, 199, false}, {299, 249, true}};
	ASSERT_NO_FATAL_FAILURE(Open());
	for (const Case& test : cases) {
		SCOPED_TRACE(test.width);
		int resizesBefore = 0, drawsBefore = 0;
		std::future<void> closeAsked;
		ASSERT_TRUE(fProbe->Run([&] {
			fWindow->closeAsked = std::promise<void>();
			closeAsked = fWindow->closeAsked.get_future();
			resizesBefore = fWindow->resizes;
			drawsBefore = fWindow->Form()->draws;
			fWindow->ResizeTo(test.width, test.height);
			if (test.drawAtOnce)
				fWindow->UpdateIfNeeded();
		}));
		ASSERT_TRUE(WaitForWidth((int32)test.width + 1));
		// Whatever SDL reports of the resize reaches the window before this
		// close request, which X delivers after the resize it already did.
		fClient->SendDeleteWindow(fXWindow);
		ASSERT_TRUE(ready(std::move(closeAsked)));
		ASSERT_TRUE(fProbe->Run([&] {
			EXPECT_EQ(fWindow->resizes, resizesBefore + 1);
			EXPECT_EQ(fWindow->Form()->draws, drawsBefore + 1);
			EXPECT_EQ(fWindow->Frame().Width(), test.width);
		}));
	}
	EXPECT_TRUE(fClient->WaitForScreenPixel(395, 105, kEdgeRedRgb, kProcessDeadline));
}

// The screen is the desktop's own (Xvfb's 1280 x 1024), and Zoom fills it.
TEST_F(DesktopWindowTest, TheScreenIsTheDesktopsAndZoomFillsIt)
{
	const BRect desktop(0, 0, XvfbServer::kScreenWidth - 1, XvfbServer::kScreenHeight - 1);
	ASSERT_NO_FATAL_FAILURE(Open());
	EXPECT_EQ(BScreen().Frame(), desktop);
	ASSERT_TRUE(fProbe->Run([&] {
		BScreen screen(fWindow);
		EXPECT_TRUE(screen.IsValid());
		EXPECT_EQ(screen.Frame(), desktop);
		EXPECT_EQ(screen.ColorSpace(), B_RGB32);
		fWindow->Zoom();
	}));
	ASSERT_TRUE(WaitForWidth(XvfbServer::kScreenWidth));
	XClient::Geometry geometry = fClient->GeometryOf(fXWindow);
	EXPECT_EQ(geometry.x, 0);
	EXPECT_EQ(geometry.y, 0);
	EXPECT_EQ(geometry.height, XvfbServer::kScreenHeight);
}
