#ifndef _WINDOW_HARNESS_H
#define _WINDOW_HARNESS_H

// Test support for the interface kit: the process's headless display, a
// handler that runs code in a window's thread (so reads of view state are
// done there, under the window's lock), and waits with a watchdog.

#include <Autolock.h>
#include <Handler.h>
#include <HeadlessDisplay.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/Deadlines.h"
#include "support/InstalledHeadless.h"

namespace harness {

// Runs closures in the window's thread, after every message posted before.
class WindowProbe : public BHandler
{
public:
	explicit WindowProbe(BWindow* window) : BHandler("probe"), fWindow(window)
	{
		BAutolock hold(window);
		EXPECT_EQ(window->AddHandler(this), B_OK);
	}

	~WindowProbe() override
	{
		BAutolock hold(fWindow);
		fWindow->RemoveHandler(this);
	}

	// False when the window did not get to it within the watchdog.
	bool Run(std::function<void()> work)
	{
		auto job = std::make_shared<Job>();
		job->work = std::move(work);
		BMessage message(kMsgRun);
		if (message.AddPointer("job", new std::shared_ptr<Job>(job)) != B_OK)
			return false;
		if (fWindow->PostMessage(&message, this) != B_OK)
			return false;
		return job->done.get_future().wait_for(std::chrono::microseconds(kThreadDeadline)) ==
		       std::future_status::ready;
	}

	bool Sync()
	{
		return Run([] {});
	}

	void MessageReceived(BMessage* message) override
	{
		void* pointer = NULL;
		if (message->what != kMsgRun || message->FindPointer("job", &pointer) != B_OK) {
			BHandler::MessageReceived(message);
			return;
		}
		std::unique_ptr<std::shared_ptr<Job>> job(static_cast<std::shared_ptr<Job>*>(pointer));
		(*job)->work();
		(*job)->done.set_value();
	}

private:
	struct Job
	{
		std::function<void()> work;
		std::promise<void> done;
	};
	static constexpr uint32 kMsgRun = 'tRUN';

	BWindow* fWindow;
};

// The display window showing a window with this title; waits for it.
inline display::WindowId DisplayIdOf(const std::string& title)
{
	auto info = Display().WaitForWindow(title, kThreadDeadline);
	EXPECT_TRUE(info.has_value()) << "no display window titled " << title;
	return info.has_value() ? info->id : 0;
}

// Quits a window from the test thread, waiting until it is gone.
inline void QuitWindow(BWindow* window)
{
	if (window->Lock())
		window->Quit();
}

// Pixel as 0xRRGGBB, dropping the alpha byte of the display's format.
inline uint32 RgbAt(display::WindowId id, int32 x, int32 y)
{
	return Display().Pixel(id, x, y) & 0x00ffffff;
}

// A window of 200 x 150 pixels at 100, 100 on the headless display, titled
// after the running test. Tests add their views, then call Start().
class ShownWindowTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Display();
		const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
		fTitle = std::string(info->test_suite_name()) + "." + info->name();
		fWindow = MakeWindow();
	}

	void TearDown() override
	{
		fProbe.reset();
		if (fWindow != NULL)
			QuitWindow(fWindow);
	}

	virtual BWindow* MakeWindow()
	{
		return new BWindow(BRect(100, 100, 299, 249), fTitle.c_str(), B_TITLED_WINDOW_LOOK,
		                   B_NORMAL_WINDOW_FEEL, 0);
	}

	// Shows the window and waits for its first frame.
	void Start()
	{
		fWindow->Show();
		fId = DisplayIdOf(fTitle);
		ASSERT_TRUE(Display().WaitForFrames(fId, 1, kThreadDeadline)) << "no first frame";
		fProbe = std::make_unique<WindowProbe>(fWindow);
		ASSERT_TRUE(fProbe->Sync());
	}

	// Runs work in the window's thread and waits for what it caused to be
	// drawn: the frames presented since are counted and returned.
	int32 Redraw(std::function<void()> work)
	{
		int32 before = Display().FrameCount(fId);
		EXPECT_TRUE(fProbe->Run(std::move(work)));
		// The redraw request was posted after the probe's message.
		EXPECT_TRUE(fProbe->Sync());
		return Display().FrameCount(fId) - before;
	}

	std::string fTitle;
	BWindow* fWindow = NULL;
	display::WindowId fId = 0;
	std::unique_ptr<WindowProbe> fProbe;
};

}  // namespace harness

#endif  // _WINDOW_HARNESS_H
