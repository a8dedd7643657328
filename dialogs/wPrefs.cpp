#include "wPrefs.h"

#include "AlignTextControlLeft.h"
#include "PlaceView.h"
#include "wPrefsView.h"

namespace {

const FormWindow kWindow = {BRect(96, 176, 313, 436), "Preferences", B_DOCUMENT_WINDOW_LOOK,
                            B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE};
const rgb_color kFieldColor = {216, 216, 216, 0};
const rgb_color kButtonColor = {216, 216, 216, 255};
const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kNoticeRed = {187, 0, 0, 0};
const float kFontSize = 10;
const float kNoticeFontSize = 16;
const float kDivider = 80;
const FormBackground<TwPrefsView> kBackground = {"wPrefsView", kFieldColor, kFontSize};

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

void TwPrefs::_Place(BView* view, rgb_color viewColor, rgb_color highColor)
{
	PlaceView(FormView, view, B_WILL_DRAW | B_NAVIGABLE, viewColor, highColor);
}

TTextControl<TwPrefs>* TwPrefs::_MakeField(const char* name, BRect frame, const char* label)
{
	auto* field = new TTextControl<TwPrefs>(this, frame, name, label, "",
	                                        B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	_Place(field, kFieldColor, kBlack);
	field->SetFontSize(kFontSize);
	field->SetFont(be_plain_font, B_FONT_ALL);
	field->SetEnabled(true);
	field->SetLabel(label);
	field->SetResizingMode(B_FOLLOW_NONE);
	field->SetText("");
	AlignTextControlLeft(field);
	field->SetDivider(kDivider);
	return field;
}

TButton<TwPrefs>* TwPrefs::_MakeButton(const char* name, BRect frame, const char* label,
                                       void (TwPrefs::*handler)())
{
	auto* button = new TButton<TwPrefs>(this, frame, name, label, B_FOLLOW_LEFT | B_FOLLOW_TOP,
	                                    B_WILL_DRAW | B_NAVIGABLE);
	_Place(button, kButtonColor, kBlack);
	button->SetFontSize(kFontSize);
	button->SetFont(be_plain_font, B_FONT_ALL);
	button->SetEnabled(true);
	button->SetLabel(label);
	button->SetResizingMode(B_FOLLOW_NONE);
	button->SetDefault(false);
	button->OnInvoked = handler;
	return button;
}

void TwPrefs::_formInit()
{
	tcPrefsServer = _MakeField("tcPrefsServer", BRect(10, 15, 200, 35), "Server");
	tcPrefsDB = _MakeField("tcPrefsDB", BRect(10, 60, 200, 80), "Database");
	tcPrefsUser = _MakeField("tcPrefsUser", BRect(10, 105, 200, 125), "UserID");
	tcPrefsPWD = _MakeField("tcPrefsPWD", BRect(10, 150, 200, 170), "Password");
	tcPrefsPWD->TextView()->HideTyping(true);
	cbPrefsOK =
	    _MakeButton("cbPrefsOK", BRect(130, 180, 200, 205), "Save", &TwPrefs::cbPrefsOKInvoked);
	cbPrefsCancel = _MakeButton("cbPrefsCancel", BRect(10, 180, 80, 205), "Cancel",
	                            &TwPrefs::cbPrefsCancelInvoked);

	StringView1 = new TStringView<TwPrefs>(this, BRect(9, 217, 221, 250), "StringView1",
	                                       "This is not implemented yet",
	                                       B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	_Place(StringView1, kButtonColor, kNoticeRed);
	StringView1->SetFontSize(kNoticeFontSize);
	StringView1->SetFont(be_plain_font, B_FONT_ALL);
	StringView1->SetResizingMode(B_FOLLOW_NONE);
	StringView1->SetText("This is not implemented yet");
	StringView1->SetAlignment(B_ALIGN_LEFT);
}

void TwPrefs::FormCreate() {}

void TwPrefs::FormDestroy() {}

void TwPrefs::cbPrefsOKInvoked() {}

void TwPrefs::cbPrefsCancelInvoked()
{
	Quit();
}
