// The About window on the headless display: the window and its three
// controls as built, the lines as drawn, a click on either line launching
// the web page through a stand-in opener, and OK and the close box closing
// only this window.

#include <Button.h>
#include <Font.h>
#include <Roster.h>
#include <StringView.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "About.h"
#include "AboutView.h"
#include "BuildSettings.h"
#include "HomePage.h"
#include "ShownForm.h"
#include "support/CapturedStderr.h"
#include "support/StandInOpener.h"

using dialogs::Display;
using dialogs::ShownForm;
using dialogs::StandInOpener;

namespace {

const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kPink = {216, 128, 128, 0};
// kPink in the 0xRRGGBB form that ShownForm::Pixel returns: 216 is 0xd8 and 128 is 0x80.
const uint32 kPinkRgb = 0xd88080;

// Points of the window: on each line (its middle and a blank end of it),
// on the OK button, and on the background between them.
const BPoint kCreditMiddle(196, 27);
// Two pixels inside the top left corner of the credit line's frame (10, 8, 382, 47), where a click
// must count as much as one on the letters.
const BPoint kCreditEnd(12, 10);
const BPoint kAddressMiddle(198, 62);
const BPoint kAddressEnd(383, 56);
const BPoint kOK(338, 205);
// Row 140 is below the address line, which ends at 71, and above the button, which starts at 193.
const BPoint kBackground(150, 140);

class AboutTest : public ::testing::Test
{
protected:
	// A main window for the About windows to float above, and the opener
	// their clicks launch.
	void SetUp() override
	{
		fMain = std::make_unique<ShownForm>(new BWindow(BRect(13, 40, 741, 646), "Vantarel 0.06",
		                                                B_DOCUMENT_WINDOW_LOOK,
		                                                B_NORMAL_WINDOW_FEEL, 0));
	}

	std::unique_ptr<ShownForm> OpenAbout()
	{
		// A second call moves fAbout to the newer form; the older one can then be reached only
		// through its own ShownForm.
		fAbout = new TwAbout;
		return std::make_unique<ShownForm>(fAbout);
	}

	// The window's own pixels, as presented.
	static std::vector<uint32> Picture(const ShownForm& form)
	{
		// Copies the pixels, so a picture taken earlier stays as it was when the window draws
		// again.
		auto frame = Display().LastFrame(form.Id());
		return frame.has_value() ? frame->pixels : std::vector<uint32>();
	}

	// Declared before fMain and so destroyed after it: the opener outlasts the windows whose
	// clicks may launch it. A test's own About windows are locals and go before both.
	StandInOpener fOpener;
	std::unique_ptr<ShownForm> fMain;
	TwAbout* fAbout = nullptr;  // the last one opened; follow only while it is locked
};

}  // namespace

TEST_F(AboutTest, TheWindowFloatsAboveTheMainWindowAtItsFixedSize)
{
	auto about = OpenAbout();
	ASSERT_TRUE(about->Locked([&] {
		EXPECT_EQ(fAbout->Frame(), BRect(296, 473, 685, 695));
		EXPECT_STREQ(fAbout->Title(), "About Vantarel");
		EXPECT_EQ(fAbout->Look(), B_TITLED_WINDOW_LOOK);
		EXPECT_EQ(fAbout->Feel(), B_FLOATING_APP_WINDOW_FEEL);
		EXPECT_EQ(fAbout->Flags(), (uint32)(B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK));
		EXPECT_EQ(fAbout->Workspaces(), (uint32)B_CURRENT_WORKSPACE);
		EXPECT_FALSE(fAbout->IsMainForm);

		TFormView* view = fAbout->FormView;
		// A failed ASSERT here leaves the lambda, not the test; Locked still unlocks the window
		// and the display checks below still run.
		ASSERT_NE(dynamic_cast<TwAboutView*>(view), nullptr);
		EXPECT_STREQ(view->Name(), "wAboutView");
		EXPECT_EQ(view->Frame(), fAbout->Bounds());
		EXPECT_EQ(view->ViewColor(), kPink);
		EXPECT_EQ(view->HighColor(), kBlack);
		BFont font;
		view->GetFont(&font);
		EXPECT_EQ(font.Size(), 10.0f);
		EXPECT_EQ(view->CountChildren(), 3);
	}));

	auto info = Display().Window(about->Id());
	ASSERT_TRUE(info.has_value());
	// BRect edges are inclusive, so the display's size is one more than the difference: 685 - 296
	// + 1 = 390 and 695 - 473 + 1 = 223.
	dialogs::ExpectFixedFrame(*info, 296, 473, 390, 223);
	EXPECT_EQ(info->kind, display::WindowKind::kUtility);
	EXPECT_EQ(info->transientFor, fMain->Id());
	EXPECT_TRUE(info->bordered);
	EXPECT_TRUE(info->acceptsFirstClick);
	EXPECT_EQ(about->Pixel(kBackground.x, kBackground.y), kPinkRgb);
}

TEST_F(AboutTest, TheControlsAreBuiltAsDesigned)
{
	auto about = OpenAbout();
	struct Case
	{
		const char* name;
		// A function and not a pointer, because the table is filled before the window is locked
		// and fAbout may be followed only under the lock.
		std::function<BView*()> member;
		BRect frame;
		std::string text;
		rgb_color viewColor;
		rgb_color highColor;
		float fontSize;
	};
	// The order matters: the index of a case is also the index of the child view it must match.
	const std::vector<Case> cases = {
	    {"cbOK", [&] { return fAbout->cbOK; }, BRect(296, 193, 381, 217), "OK",
	     rgb_color{216, 216, 216, 255}, kBlack, be_plain_font->Size()},
	    {"StringView1", [&] { return fAbout->StringView1; }, BRect(10, 8, 382, 47), CREDIT_LINE,
	     kPink, kBlack, 21},
	    {"StringView2", [&] { return fAbout->StringView2; }, BRect(11, 54, 385, 71), HOME_PAGE,
	     kPink, rgb_color{0, 0, 255, 0}, be_plain_font->Size()},
	};
	ASSERT_TRUE(about->Locked([&] {
		for (size_t i = 0; i < cases.size(); i++) {
			const Case& test = cases[i];
			SCOPED_TRACE(test.name);
			BView* view = test.member();
			ASSERT_NE(view, nullptr);
			EXPECT_EQ(fAbout->FormView->ChildAt((int32)i), view) << "made in this order";
			EXPECT_EQ(fAbout->FindView(test.name), view);
			EXPECT_EQ(view->Frame(), test.frame);
			EXPECT_FALSE(view->IsHidden());
			EXPECT_EQ(view->Flags(), (uint32)(B_WILL_DRAW | B_NAVIGABLE));
			EXPECT_EQ(view->ResizingMode(), (uint32)B_FOLLOW_NONE);
			EXPECT_EQ(view->ViewColor(), test.viewColor);
			EXPECT_EQ(view->HighColor(), test.highColor);
			BFont font;
			view->GetFont(&font);
			EXPECT_EQ(font.Size(), test.fontSize);
			EXPECT_EQ(dialogs::FaceOf(font), dialogs::FaceOf(*be_plain_font));
			// Null for the button, whose label is checked after the loop instead.
			if (auto* line = dynamic_cast<BStringView*>(view)) {
				EXPECT_EQ(line->Text(), test.text);
				EXPECT_EQ(line->Alignment(), B_ALIGN_CENTER);
			}
		}
		EXPECT_EQ(fAbout->cbOK->Label(), std::string("OK"));
		EXPECT_TRUE(fAbout->cbOK->IsEnabled());
		EXPECT_FALSE(fAbout->cbOK->IsDefault());
		EXPECT_EQ(fAbout->cbOK->Message(), nullptr);
		EXPECT_EQ(fAbout->cbOK->OnInvoked, &TwAbout::cbOKInvoked);
		EXPECT_EQ(fAbout->StringView1->OnMouseDown, &TwAbout::StringView1MouseDown);
		EXPECT_EQ(fAbout->StringView1->OnMouseMoved, nullptr);
		EXPECT_EQ(fAbout->StringView2->OnMouseDown, &TwAbout::StringView2MouseDown);
		// The address has a handler for mouse moves, unlike the credit line;
		// MovingTheMouseOverTheAddressChangesNothing checks that it shows no effect.
		EXPECT_EQ(fAbout->StringView2->OnMouseMoved, &TwAbout::StringView2MouseMoved);
		// The casts give the braced list one element type, which the loop needs to deduce it.
		for (BView* view : {(BView*)fAbout->StringView1, (BView*)fAbout->StringView2})
			EXPECT_EQ(static_cast<TStringView<TwAbout>*>(view)->Owner, fAbout);
	}));
}

// The credit line in black at 21 points, the address in blue at the plain
// size, each centred in its frame.
TEST_F(AboutTest, TheLinesAreDrawnCentredInTheirColours)
{
	auto about = OpenAbout();
	const BRect credit(10, 8, 382, 47);
	const BRect address(11, 54, 385, 71);
	// The pink background has red 216 and blue 128, so it fails both limits and only dark text
	// counts as ink.
	BRect black = dialogs::InkBounds(*about, credit, [](uint32 rgb) {
		return dialogs::Red(rgb) < 100 && dialogs::Blue(rgb) < 100;
	});
	// Blue must lead red by more than 60: the text colour gives 255 against 0, while the
	// background's 128 against 216 is refused.
	BRect blue = dialogs::InkBounds(
	    *about, address, [](uint32 rgb) { return dialogs::Blue(rgb) > dialogs::Red(rgb) + 60; });
	ASSERT_TRUE(black.IsValid()) << "no black text on the credit line";
	ASSERT_TRUE(blue.IsValid()) << "no blue text on the address line";
	// Compares the blank margin left of the ink with the one right of it; 2 pixels of slack allow
	// for rounding and for the space around the outer letters.
	EXPECT_NEAR(black.left - credit.left, credit.right - black.right, 2) << "centred";
	EXPECT_NEAR(blue.left - address.left, address.right - blue.right, 2) << "centred";
	// The sizes alone would give about 2.1; the lower factor leaves room because the height of the
	// ink depends on which letters each line has.
	EXPECT_GT(black.Height(), 1.6f * blue.Height()) << "21 points against 10";
	EXPECT_FALSE(dialogs::InkBounds(
	                 *about, address,
	                 [](uint32 rgb) { return dialogs::Red(rgb) < 100 && dialogs::Blue(rgb) < 100; })
	                 .IsValid())
	    << "the address has no black in it";
}

// Anywhere on either line, with the window active or not: each click
// launches the opener once, with the address as its only argument, and the
// window stays.
TEST_F(AboutTest, EachClickOnEitherLineOpensTheWebPageOnce)
{
	auto about = OpenAbout();
	size_t windows = Display().Windows().size();
	// The first click thus lands while the main window is the active one; the About window is
	// activated after it, for the other four.
	about->Activate(false);
	fMain->Activate(true);
	// The address middle comes first and last, so a second click on the same spot must launch
	// again.
	const BPoint clicks[] = {kAddressMiddle, kCreditMiddle, kCreditEnd, kAddressEnd,
	                         kAddressMiddle};
	for (size_t i = 0; i < std::size(clicks); i++) {
		SCOPED_TRACE(i);
		about->Click(clicks[i]);
		// Waiting for launch i + 1 before the next click keeps a missing launch tied to the click
		// that failed to cause it.
		EXPECT_EQ(fOpener.WaitForCalls(i + 1).size(), i + 1);
		if (i == 0)
			about->Activate(true);
	}
	std::vector<StandInOpener::Arguments> calls = fOpener.CallsOnceNoneRuns();
	EXPECT_EQ(calls.size(), std::size(clicks)) << "one launch for each click";
	for (const StandInOpener::Arguments& arguments : calls)
		EXPECT_EQ(arguments, StandInOpener::Arguments{HOME_PAGE});
	EXPECT_TRUE(about->IsOpen());
	EXPECT_EQ(Display().Windows().size(), windows) << "no window of any kind";
}

// Without any program to open the page the roster writes one line on
// standard error; the window shows nothing of it.
TEST_F(AboutTest, WithNoWebBrowserAClickStaysSilentOnTheScreen)
{
	fOpener.Uninstall();
	auto about = OpenAbout();
	about->Activate();
	const char* argv[] = {HOME_PAGE};
	CaptureStderr();
	// Launches directly first, to show that the roster itself reports the failure before the
	// window's clicks are judged by it.
	EXPECT_EQ(be_roster->Launch("text/html", 1, argv), B_LAUNCH_FAILED_NO_PREFERRED_APP);
	std::string errors = GetCapturedStderr();
	EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;

	// Lets the redraws from the activation reach the display, or they could be taken for a change
	// made by the clicks.
	ASSERT_TRUE(about->Settle());
	std::vector<uint32> before = Picture(*about);
	size_t windows = Display().Windows().size();
	// A fresh capture, so the line from the direct launch is not counted with the two from the
	// clicks.
	CaptureStderr();
	about->Click(kAddressMiddle);
	about->Click(kCreditMiddle);
	ASSERT_TRUE(about->Settle());
	errors = GetCapturedStderr();
	EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << "a line a click: " << errors;
	EXPECT_TRUE(about->IsOpen());
	EXPECT_EQ(Display().Windows().size(), windows);
	EXPECT_EQ(Picture(*about), before) << "nothing changed on the screen";
}

TEST_F(AboutTest, MovingTheMouseOverTheAddressChangesNothing)
{
	auto about = OpenAbout();
	about->Activate();
	ASSERT_TRUE(about->Settle());
	std::vector<uint32> before = Picture(*about);
	// The count catches a redraw that leaves the same pixels, which comparing pictures would miss.
	int32 frames = Display().FrameCount(about->Id());
	// Enters the address line near its left end, crosses it and leaves again, so both edges of the
	// frame are passed.
	for (BPoint where : {kBackground, BPoint(20, 62), kAddressMiddle, BPoint(380, 70), kBackground})
		about->MoveMouse(where);
	ASSERT_TRUE(about->Settle());
	EXPECT_EQ(Display().FrameCount(about->Id()), frames) << "nothing was drawn again";
	EXPECT_EQ(Picture(*about), before);
	EXPECT_TRUE(fOpener.CallsOnceNoneRuns().empty()) << "nothing was launched";
}

TEST_F(AboutTest, OKAndTheCloseBoxCloseOnlyTheirOwnWindow)
{
	auto first = OpenAbout();
	auto second = OpenAbout();
	EXPECT_EQ(dialogs::WindowsTitled("About Vantarel").size(), 2u) << "one window each";
	// Both windows open at the same frame, but input is sent by window id, so the overlap does not
	// decide which one is clicked.
	first->Click(kOK);
	EXPECT_TRUE(first->WaitUntilClosed());
	EXPECT_TRUE(second->IsOpen());
	EXPECT_TRUE(fMain->IsOpen());
	EXPECT_EQ(dialogs::WindowsTitled("About Vantarel").size(), 1u);

	Display().InjectCloseRequest(second->Id());
	EXPECT_TRUE(second->WaitUntilClosed());
	EXPECT_TRUE(fMain->IsOpen());
	// A reply shows that the main window's thread still handles messages, which is more than being
	// open.
	EXPECT_TRUE(fMain->Sync());
	EXPECT_TRUE(dialogs::WindowsTitled("About Vantarel").empty());
}

TEST_F(AboutTest, MessagesTheWindowDoesNotKnowArePassedOn)
{
	auto about = OpenAbout();
	// The result leaves out the sync message that CodesPassedOn uses to wait, so just the two
	// codes remain, in the order sent.
	EXPECT_EQ(dialogs::CodesPassedOn(*about, {'tst1', 'tst2'}),
	          (std::vector<uint32>{'tst1', 'tst2'}));
	EXPECT_TRUE(about->IsOpen());
}
