#include "About.h"

#include <Roster.h>

#include "AboutView.h"
#include "BuildSettings.h"
#include "HomePage.h"
#include "PlaceView.h"

namespace {

const FormWindow kWindow = {BRect(296, 473, 685, 695), "About Vantarel", B_TITLED_WINDOW_LOOK,
                            B_FLOATING_APP_WINDOW_FEEL,
                            B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK};
const rgb_color kBackgroundColor = {216, 128, 128, 0};
const FormBackground<TwAboutView> kBackground = {"wAboutView", kBackgroundColor, 10};
const rgb_color kButtonColor = {216, 216, 216, 255};
const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kLinkBlue = {0, 0, 255, 0};
const float kFontSize = 10;
const float kCreditFontSize = 21;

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

void TwAbout::_Place(BView* view, rgb_color viewColor, rgb_color highColor)
{
	PlaceView(FormView, view, B_WILL_DRAW | B_NAVIGABLE, viewColor, highColor);
}

void TwAbout::_formInit()
{
	cbOK = new TButton<TwAbout>(this, BRect(296, 193, 381, 217), "cbOK", "OK",
	                            B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	_Place(cbOK, kButtonColor, kBlack);
	cbOK->SetFontSize(kFontSize);
	cbOK->SetFont(be_plain_font, B_FONT_ALL);
	cbOK->SetEnabled(true);
	cbOK->SetLabel("OK");
	cbOK->SetResizingMode(B_FOLLOW_NONE);
	cbOK->SetDefault(false);
	cbOK->OnInvoked = &TwAbout::cbOKInvoked;

	StringView1 = new TStringView<TwAbout>(this, BRect(10, 8, 382, 47), "StringView1", CREDIT_LINE,
	                                       B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	_Place(StringView1, kBackgroundColor, kBlack);
	StringView1->SetFont(be_plain_font, B_FONT_ALL);
	StringView1->SetResizingMode(B_FOLLOW_NONE);
	StringView1->SetFontSize(kCreditFontSize);
	StringView1->SetText(CREDIT_LINE);
	StringView1->SetAlignment(B_ALIGN_CENTER);
	StringView1->OnMouseDown = &TwAbout::StringView1MouseDown;

	StringView2 = new TStringView<TwAbout>(this, BRect(11, 54, 385, 71), "StringView2", HOME_PAGE,
	                                       B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	_Place(StringView2, kBackgroundColor, kLinkBlue);
	StringView2->SetFontSize(kFontSize);
	StringView2->SetFont(be_plain_font, B_FONT_ALL);
	StringView2->SetResizingMode(B_FOLLOW_NONE);
	StringView2->SetText(HOME_PAGE);
	StringView2->SetAlignment(B_ALIGN_CENTER);
	StringView2->OnMouseDown = &TwAbout::StringView2MouseDown;
	StringView2->OnMouseMoved = &TwAbout::StringView2MouseMoved;
}

void TwAbout::FormCreate() {}

void TwAbout::FormDestroy() {}

void TwAbout::cbOKInvoked()
{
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
	const char* argv[] = {HOME_PAGE};
	(void)be_roster->Launch("text/html", 1, argv, nullptr);
}
