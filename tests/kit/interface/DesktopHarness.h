#ifndef _DESKTOP_HARNESS_H
#define _DESKTOP_HARNESS_H

// Test support for windows on the real display: a private Xvfb with a test
// client on it (XDesktop), and the SDL backend on it installed as the
// process's display. Fixtures call SetUp first, and quit their windows
// before TearDown closes SDL and then the server.

#include <SdlBackend.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/WaitFor.h"
#include "support/WindowHarness.h"
#include "support/XDesktop.h"

namespace harness {

class SdlDesktopTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		fDesktop = std::make_unique<XDesktop>();
		ASSERT_EQ(fDesktop->InitCheck(), B_OK) << fDesktop->Error();
		fClient = &fDesktop->Client();
		std::string error;
		std::unique_ptr<display::SdlBackend> backend = display::SdlBackend::Open(&error);
		ASSERT_NE(backend, nullptr) << error;
		display::Install(std::move(backend));
		fTitle = ::testing::UnitTest::GetInstance()->current_test_info()->name();
	}

	void TearDown() override
	{
		// SDL closes while its X server still runs.
		display::Install(nullptr);
		fDesktop.reset();
	}

	// Waits until window is active: the X server gave it the keyboard and
	// the window has heard of it.
	static bool WaitUntilActive(WindowProbe& probe, BWindow* window)
	{
		return WaitFor(
		    [&] {
			    bool active = false;
			    EXPECT_TRUE(probe.Run([&] { active = window->IsActive(); }));
			    return active;
		    },
		    kProcessDeadline);
	}

	std::unique_ptr<XDesktop> fDesktop;
	XClient* fClient = nullptr;
	std::string fTitle;
};

}  // namespace harness

#endif  // _DESKTOP_HARNESS_H
