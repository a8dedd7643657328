/*
 * Builds a fixed-size dialog from constants: the base constructor makes the window and its
 * background view from kWindow and kBackground, then _formInit places the controls in that view
 * through one FormBuilder. The builder's current look carries from one control to the next, so the
 * order of the With calls decides how each control is drawn. Button clicks come back through the
 * member functions bound here.
 */
#include "wPrefs.h"

#include "FormBuilder.h"
#include "FormColors.h"
#include "wPrefsView.h"

namespace {

const FormWindow kWindow = {BRect(96, 176, 313, 436), "Preferences", B_DOCUMENT_WINDOW_LOOK,
                            B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE};
const float kFontSize = 10;
const FormBackground<TwPrefsView> kBackground = {"wPrefsView", kFieldGrey, kFontSize};

const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;
const ControlLook kField = {kControlFlags, kFieldGrey, kFormBlack, be_plain_font, kFontSize};
const ControlLook kButton = {kControlFlags, kControlGrey, kFormBlack, be_plain_font, kFontSize};
// The plain font's own size replaces the 16.
const ControlLook kNotice = {kControlFlags, kControlGrey, {187, 0, 0, 0}, be_plain_font, 16};
// Measured from the control's left edge: a field from x = 10 to 200 is 190 wide, so 80 go to the
// label and 110 to the text.
const float kDivider = 80;

}  // namespace

TwPrefs::TwPrefs() : TForm(kWindow, kBackground)
{
	_formInit();
	FormCreate();
}

TwPrefs::~TwPrefs()
{
	TwPrefs::FormDestroy();
}

void TwPrefs::MessageReceived(BMessage* message)
{
	BWindow::MessageReceived(message);
}

void TwPrefs::_formInit()
{
	FormBuilder<TwPrefs> build(this, FormView, kField);
	build.TextControl(&TwPrefs::tcPrefsServer, "tcPrefsServer", BRect(10, 15, 200, 35), "Server",
	                  "", kDivider);
	build.TextControl(&TwPrefs::tcPrefsDB, "tcPrefsDB", BRect(10, 60, 200, 80), "Database", "",
	                  kDivider);
	build.TextControl(&TwPrefs::tcPrefsUser, "tcPrefsUser", BRect(10, 105, 200, 125), "UserID", "",
	                  kDivider);
	build.TextControl(&TwPrefs::tcPrefsPWD, "tcPrefsPWD", BRect(10, 150, 200, 170), "Password", "",
	                  kDivider);
	// Must follow the TextControl call that sets tcPrefsPWD; only the display is masked, the view
	// still holds the typed text.
	tcPrefsPWD->TextView()->HideTyping(true);
	build.With(kButton);
	build.Button(&TwPrefs::cbPrefsOK, "cbPrefsOK", BRect(130, 180, 200, 205), "Save",
	             &TwPrefs::cbPrefsOKInvoked);
	build.Button(&TwPrefs::cbPrefsCancel, "cbPrefsCancel", BRect(10, 180, 80, 205), "Cancel",
	             &TwPrefs::cbPrefsCancelInvoked);
	build.With(kNotice).StringView(&TwPrefs::StringView1, "StringView1", BRect(9, 217, 221, 250),
	                               "This is not implemented yet", B_ALIGN_LEFT);
}

void TwPrefs::FormCreate() {}

void TwPrefs::FormDestroy() {}

void TwPrefs::cbPrefsOKInvoked() {}

void TwPrefs::cbPrefsCancelInvoked()
{
	// Quitting destroys the form, so nothing may touch its members after this call.
	Quit();
}
