#include "About.h"

#include <Roster.h>

#include "AboutView.h"
#include "BuildSettings.h"
#include "FormBuilder.h"
#include "FormColors.h"
#include "HomePage.h"

namespace {

const FormWindow kWindow = {BRect(296, 473, 685, 695), "About Vantarel", B_TITLED_WINDOW_LOOK,
                            B_FLOATING_APP_WINDOW_FEEL,
                            B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK};
const rgb_color kBackgroundColor = {216, 128, 128, 0};
const float kFontSize = 10;
const FormBackground<TwAboutView> kBackground = {"wAboutView", kBackgroundColor, kFontSize};

const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;
const ControlLook kButton = {kControlFlags, kControlGrey, kFormBlack, be_plain_font, kFontSize};
// The credit line is drawn at a size of its own, set after its font.
const ControlLook kCredit = {kControlFlags, kBackgroundColor, kFormBlack, be_plain_font,
                             std::nullopt};
const float kCreditFontSize = 21;
// The address, blue like a link.
const ControlLook kLink = {
    kControlFlags, kBackgroundColor, {0, 0, 255, 0}, be_plain_font, kFontSize};

}  // namespace

TwAbout::TwAbout() : TForm(kWindow, kBackground)
{
	_formInit();
	FormCreate();
}

TwAbout::~TwAbout()
{
	TwAbout::FormDestroy();
}

void TwAbout::MessageReceived(BMessage* message)
{
	BWindow::MessageReceived(message);
}

void TwAbout::_formInit()
{
	FormBuilder<TwAbout> build(this, FormView, kButton);
	build.Button(&TwAbout::cbOK, "cbOK", BRect(296, 193, 381, 217), "OK", &TwAbout::cbOKInvoked);
	build.With(kCredit).StringView(&TwAbout::StringView1, "StringView1", BRect(10, 8, 382, 47),
	                               CREDIT_LINE, B_ALIGN_CENTER, kCreditFontSize);
	StringView1->OnMouseDown = &TwAbout::StringView1MouseDown;
	build.With(kLink).StringView(&TwAbout::StringView2, "StringView2", BRect(11, 54, 385, 71),
	                             HOME_PAGE, B_ALIGN_CENTER);
	StringView2->OnMouseDown = &TwAbout::StringView2MouseDown;
	StringView2->OnMouseMoved = &TwAbout::StringView2MouseMoved;
}

void TwAbout::FormCreate() {}

void TwAbout::FormDestroy() {}

void TwAbout::cbOKInvoked()
{
	// Quit() deletes the window and its views, so nothing may touch a member after it.
	Quit();
}

void TwAbout::StringView1MouseDown(BPoint)
{
	_OpenHomePage();
}

void TwAbout::StringView2MouseDown(BPoint)
{
	_OpenHomePage();
}

void TwAbout::StringView2MouseMoved(BPoint, uint32, const BMessage*) {}

// The browser is the user's own; a missing one is reported by the roster on
// standard error, and the window shows nothing of it.
void TwAbout::_OpenHomePage()
{
	// The MIME type selects the user's preferred application for web pages; the address is its
	// single argument, hence the count of 1.
	const char* argv[] = {HOME_PAGE};
	(void)be_roster->Launch("text/html", 1, argv, nullptr);
}
