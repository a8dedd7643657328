// Keyboard focus over the controls: the Tab order, focus following clicks,
// the focus mark and the focus-change test a control's Draw can make.

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <StringView.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Display;
using harness::Log;

namespace {

// Records, for each Draw, whether it had the focus and whether the focus
// had just changed.
class FocusDrawButton : public BButton
{
public:
	FocusDrawButton(BRect frame, const char* name, Log* log)
	    : BButton(frame, name, name, NULL), fLog(log)
	{
	}

	void Draw(BRect updateRect) override
	{
		// The state is read before BButton::Draw runs and logged as one entry per Draw: "focus" or
		// "plain", with " changing" added when IsFocusChanging() holds.
		fLog->push_back(std::string(IsFocus() ? "focus" : "plain") +
		                (IsFocusChanging() ? " changing" : ""));
		BButton::Draw(updateRect);
	}

private:
	// Borrowed from the caller; it must outlive the button, since each Draw appends to it.
	Log* fLog;
};

class ControlFocusTest : public harness::ControlWindowTest
{
protected:
	// A box holding two checkboxes, a string view and a button; a second
	// button after the box.
	void SetUp() override
	{
		// Has to come first: the controls below are added to the base's fWindow.
		ControlWindowTest::SetUp();
		fBox = new BBox(BRect(5, 5, 200, 150), "box");
		fFirst = new BCheckBox(BRect(10, 20, 100, 38), "first", "First", NULL);
		fSecond = new BCheckBox(BRect(10, 45, 100, 63), "second", "Second", NULL);
		fLabel = new BStringView(BRect(10, 70, 100, 88), "label", "Not navigable");
		fButton = new BButton(BRect(10, 100, 89, 123), "button", "Button", NULL);
		// The order of these calls is the Tab order the tests expect. The label sits between the
		// second checkbox and the button to show that Tab passes over it.
		fBox->AddChild(fFirst);
		fBox->AddChild(fSecond);
		fBox->AddChild(fLabel);
		fBox->AddChild(fButton);
		// The box starts at 5, 5, so its children lie 5 pixels further right and down in the
		// window than their own frames say: the button's 10, 100 becomes 15, 105.
		fWindow->AddChild(fBox);
		fLast = new BButton(BRect(220, 100, 299, 123), "last", "Last", NULL);
		fWindow->AddChild(fLast);
	}

	std::string Tab(uint32 modifiers = 0)
	{
		Key("\t", modifiers);
		return FocusName();
	}

	// Pixels of the focus colour inside a window rectangle.
	int FocusInk(BRect rect)
	{
		int count = 0;
		// Both ends are included because a BRect's right and bottom name its last pixels: the 80 x
		// 24 button gives 1920 pixels to look at.
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++)
				count += Pixel(x, y) == kFocusBlue;
		}
		return count;
	}

	BBox* fBox = NULL;
	BCheckBox* fFirst = NULL;
	BCheckBox* fSecond = NULL;
	BStringView* fLabel = NULL;
	BButton* fButton = NULL;
	BButton* fLast = NULL;
};

}  // namespace

TEST_F(ControlFocusTest, TabWalksTheNavigableEnabledControlsInTreeOrder)
{
	// Set directly, as the window is not running yet; after Start the tests change a control's
	// state through fProbe->Run.
	fSecond->SetEnabled(false);
	Start();
	EXPECT_EQ(Tab(), "first");
	EXPECT_EQ(Tab(), "button") << "skips the disabled box and the string view";
	EXPECT_EQ(Tab(), "last");
	EXPECT_EQ(Tab(), "first") << "wraps around";
	EXPECT_EQ(Tab(B_SHIFT_KEY), "last") << "Shift+Tab goes back";

	// The focus is on "last" here, so the next Tab has to wrap to "first" before another can reach
	// "second".
	ASSERT_TRUE(fProbe->Run([&] { fSecond->SetEnabled(true); }));
	EXPECT_EQ(Tab(), "first");
	EXPECT_EQ(Tab(), "second") << "enabled again, it is navigable again";
	// "second" holds the focus at this point. Disabling it leaves the window with no focus; it
	// does not pass to the next control.
	ASSERT_TRUE(fProbe->Run([&] { fSecond->SetEnabled(false); }));
	EXPECT_EQ(FocusName(), "none") << "a control that is disabled gives up the focus";
}

TEST_F(ControlFocusTest, AClickOnANavigableControlTakesTheFocus)
{
	fSecond->SetEnabled(false);
	Start();
	// Less the box's 5, 5 this is 45, 105, inside the button's frame. The clicks below translate
	// the same way: y 80 is 75 in the label, y 55 is 50 in the second checkbox and y 30 is 25 in
	// the first.
	Click(BPoint(50, 110));
	EXPECT_EQ(FocusName(), "button");
	Click(BPoint(50, 80));
	EXPECT_EQ(FocusName(), "button") << "the string view does not take it";
	Click(BPoint(50, 55));
	EXPECT_EQ(FocusName(), "button") << "nor does a disabled control";
	Click(BPoint(30, 30));
	EXPECT_EQ(FocusName(), "first");
}

TEST_F(ControlFocusTest, TheFocusedControlMarksItselfWhileTheWindowIsActive)
{
	Start();
	// Frame() is in the box's coordinates, while Pixel is asked in the window's, hence the shift
	// by the box's 5, 5.
	BRect button = fButton->Frame().OffsetByCopy(5, 5);
	BRect first = fFirst->Frame().OffsetByCopy(5, 5);
	// The focus is given before the window is activated, so that the two conditions for the mark
	// are tested apart.
	ASSERT_TRUE(fProbe->Run([&] { fButton->MakeFocus(); }));
	Settle();
	EXPECT_EQ(FocusInk(button), 0) << "no mark in an inactive window";

	Activate();
	Settle();
	EXPECT_GT(FocusInk(button), 10) << "the focused button is marked";
	EXPECT_EQ(FocusInk(first), 0);

	// Two Tabs are needed: "last" follows the button in tree order, and the next one wraps to
	// "first".
	EXPECT_EQ(Tab(), "last");
	EXPECT_EQ(Tab(), "first");
	Settle();
	EXPECT_EQ(FocusInk(button), 0) << "the old focus loses its mark";
	EXPECT_GT(FocusInk(first), 10) << "the checkbox's label is marked";

	Display().InjectActivated(fId, false);
	Settle();
	EXPECT_EQ(FocusInk(first), 0) << "the mark goes with the window's activation";
}

TEST_F(ControlFocusTest, IsFocusChangingHoldsOnlyForTheDrawAfterAChange)
{
	auto* watched = new FocusDrawButton(BRect(220, 20, 299, 43), "watched", &fLog);
	fWindow->AddChild(watched);
	Start();
	// Drops what the window's first drawing logged, so that the comparison below starts from the
	// focus change.
	TakeLog();
	ASSERT_TRUE(fProbe->Run([&] { watched->MakeFocus(); }));
	// Each step is settled before the next one. Without that, several invalidations could end in a
	// single Draw and the log would hold fewer entries than steps.
	Settle();
	ASSERT_TRUE(fProbe->Run([&] { watched->Invalidate(); }));
	Settle();
	ASSERT_TRUE(fProbe->Run([&] { fLast->MakeFocus(); }));
	Settle();
	// One entry for each step: gaining the focus, a plain Invalidate while holding it, and losing
	// it to fLast.
	EXPECT_EQ(TakeLog(), (Log{"focus changing", "focus", "plain changing"}));
	// The focus went to fLast above, so there is nothing to give up here and no Draw may follow.
	ASSERT_TRUE(fProbe->Run([&] { watched->MakeFocus(false); }));
	Settle();
	EXPECT_EQ(TakeLog(), Log{}) << "a view that is not the focus does not change";
}
