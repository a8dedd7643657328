// Buttons: clicks and keys that press them, what they send and in which
// order, the default button that Enter presses, and their look.

#include <Button.h>
#include <CheckBox.h>
#include <Message.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Display;
using harness::Hex;
using harness::Log;

namespace {

// In the log a delivered message reads as these four characters and a number, "prsd 0" for a
// button.
constexpr uint32 kMsgPressed = 'prsd';
// The button frame's outer ring: dark grey, or for a default button a
// lighter ring outside it.
constexpr uint32 kButtonBorder = 0x606060;
constexpr uint32 kDefaultRing = 0x808080;

// Logs its Invoke and its mouse-up, each after the base has run, as the
// program's control wrappers do.
class LoggingButton : public BButton
{
public:
	// The name doubles as the label and as the prefix of the log entries. The log is borrowed and
	// must outlive the button.
	LoggingButton(BRect frame, const char* name, BMessage* message, Log* log)
	    : BButton(frame, name, name, message), fLog(log)
	{
	}

	status_t Invoke(BMessage* message = NULL) override
	{
		// The base's status is logged whatever it is, so a press that had nothing to send still
		// leaves an entry.
		status_t status = BButton::Invoke(message);
		fLog->push_back(std::string(Name()) + " invoked " + (status == B_OK ? "ok" : "failed"));
		return status;
	}

	void MouseUp(BPoint where) override
	{
		// The base calls Invoke from here when the release counts as a press, so "invoked" comes
		// before "up" in the log. A release that presses nothing leaves "up" alone.
		BButton::MouseUp(where);
		fLog->push_back(std::string(Name()) + " up");
	}

private:
	Log* fLog;
};

// The buttons and the inbox write to one log, so its order shows how calls in the button and
// delivered messages follow each other. TakeLog also empties it, so each check sees only what
// happened since the last one.
class ButtonTest : public harness::ControlWindowTest
{
protected:
	// Without a message the button gets no target either, and its Invoke has nothing to send. The
	// window owns the button once it is added; the pointer is for use while it stays there.
	LoggingButton* AddButton(BRect frame, const char* name, bool withMessage = true)
	{
		auto* button =
		    new LoggingButton(frame, name, withMessage ? new BMessage(kMsgPressed) : NULL, &fLog);
		fWindow->AddChild(button);
		if (withMessage) {
			EXPECT_EQ(button->SetTarget(fInbox), B_OK);
		}
		return button;
	}

	void SetUp() override
	{
		ControlWindowTest::SetUp();
		fInbox = MakeInbox();
	}

	BHandler* fInbox = NULL;
};

}  // namespace

TEST_F(ButtonTest, AClickInvokesOnReleaseBeforeTheMouseUpHookReturns)
{
	AddButton(BRect(10, 10, 89, 33), "ok");
	Start();
	Click(BPoint(40, 20));
	EXPECT_EQ(TakeLog(), (Log{"ok invoked ok", "ok up", "prsd 0"}))
	    << "the press is delivered within MouseUp, the message through the queue";
}

TEST_F(ButtonTest, OnlyAReleaseInsideAnEnabledButtonInvokes)
{
	LoggingButton* button = AddButton(BRect(10, 10, 89, 33), "ok");
	Start();
	Display().InjectMouseDown(fId, BPoint(40, 20), B_PRIMARY_MOUSE_BUTTON);
	// The pointer leaves the frame (10 to 89 across) with the button still held, so the value can
	// be checked before the release.
	Display().InjectMouseMoved(fId, BPoint(150, 100), B_PRIMARY_MOUSE_BUTTON);
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(button->Value(), B_CONTROL_OFF); }))
	    << "dragged off, the button springs back";
	Display().InjectMouseUp(fId, BPoint(150, 100));
	// The release lies outside the frame, yet the button still gets its MouseUp, because it was
	// pressed there. Only the invoke is missing.
	EXPECT_EQ(TakeLog(), (Log{"ok up"}));

	ASSERT_TRUE(fProbe->Run([&] { button->SetEnabled(false); }));
	// A disabled button still receives the mouse-up and logs it; what must not appear is "ok
	// invoked".
	Click(BPoint(40, 20));
	EXPECT_EQ(TakeLog(), (Log{"ok up"})) << "a disabled button ignores clicks";
}

TEST_F(ButtonTest, WithoutAMessageInvokeFailsButStillRuns)
{
	AddButton(BRect(10, 10, 89, 33), "bare", false);
	Start();
	Click(BPoint(40, 20));
	EXPECT_EQ(TakeLog(), (Log{"bare invoked failed", "bare up"}));
	ASSERT_TRUE(fProbe->Run([&] {
		auto* button = static_cast<BButton*>(fWindow->FindView("bare"));
		// Calling Invoke directly shows the status itself, which the log reduces to "failed".
		EXPECT_EQ(button->Invoke(), B_BAD_VALUE) << "no message and nothing to send";
	}));
}

TEST_F(ButtonTest, SpaceAndEnterPressTheFocusedButton)
{
	LoggingButton* button = AddButton(BRect(10, 10, 89, 33), "ok");
	Start();
	Key(" ");
	EXPECT_EQ(TakeLog(), Log{}) << "not focused yet";
	ASSERT_TRUE(fProbe->Run([&] { button->MakeFocus(); }));
	Key(" ");
	Key("\n");
	Key("x");
	// Two presses, from Space and Enter; "x" adds nothing. No "up" entries appear, since keys do
	// not pass through MouseUp. The order also needs each message to reach the inbox before the
	// next key is handled.
	EXPECT_EQ(TakeLog(), (Log{"ok invoked ok", "prsd 0", "ok invoked ok", "prsd 0"}));
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(button->Value(), B_CONTROL_OFF); }));
}

TEST_F(ButtonTest, EnterAnywherePressesTheDefaultButton)
{
	AddButton(BRect(10, 10, 89, 33), "ok");
	AddButton(BRect(100, 10, 179, 33), "cancel");
	// The checkbox has no message, so an Enter that reached it would not show in the log; its
	// value is checked instead.
	auto* box = new BCheckBox(BRect(10, 50, 120, 68), "check", "Check", NULL);
	fWindow->AddChild(box);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		static_cast<BButton*>(fWindow->FindView("ok"))->MakeDefault(true);
		box->MakeFocus();
	}));
	Key("\n");
	EXPECT_EQ(TakeLog(), (Log{"ok invoked ok", "prsd 0"}));
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(box->Value(), B_CONTROL_OFF); }))
	    << "the focused checkbox never saw the Enter";

	ASSERT_TRUE(fProbe->Run([&] { fWindow->FindView("cancel")->MakeFocus(); }));
	Key("\n");
	EXPECT_EQ(TakeLog(), (Log{"ok invoked ok", "prsd 0"})) << "even with another button focused";

	// Shift makes Enter skip the default button, so the focused "cancel" gets it while "ok" is
	// still the default.
	Key("\n", B_SHIFT_KEY);
	EXPECT_EQ(TakeLog(), (Log{"cancel invoked ok", "prsd 0"})) << "Shift+Enter is the focus's";
}

TEST_F(ButtonTest, OneDefaultButtonPerWindow)
{
	auto* first = new LoggingButton(BRect(10, 10, 89, 33), "first", NULL, &fLog);
	// There is no window to register with yet. The button keeps the wish and takes the role when
	// it is attached, which the first check below confirms.
	first->MakeDefault(true);
	fWindow->AddChild(first);
	LoggingButton* second = AddButton(BRect(100, 10, 179, 33), "second");
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_EQ(fWindow->DefaultButton(), first) << "claimed when attached";
		second->MakeDefault(true);
		EXPECT_EQ(fWindow->DefaultButton(), second);
		EXPECT_FALSE(first->IsDefault()) << "the old default loses the role";
		fWindow->SetDefaultButton(first);
		EXPECT_TRUE(first->IsDefault());
		EXPECT_FALSE(second->IsDefault());
		// Giving up the role leaves the window with no default; it does not fall back to the
		// second button, which held it before.
		first->MakeDefault(false);
		EXPECT_EQ(fWindow->DefaultButton(), nullptr);
	}));
	Key("\n");
	EXPECT_EQ(TakeLog(), Log{}) << "no default, no focus: Enter goes nowhere";

	ASSERT_TRUE(fProbe->Run([&] {
		second->MakeDefault(true);
		// The button is made the default first, so that its removal has a role to clear. Otherwise
		// the window would keep a pointer to a button about to be deleted.
		second->RemoveSelf();
		EXPECT_EQ(fWindow->DefaultButton(), nullptr) << "a button that leaves is forgotten";
	}));
	// RemoveSelf took the button out of the window, so the window no longer deletes it and the
	// test must.
	delete second;
}

TEST_F(ButtonTest, ADisabledDefaultButtonLeavesEnterToTheFocus)
{
	LoggingButton* deflt = AddButton(BRect(10, 10, 89, 33), "ok");
	LoggingButton* other = AddButton(BRect(100, 10, 179, 33), "other");
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		deflt->MakeDefault(true);
		// The button keeps the default role while disabled, so this checks that Enter passes it by
		// and reaches the focused button instead of being swallowed.
		deflt->SetEnabled(false);
		other->MakeFocus();
	}));
	Key("\n");
	EXPECT_EQ(TakeLog(), (Log{"other invoked ok", "prsd 0"}));
}

TEST_F(ButtonTest, TheDefaultButtonDrawsAHeavierFrame)
{
	LoggingButton* first = AddButton(BRect(10, 10, 89, 33), "first");
	AddButton(BRect(100, 10, 179, 33), "second");
	Start();
	ASSERT_TRUE(fProbe->Run([&] { first->MakeDefault(true); }));
	Settle();
	// The default's ring takes the outermost column, 10, and pushes the border in to 11. A plain
	// button has its border on the outermost column, 100, and its bevel at 101, so the role
	// changes the drawing and not the frame.
	EXPECT_EQ(Hex(Pixel(10, 20)), Hex(kDefaultRing));
	EXPECT_EQ(Hex(Pixel(11, 20)), Hex(kButtonBorder));
	EXPECT_EQ(Hex(Pixel(100, 20)), Hex(kButtonBorder));
	EXPECT_EQ(Hex(Pixel(101, 20)), Hex(kWhite)) << "a plain button's light bevel";

	// Only the second button is told. The first must lose its ring through the window's change of
	// default, so both need a redraw.
	ASSERT_TRUE(fProbe->Run(
	    [&] { static_cast<BButton*>(fWindow->FindView("second"))->MakeDefault(true); }));
	Settle();
	EXPECT_EQ(Hex(Pixel(10, 20)), Hex(kButtonBorder)) << "the old default is redrawn plain";
	EXPECT_EQ(Hex(Pixel(100, 20)), Hex(kDefaultRing));
}

TEST_F(ButtonTest, ALabelOnALightFaceThatDarkensWhilePressed)
{
	AddButton(BRect(10, 10, 89, 33), "Connect");
	Start();
	// A point four pixels in from the corner is clear of the frame, and also of the columns from
	// 20 on where the label is looked for.
	uint32 face = Pixel(14, 14);
	EXPECT_GT(face & 0xff, kPanel & 0xff) << "the face is lighter than the panel";
	EXPECT_EQ(Hex(Pixel(5, 5)), Hex(kPanel)) << "the panel around it";
	int ink = 0;
	for (int32 x = 20; x < 80; x++) {
		for (int32 y = 14; y < 30; y++)
			ink += (Pixel(x, y) & 0xff) < 0x60;
	}
	// Ink means a low byte strictly under 0x60, so even the button's border, exactly 0x60, would
	// not count as text.
	EXPECT_GT(ink, 20) << "the label is drawn";

	Display().InjectMouseDown(fId, BPoint(40, 20), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	EXPECT_LT(Pixel(14, 14) & 0xff, face & 0xff) << "held down, the face darkens";
	Display().InjectMouseUp(fId, BPoint(40, 20));
	Settle();
	// The colour must come back exactly, not just lighter than when pressed.
	EXPECT_EQ(Hex(Pixel(14, 14)), Hex(face));
}
