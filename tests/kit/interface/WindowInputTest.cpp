// Input routing: mouse to the deepest view under the pointer (or the view
// holding the mouse), transit codes, keys to the focus view and Tab
// navigation across B_NAVIGABLE views.

#include <AppDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/WindowHarness.h"

using harness::Display;

namespace {

// Logs its input hooks by name, with the point in its own coordinates.
class InputView : public BView
{
public:
	InputView(BRect frame, const char* name, std::vector<std::string>* log,
	          uint32 flags = B_WILL_DRAW)
	    : BView(frame, name, B_FOLLOW_NONE, flags), fLog(log)
	{
	}

	// The request for the mouse is made here because SetMouseEventMask is refused outside a press.
	// Its result is stored for the test to check afterwards.
	void MouseDown(BPoint where) override
	{
		_Log("down", where);
		if (capture)
			captureStatus = SetMouseEventMask(B_POINTER_EVENTS);
	}
	void MouseUp(BPoint where) override { _Log("up", where); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		// Indexed directly by the transit code, so the order must match the platform's values:
		// B_ENTERED_VIEW 0, B_INSIDE_VIEW 1, B_EXITED_VIEW 2, B_OUTSIDE_VIEW 3.
		static const char* const kNames[] = {"entered", "inside", "exited", "outside"};
		_Log(kNames[transit], where);
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		// Built from the byte count, since one key may deliver several bytes, such as a two-byte
		// UTF-8 character.
		fLog->push_back(std::string(Name()) + " key " + std::string(bytes, numBytes));
		BView::KeyDown(bytes, numBytes);
	}
	void KeyUp(const char* bytes, int32 numBytes) override
	{
		fLog->push_back(std::string(Name()) + " key up " + std::string(bytes, numBytes));
	}
	void MessageReceived(BMessage* message) override
	{
		float dy = 0;
		// Messages other than a wheel turn with a vertical delta go on to BView, which still has
		// to handle them.
		if (message->what == B_MOUSE_WHEEL_CHANGED &&
		    message->FindFloat("be:wheel_delta_y", &dy) == B_OK)
			fLog->push_back(std::string(Name()) + " wheel " + std::to_string((int)dy));
		else
			BView::MessageReceived(message);
	}
	void MakeFocus(bool focus = true) override
	{
		// Logged before the base call, because that call tells the old focus view to let go. This
		// is why the new view's entry comes first in the log.
		fLog->push_back(std::string(Name()) + (focus ? " focus" : " unfocus"));
		BView::MakeFocus(focus);
	}

	bool capture = false;
	// Starts as an error, so that a press which never reached the request cannot pass for a
	// success.
	status_t captureStatus = B_ERROR;

private:
	void _Log(const char* what, BPoint where)
	{
		// Coordinates are cut to whole numbers, and go negative when the pointer is left of or
		// above the view.
		fLog->push_back(std::string(Name()) + " " + what + " " + std::to_string((int)where.x) +
		                "," + std::to_string((int)where.y));
	}

	std::vector<std::string>* fLog;
};

// Nests inner in outer in back. In window pixels outer starts at 20,20 and inner at 20 + 10 =
// 30,30, ending at 49,49; subtracting these origins gives the points expected in the logs.
class WindowInputTest : public harness::ShownWindowTest
{
protected:
	void SetUp() override
	{
		ShownWindowTest::SetUp();
		fBack = new InputView(fWindow->Bounds(), "back", &fLog);
		fOuter = new InputView(BRect(20, 20, 99, 99), "outer", &fLog);
		fInner = new InputView(BRect(10, 10, 29, 29), "inner", &fLog);
		fOuter->AddChild(fInner);
		fBack->AddChild(fOuter);
		fWindow->AddChild(fBack);
	}

	// Swapping empties fLog, so each call returns what was logged since the one before. It uses
	// EXPECT because ASSERT cannot be used in a function that returns a value.
	std::vector<std::string> TakeLog()
	{
		std::vector<std::string> copy;
		EXPECT_TRUE(fProbe->Run([&] { copy.swap(fLog); }));
		return copy;
	}

	std::vector<std::string> fLog;
	InputView* fBack = NULL;
	InputView* fOuter = NULL;
	InputView* fInner = NULL;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(WindowInputTest, AClickGoesToTheDeepestVisibleViewInItsCoordinates)
{
	Start();
	// Window 35,36 is 5,6 in inner, whose origin is 30,30. Once inner is hidden, the same click
	// lands in outer as 15,16.
	Display().InjectMouseDown(fId, BPoint(35, 36), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(fId, BPoint(35, 36));
	EXPECT_EQ(TakeLog(), (Log{"inner down 5,6", "inner up 5,6"}));

	ASSERT_TRUE(fProbe->Run([&] { fInner->Hide(); }));
	Display().InjectMouseDown(fId, BPoint(35, 36), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(fId, BPoint(35, 36));
	EXPECT_EQ(TakeLog(), (Log{"outer down 15,16", "outer up 15,16"}))
	    << "a hidden view gets no clicks";

	Display().InjectMouseDown(fId, BPoint(150, 120), B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(TakeLog(), (Log{"back down 150,120"}));
}

TEST_F(WindowInputTest, MovesReportEnteringStayingAndLeaving)
{
	Start();
	Display().InjectMouseMoved(fId, BPoint(5, 5));
	// Crossing a border logs the view being left first and the one entered second, each in its own
	// coordinates: 25,25 for back, 5,5 for outer. Outer is later left at 5 - 20 = -15.
	Display().InjectMouseMoved(fId, BPoint(25, 25));
	Display().InjectMouseMoved(fId, BPoint(26, 25));
	Display().InjectMouseMoved(fId, BPoint(5, 25));
	EXPECT_EQ(TakeLog(), (Log{"back entered 5,5", "back exited 25,25", "outer entered 5,5",
	                          "outer inside 6,5", "outer exited -15,5", "back entered 5,25"}));
}

TEST_F(WindowInputTest, AViewHoldingTheMouseGetsEveryEventUntilRelease)
{
	fInner->capture = true;
	Start();
	Display().InjectMouseMoved(fId, BPoint(35, 35));
	Display().InjectMouseDown(fId, BPoint(35, 35), B_PRIMARY_MOUSE_BUTTON);
	// Both moves are over back, but inner holds the mouse: it hears an exit at 150 - 30 = 120 and
	// then an outside move, while back hears nothing. Back is entered with the first move after
	// the release.
	Display().InjectMouseMoved(fId, BPoint(150, 130), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseMoved(fId, BPoint(160, 130), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(fId, BPoint(160, 130));
	Display().InjectMouseMoved(fId, BPoint(161, 130));
	EXPECT_EQ(TakeLog(),
	          (Log{"inner entered 5,5", "inner down 5,5", "inner exited 120,100",
	               "inner outside 130,100", "inner up 130,100", "back entered 161,130"}));
	ASSERT_TRUE(fProbe->Run([&] {
		// Read through the probe after the whole sequence. With the button up again, a new request
		// must fail.
		EXPECT_EQ(fInner->captureStatus, B_OK);
		EXPECT_EQ(fInner->SetMouseEventMask(B_POINTER_EVENTS), B_ERROR)
		    << "only during a mouse press";
	}));
}

TEST_F(WindowInputTest, WithoutHoldingTheMouseTheReleaseGoesWhereThePointerIs)
{
	Start();
	Display().InjectMouseDown(fId, BPoint(35, 35), B_PRIMARY_MOUSE_BUTTON);
	// The counterpart of the capture test: inner saw the press but does not learn of the release,
	// which back receives at its own 150,130.
	Display().InjectMouseUp(fId, BPoint(150, 130));
	EXPECT_EQ(TakeLog(), (Log{"inner down 5,5", "back up 150,130"}));
}

TEST_F(WindowInputTest, KeysGoToTheFocusViewOnly)
{
	Start();
	Display().InjectKey(fId, "a");
	EXPECT_EQ(TakeLog(), Log{}) << "no focus, no key";

	ASSERT_TRUE(fProbe->Run([&] { fOuter->MakeFocus(); }));
	// One character of two UTF-8 bytes, which must arrive in a single KeyDown and a single KeyUp.
	Display().InjectKey(fId, "\xc3\xa9");
	EXPECT_EQ(TakeLog(), (Log{"outer focus", "outer key \xc3\xa9", "outer key up \xc3\xa9"}));
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_TRUE(fOuter->IsFocus());
		EXPECT_EQ(fWindow->CurrentFocus(), fOuter);
	}));

	ASSERT_TRUE(fProbe->Run([&] { fInner->MakeFocus(); }));
	EXPECT_EQ(TakeLog(), (Log{"inner focus", "outer unfocus"}))
	    << "the old focus hears of it through MakeFocus(false)";
	// Removing the focused view must clear the window's focus, or the window would keep a pointer
	// to a view the test deletes below.
	ASSERT_TRUE(fProbe->Run([&] { fInner->RemoveSelf(); }));
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_EQ(fWindow->CurrentFocus(), nullptr); }));
	delete fInner;
}

TEST_F(WindowInputTest, TabMovesTheFocusAcrossNavigableViewsInTreeOrder)
{
	auto* first = new InputView(BRect(110, 10, 119, 19), "first", &fLog, B_NAVIGABLE);
	auto* skipped = new InputView(BRect(120, 10, 129, 19), "plain", &fLog, B_WILL_DRAW);
	auto* hidden = new InputView(BRect(130, 10, 139, 19), "hidden", &fLog, B_NAVIGABLE);
	// The four views join back after outer, so the tree order of those that can take the focus is
	// inner, first, last, with plain and hidden passed over.
	auto* last = new InputView(BRect(140, 10, 149, 19), "last", &fLog, B_NAVIGABLE);
	fBack->AddChild(first);
	fBack->AddChild(skipped);
	fBack->AddChild(hidden);
	fBack->AddChild(last);
	fInner->SetFlags(B_WILL_DRAW | B_NAVIGABLE);
	hidden->Hide();
	Start();

	// inner (inside outer) comes first in tree order.
	auto focusAfterTab = [&](uint32 modifiers) {
		// Sends the key, then reads the focus through the probe. "none" stands for no focus, so a
		// failed step shows up as a readable mismatch.
		Display().InjectKey(fId, "\t", modifiers);
		BView* focus = NULL;
		EXPECT_TRUE(fProbe->Run([&] { focus = fWindow->CurrentFocus(); }));
		return focus != NULL ? std::string(focus->Name()) : std::string("none");
	};
	EXPECT_EQ(focusAfterTab(0), "inner") << "with no focus, Tab picks the first";
	EXPECT_EQ(focusAfterTab(0), "first");
	EXPECT_EQ(focusAfterTab(0), "last") << "skips views that are not navigable or hidden";
	EXPECT_EQ(focusAfterTab(0), "inner") << "and wraps around";
	// Inner is the first in the order, so going backwards from it wraps to the end.
	EXPECT_EQ(focusAfterTab(B_SHIFT_KEY), "last") << "Shift+Tab goes backwards";
	EXPECT_EQ(focusAfterTab(B_SHIFT_KEY), "first");
}

TEST_F(WindowInputTest, GetMouseGivesTheLatestPointerInTheViewsCoordinates)
{
	Start();
	Display().InjectMouseMoved(fId, BPoint(35, 36), B_PRIMARY_MOUSE_BUTTON);
	ASSERT_TRUE(fProbe->Run([&] {
		BPoint where;
		uint32 buttons = 0;
		// Both calls concern the same pointer position: 35,36 in the window is 5,6 for inner and
		// stays 35,36 for back. Passing false as the last argument must not change the result.
		fInner->GetMouse(&where, &buttons);
		EXPECT_EQ(where, BPoint(5, 6));
		EXPECT_EQ(buttons, (uint32)B_PRIMARY_MOUSE_BUTTON);
		fBack->GetMouse(&where, &buttons, false);
		EXPECT_EQ(where, BPoint(35, 36));
	}));
}

TEST_F(WindowInputTest, AViewWithALastingPointerMaskHearsEveryMouseEvent)
{
	auto* listener = new InputView(BRect(150, 100, 159, 109), "listener", &fLog);
	fBack->AddChild(listener);
	// Unlike SetMouseEventMask, this is accepted with no button pressed, here even before Start.
	ASSERT_EQ(listener->SetEventMask(B_POINTER_EVENTS), B_OK);
	Start();
	Display().InjectMouseMoved(fId, BPoint(35, 35));
	Display().InjectMouseDown(fId, BPoint(35, 35), B_PRIMARY_MOUSE_BUTTON);
	Display().InjectMouseUp(fId, BPoint(35, 35));
	Display().InjectMouseMoved(fId, BPoint(152, 103));
	// The view under the pointer is told first and the listener second, at 35 - 150 = -115 and 35
	// - 100 = -65. When the pointer finally moves onto the listener, it gets one entered event and
	// no additional copy for its mask.
	EXPECT_EQ(TakeLog(), (Log{"inner entered 5,5", "listener outside -115,-65", "inner down 5,5",
	                          "listener down -115,-65", "inner up 5,5", "listener up -115,-65",
	                          "inner exited 122,73", "listener entered 2,3"}));
}

TEST_F(WindowInputTest, TheWheelTurnsTheViewUnderThePointer)
{
	Start();
	Display().InjectMouseMoved(fId, BPoint(35, 35));
	// A wheel event carries no position, so the move before it decides which view is meant. No
	// view has the focus here, which shows that the wheel does not depend on it.
	Display().InjectWheel(fId, 0, 3);
	Display().InjectMouseMoved(fId, BPoint(150, 130));
	Display().InjectWheel(fId, 0, -1);
	EXPECT_EQ(TakeLog(), (Log{"inner entered 5,5", "inner wheel 3", "inner exited 120,100",
	                          "back entered 150,130", "back wheel -1"}));
}
