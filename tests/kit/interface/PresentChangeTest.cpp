// Drawing while a handler runs: the setters a long handler reports its
// progress through (a text view's text, a status bar's texts and values, a
// box's label) put the new state on the screen before they return when
// they are called in the window's thread, and only there.

#include <Box.h>
#include <StatusBar.h>
#include <TextView.h>
#include <Window.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "support/ControlHarness.h"

using harness::Display;

namespace {

// The three views lie one below another without touching, so a change of pixels in one view's
// frame can't come from its neighbours.
class PresentChangeTest : public harness::ControlWindowTest
{
protected:
	void SetUp() override
	{
		ControlWindowTest::SetUp();
		fStatus = new BTextView(BRect(10, 10, 300, 31), "status", BRect(4, 4, 286, 17),
		                        B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		fStatus->SetViewColor(216, 216, 216);
		fBar = new BStatusBar(BRect(10, 40, 300, 80), "bar");
		fBox = new BBox(BRect(10, 90, 300, 180), "box");
		fWindow->AddChild(fStatus);
		fWindow->AddChild(fBar);
		fWindow->AddChild(fBox);
	}

	// The pixels the display shows in a window rectangle.
	std::vector<uint32> Shown(BRect rect)
	{
		// LastFrame gives no picture when there is none to give; the outer loop then never starts
		// and the result is empty. The right and bottom edges count: the status line's frame, 10
		// to 300 by 10 to 31, gives 291 x 22 = 6402 pixels.
		std::optional<display::Picture> picture = Display().LastFrame(fId);
		std::vector<uint32> pixels;
		for (int32 y = (int32)rect.top; picture && y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++)
				pixels.push_back(picture->At(x, y));
		}
		return pixels;
	}

	// Counts the dark pixels in the status line by the lowest colour byte: the background's 216 is
	// not below 0x80, black text is.
	int StatusInk()
	{
		int ink = 0;
		for (uint32 pixel : Shown(fStatus->Frame()))
			ink += (pixel & 0xff) < 0x80;
		return ink;
	}

	BTextView* fStatus = NULL;
	BStatusBar* fBar = NULL;
	BBox* fBox = NULL;
};

}  // namespace

TEST_F(PresentChangeTest, EachSetterPresentsItsChangeBeforeItReturns)
{
	Start();
	// Read once before the table is built, since each row keeps its own copy of the rectangle.
	BRect status = fStatus->Frame(), bar = fBar->Frame(), box = fBox->Frame();
	// The rows run in order on the same three views, so each must change what the one before left
	// on the screen. Insert makes "Now Compiling SQL for Top Dates", and Delete(0, 12) then cuts
	// "Now Compilin", leaving "g SQL for Top Dates". A new or moved row must still make a visible
	// difference.
	const struct
	{
		const char* name;
		BRect area;
		std::function<void()> change;
	} kSetters[] = {
	    {"BTextView::SetText", status, [&] { fStatus->SetText("Compiling SQL for Top Dates"); }},
	    {"BTextView::Insert", status, [&] { fStatus->Insert(0, "Now ", 4); }},
	    {"BTextView::Delete", status, [&] { fStatus->Delete(0, 12); }},
	    {"BStatusBar::SetText", bar, [&] { fBar->SetText("2 PM"); }},
	    {"BStatusBar::SetTrailingText", bar, [&] { fBar->SetTrailingText("41"); }},
	    {"BStatusBar::Update", bar, [&] { fBar->Update(30, "3 PM"); }},
	    {"BStatusBar::SetTo", bar, [&] { fBar->SetTo(80); }},
	    {"BStatusBar::SetMaxValue", bar, [&] { fBar->SetMaxValue(400); }},
	    {"BStatusBar::SetBarColor", bar,
	     [&] {
		     fBar->SetTo(90);
		     fBar->SetBarColor({119, 150, 255, 0});
	     }},
	    {"BStatusBar::Reset", bar, [&] { fBar->Reset("label"); }},
	    {"BBox::SetLabel", box, [&] { fBox->SetLabel("Alerts (Last 5 hours)"); }},
	};
	// All rows run inside one function in the window's thread. The thread can't get to its
	// ordinary drawing between a setter and the checks after it, so a new frame can only come from
	// the setter itself.
	ASSERT_TRUE(fProbe->Run([&] {
		for (const auto& setter : kSetters) {
			SCOPED_TRACE(setter.name);
			int32 frames = Display().FrameCount(fId);
			std::vector<uint32> before = Shown(setter.area);
			setter.change();
			EXPECT_GT(Display().FrameCount(fId), frames) << "presented within the call";
			EXPECT_NE(Shown(setter.area), before) << "showing the change";
		}
	}));
}

TEST_F(PresentChangeTest, AHandlerHoldingTheThreadShowsItsStatusMeanwhile)
{
	Start();
	// Without dark pixels at the start, those counted later belong to the handler's text.
	ASSERT_EQ(StatusInk(), 0);
	std::promise<void> statusSet;
	std::atomic<bool> handlerDone(false);
	// Run waits for its function, so it gets a thread of its own and this one stays free to look
	// at the screen. The future of std::async waits in its destructor, and it is declared after
	// statusSet and handlerDone, so both outlive the handler even when an ASSERT leaves early.
	auto handler = std::async(std::launch::async, [&] {
		return fProbe->Run([&] {
			fStatus->SetText("Compiling SQL for Top Sources");
			// Signalled only once SetText has returned, the moment by which the text must be
			// visible.
			statusSet.set_value();
			// Half a second, in microseconds, in which the checks below must read the screen.
			snooze(500 * 1000);
			handlerDone = true;
		});
	});
	ASSERT_EQ(statusSet.get_future().wait_for(std::chrono::microseconds(kThreadDeadline)),
	          std::future_status::ready);
	EXPECT_GT(StatusInk(), 40) << "the new text is on the screen";
	// Checked after the pixels: if the handler isn't done now, it wasn't done when they were read
	// either.
	EXPECT_FALSE(handlerDone) << "while the handler still holds the window";
	EXPECT_TRUE(handler.get());
}

TEST_F(PresentChangeTest, AnotherThreadHoldingTheLockLeavesTheDrawingToTheWindow)
{
	Start();
	int32 frames = Display().FrameCount(fId);
	// While this thread holds the lock the window can't draw, so a frame counted before Unlock
	// would have been drawn here.
	ASSERT_TRUE(fWindow->Lock());
	fStatus->SetText("Ready.");
	fBar->SetText("set from outside");
	EXPECT_EQ(Display().FrameCount(fId), frames) << "nothing drawn on this thread";
	fWindow->Unlock();
	Settle();
	EXPECT_GT(StatusInk(), 10) << "the window draws it soon after";
}

namespace {

// Sets the status line from inside its Draw, once.
class SettingView : public BView
{
public:
	SettingView(BRect frame, BTextView* status)
	    : BView(frame, "setting", B_FOLLOW_NONE, B_WILL_DRAW), fStatus(status)
	{
	}

	void Draw(BRect) override
	{
		// The draws that come with showing the window pass through here unarmed and change
		// nothing.
		if (!fArmed)
			return;
		// Cleared before SetText, so later draws leave the measured count alone.
		fArmed = false;
		int32 frames = Display().FrameCount(fId);
		fStatus->SetText("set while drawing");
		fFramesDuring = Display().FrameCount(fId) - frames;
	}

	display::WindowId fId = 0;
	bool fArmed = false;
	// Stays -1 if the armed Draw never ran, which fails the test's comparison with 0.
	int32 fFramesDuring = -1;

private:
	BTextView* fStatus;
};

}  // namespace

TEST_F(PresentChangeTest, ASetterCalledWhileDrawingWaitsForTheNextFrame)
{
	auto* view = new SettingView(BRect(10, 185, 50, 195), fStatus);
	fWindow->AddChild(view);
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		view->fId = fId;
		view->fArmed = true;
		// Invalidate only asks for a Draw, which comes after this function returns; the result is
		// therefore read in a second Run.
		view->Invalidate();
	}));
	Settle();
	ASSERT_TRUE(
	    fProbe->Run([&] { EXPECT_EQ(view->fFramesDuring, 0) << "no frame inside a frame"; }));
	EXPECT_GT(StatusInk(), 10) << "the next one shows it";
}
