// Typing on the real display: keys played through XTest in bursts with no
// gap between them, as an auto-typer or a lagging remote session delivers
// them, reach a text view on the SDL backend under a private Xvfb exactly as
// typed. In such a burst SDL takes a Control release followed by another
// Control press for an auto-repeat and keeps Control held, so the letters
// and keys typed in between come with a Control they were not typed with.

#include <TextView.h>
#include <Window.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesktopHarness.h"
#include "support/WaitFor.h"

namespace {

constexpr int32 kLeft = 40;
constexpr int32 kTop = 60;
const int32 kRounds = 40;

class DesktopTypingTest : public harness::SdlDesktopTest
{
protected:
	void TearDown() override
	{
		fProbe.reset();
		if (fWindow != nullptr)
			harness::QuitWindow(fWindow);
		SdlDesktopTest::TearDown();
	}

	// Shows a window with one text view, focused, that has the keyboard.
	void Open()
	{
		fWindow = new BWindow(BRect(kLeft, kTop, kLeft + 399, kTop + 59), fTitle.c_str(),
		                      B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		fView = new BTextView(BRect(10, 10, 389, 31), "text", BRect(3, 3, 376, 18),
		                      B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		fWindow->AddChild(fView);
		fWindow->Show();
		XClient::WindowHandle xWindow = fClient->WaitForWindowTitled(fTitle, kProcessDeadline);
		ASSERT_NE(xWindow, 0u);
		fProbe = std::make_unique<harness::WindowProbe>(fWindow);
		ASSERT_TRUE(fProbe->Run([&] { fView->MakeFocus(); }));
		fClient->Focus(xWindow);
		ASSERT_TRUE(WaitUntilActive(*fProbe, fWindow)) << "the window never got the keyboard";
	}

	std::string Text()
	{
		std::string text;
		EXPECT_TRUE(fProbe->Run([&] { text = fView->Text(); }));
		return text;
	}

	void Ctrl(const char* key) { fClient->PressKey(key, {"Control_L"}); }

	// Waits until the view holds text; what it holds after the watchdog
	// otherwise.
	std::string AwaitText(const std::string& text)
	{
		std::string held;
		WaitFor([&] { return (held = Text()) == text; }, kProcessDeadline);
		return held;
	}

	BWindow* fWindow = nullptr;
	BTextView* fView = nullptr;
	std::unique_ptr<harness::WindowProbe> fProbe;
};

// Each round replaces the text, copies it, types over the selection, erases
// a letter and pastes after it. The words hold the letters of the view's
// shortcuts (A, C, V, X, Z), which a stray Control turns into select all,
// copy, paste, cut and undo, and a stray Control makes Backspace erase a
// word; Shift comes and goes with the capitals.
TEST_F(DesktopTypingTest, KeysInABurstAreTypedExactly)
{
	ASSERT_NO_FATAL_FAILURE(Open());
	for (int32 round = 0; round < kRounds; round++) {
		SCOPED_TRACE("round " + std::to_string(round));
		const std::string first = "Vacuum" + std::to_string(round) + "zax";
		const std::string second = "Excavate" + std::to_string(round);
		fClient->BeginBurst();
		Ctrl("a");
		fClient->TypeText(first);
		Ctrl("a");
		Ctrl("c");
		fClient->TypeText(second + "q");
		fClient->PressKey("BackSpace");
		Ctrl("v");
		fClient->EndBurst();
		ASSERT_EQ(AwaitText(second + first), second + first);
	}
}

}  // namespace
