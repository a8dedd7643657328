// The main window's bindings worked as a user works them: clicks, keys and
// menu choices reach the form's handlers, with their arguments and after the
// platform's own work; what has no handler reaches none.

#include <InterfaceDefs.h>

#include <string>

#include <gtest/gtest.h>

#include "MainWindowHarness.h"

using harness::Display;
using harness::Log;

namespace {

class MainWindowBindingTest : public harness::MainWindowTest
{
protected:
	void SetUp() override
	{
		MainWindowTest::SetUp();
		ASSERT_NO_FATAL_FAILURE(Start());
		Activate();
	}

	// Puts the caret at the end of a field with a click on its right end.
	void ClickIntoField(BTextControl* control)
	{
		BPoint end;
		ASSERT_TRUE(fProbe->Run([&] {
			BView* field = control->TextView();
			BRect bounds = field->Bounds();
			end =
			    field->ConvertToWindow(BPoint(bounds.right - 1, bounds.top + bounds.Height() / 2));
		}));
		Click(end);
		ASSERT_EQ(FocusName(), control->TextView()->Name());
	}

	void FunctionKey(int32 key)
	{
		Display().InjectKey(fId, std::string(1, (char)B_FUNCTION_KEY), 0, key);
		EXPECT_TRUE(fProbe->Sync());
	}

	std::string TextOf(BTextControl* control)
	{
		std::string text;
		EXPECT_TRUE(fProbe->Run([&] { text = control->Text(); }));
		return text;
	}
};

}  // namespace

TEST_F(MainWindowBindingTest, EachCheckBoxCallsItsHandlerWithItsNewState)
{
	Click(CentreOf(fForm->cboxTCP));
	Click(CentreOf(fForm->cboxUDP));
	Click(CentreOf(fForm->cboxICMP));
	Click(CentreOf(fForm->cboxPortScans));
	Click(CentreOf(fForm->cboxTCP));
	EXPECT_EQ(TakeLog(), (Log{"cboxTCPChecked false", "cboxUDPChecked true", "cboxICMPChecked true",
	                          "cboxPortScansChecked true", "cboxTCPChecked true"}));
}

TEST_F(MainWindowBindingTest, ConnectAndRefreshCallTheirHandlers)
{
	Click(CentreOf(fForm->cbConnect));
	Click(CentreOf(fForm->cbRefresh));
	// Space presses the focused button, as a click does.
	ASSERT_TRUE(fProbe->Run([&] { fForm->cbRefresh->MakeFocus(true); }));
	Key(" ");
	EXPECT_EQ(TakeLog(), (Log{"cbConnectInvoked", "cbRefreshInvoked", "cbRefreshInvoked"}));
}

// Every key reaches the handler with its bytes and their count, after the
// field took it: the handler finds the text as the key left it.
TEST_F(MainWindowBindingTest, KeysInLastReachTheHandlerWithTheirBytesAfterTheFieldTookThem)
{
	ASSERT_NO_FATAL_FAILURE(ClickIntoField(fForm->tcRows));
	Key("7");
	Key(std::string(1, B_ENTER));
	Key("\xC3\xA9");
	Key(std::string(1, B_BACKSPACE));
	EXPECT_EQ(TakeLog(),
	          (Log{"tcRowsKeyDown 7 1 [1007]", "tcRowsKeyDown \n 1 [1007]",
	               "tcRowsKeyDown \xC3\xA9 2 [1007\xC3\xA9]", "tcRowsKeyDown \b 1 [1007]"}));
}

TEST_F(MainWindowBindingTest, TheServerFieldEditsButCallsNoHandler)
{
	ASSERT_NO_FATAL_FAILURE(ClickIntoField(fForm->tcServerName));
	Key(std::string(1, B_BACKSPACE));
	Key("X");
	Key(std::string(1, B_ENTER));
	EXPECT_EQ(TextOf(fForm->tcServerName), "localhosX");
	EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MainWindowBindingTest, ClicksOnWhatHasNoHandlerReachNone)
{
	for (BView* view : std::vector<BView*>{fForm->boxAlert, fForm->sb1, fForm->sb5, fForm->Box11,
	                                       fForm->Box111, fForm->Box112, fForm->tvStatus})
		Click(CentreOf(view));
	// The strip's own area between its controls, and the background.
	Click(InWindowAt(fForm->Box2, BPoint(265, 15)));
	Click(BPoint(5, kBand + 55));
	EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MainWindowBindingTest, EachMenuItemCallsItsHandlerOnceChosen)
{
	ChooseItem(OpenMenu(0), fForm->mFile, 0);
	ChooseItem(OpenMenu(0), fForm->mFile, 1);
	ChooseItem(OpenMenu(1), fForm->mEdit, 0);
	EXPECT_EQ(TakeLog(), (Log{"mAboutInvoked", "mQuitInvoked", "mPrefsInvoked"}));
}

// F10 opens the key menu bar's first menu; the arrows and Enter choose,
// Escape closes with nothing chosen.
TEST_F(MainWindowBindingTest, TheKeyboardOpensTheMenusAndEscapeClosesThem)
{
	FunctionKey(B_F10_KEY);
	ASSERT_TRUE(Display().WaitForPopups(fId, 1, kThreadDeadline));
	Key(std::string(1, B_RIGHT_ARROW));
	Key(std::string(1, B_ESCAPE));
	EXPECT_TRUE(Display().WaitForPopups(fId, 0, kThreadDeadline)) << "Escape left it open";
	EXPECT_TRUE(TakeLog().empty());

	FunctionKey(B_F10_KEY);
	ASSERT_TRUE(Display().WaitForPopups(fId, 1, kThreadDeadline));
	Key(std::string(1, B_DOWN_ARROW));
	Key(std::string(1, B_ENTER));
	EXPECT_TRUE(Display().WaitForPopups(fId, 0, kThreadDeadline));
	EXPECT_EQ(TakeLog(), (Log{"mQuitInvoked"}));
}
