// A window whose thread waits for a long query, closed by the user: its
// busy hook, called from another thread, interrupts the alert data, the
// server is asked to cancel the query, and the window is gone well within
// two seconds.

#include <Window.h>

#include <chrono>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "ServerActivity.h"
#include "support/Deadlines.h"
#include "support/WindowHarness.h"

namespace {

const char* const kSleep = "select pg_sleep(30)";

class QueryWindow : public BWindow
{
public:
	QueryWindow(AlertDatabase* data, std::promise<void>* gone)
	    : BWindow(BRect(10, 10, 209, 109), "query window", B_TITLED_WINDOW_LOOK,
	              B_NORMAL_WINDOW_FEEL, 0),
	      fData(data),
	      fGone(gone)
	{
	}
	~QueryWindow() override { fGone->set_value(); }

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'work')
			AlertResult result = fData->Run(kSleep);
		else
			BWindow::MessageReceived(message);
	}

	void QuitRequestedWhileBusy() override { fData->Interrupt(); }

private:
	AlertDatabase* fData;
	std::promise<void>* fGone;
};

using AlertBusyWindowTest = AlertDataTest;

TEST_F(AlertBusyWindowTest, ClosingTheWindowCancelsItsQuery)
{
	harness::Display();
	ConnectReader();
	std::promise<void> gone;
	std::future<void> ended = gone.get_future();
	auto* window = new QueryWindow(&fData, &gone);
	window->Show();
	display::WindowId id = harness::DisplayIdOf("query window");
	ASSERT_EQ(window->PostMessage('work'), B_OK);
	ASSERT_TRUE(AwaitRunning(Connection(), kSleep)) << "the query never started";

	auto closed = std::chrono::steady_clock::now();
	harness::Display().InjectCloseRequest(id);
	ASSERT_EQ(ended.wait_for(std::chrono::microseconds(kProcessDeadline)),
	          std::future_status::ready);
	EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(2));
	// The window has gone, so its thread no longer writes to the recorder.
	EXPECT_FALSE(IsRunning(Connection(), kSleep));
	std::vector<std::string> errors = fRecorder.Lines("err: ");
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[1], "ERROR:  canceling statement due to user request\n");
}

}  // namespace
