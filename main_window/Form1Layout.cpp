// The main window's controls: where each stands, how it looks and which of
// the form's handlers it calls.

#include <MenuBar.h>

#include "AlignTextControlLeft.h"
#include "Form1.h"
#include "FormView.h"
#include "PlaceView.h"

namespace {

const rgb_color kPanelBlue = {152, 180, 216, 0};
const rgb_color kStripGrey = {216, 216, 216, 255};
const rgb_color kFieldGrey = {216, 216, 216, 0};
const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kBarBlue = {119, 150, 255, 0};

// A BRect includes both its edges, so a bar from 0 to 19 covers 20 rows, exactly the band that
// kMenuBandHeight clears for it.
const float kMenuBarBottom = 19;
const float kMenuBandHeight = 20;
const float kInitialFontSize = 10;

const uint32 kBoxMadeFlags = B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS;
const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;

// The five hourly bars, in the order they are made, with their frames
// inside "Alerts (Last 5 hours)".
struct BarPlace
{
	// A pointer to member lets this constant table name the field to fill before any form exists;
	// _InitStatusBars applies it to its own form.
	TStatusBar<TForm1>* TForm1::*member;
	const char* name;
	BRect frame;
};

// The frames, not the table order, decide what stands where: tops at 16, 56, 96, 136 and 176 put
// sb1 to sb5 downward, 40 apart. _Bar counts in that same order, so index 1 is sb2, the second bar
// from the top.
const BarPlace kBars[] = {
    {&TForm1::sb1, "sb1", BRect(10, 16, 140, 50)},  {&TForm1::sb4, "sb4", BRect(10, 136, 140, 170)},
    {&TForm1::sb3, "sb3", BRect(10, 96, 140, 130)}, {&TForm1::sb5, "sb5", BRect(10, 176, 140, 210)},
    {&TForm1::sb2, "sb2", BRect(10, 56, 140, 90)},
};

}  // namespace

// Needs FormView to exist, and must run before FormCreate, which puts the result lists into the
// boxes made here.
void TForm1::_formInit()
{
	// Shrinking by 20 and then moving down by 20 leaves the bottom edge where it was and frees the
	// top for the menu bar, which is a child of the window and not of FormView.
	FormView->ResizeBy(0, -kMenuBandHeight);
	FormView->MoveBy(0, kMenuBandHeight);
	_InitMenus();
	_InitBoxes();
	_InitStrip();
	_InitStatusLine();
}

void TForm1::_Place(BView* parent, BView* view, uint32 flags, rgb_color viewColor,
                    const BFont* font)
{
	PlaceView(parent, view, flags, viewColor, kBlack);
	view->SetFontSize(kInitialFontSize);
	// B_FONT_ALL takes every property of the font, its size included, so the control ends with
	// that font's own size. A different size has to be set after this call.
	view->SetFont(font, B_FONT_ALL);
}

void TForm1::_InitMenus()
{
	BRect bounds = Bounds();
	MainMenu =
	    new BMenuBar(BRect(bounds.left, bounds.top, bounds.right, bounds.top + kMenuBarBottom),
	                 "MainMenu", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
	SetKeyMenuBar(MainMenu);
	auto addItem = [this](TMenu<TForm1>* menu, const char* label, void (TForm1::*handler)()) {
		auto* item = new TMenuItem<TForm1>(this, label, 0, 0);
		menu->AddItem(item);
		item->SetEnabled(true);
		item->SetMarked(false);
		// The handlers are virtual, and a call through a member pointer still dispatches, so a
		// derived form's override is the one that runs.
		item->OnInvoked = handler;
		return item;
	};
	mFile = new TMenu<TForm1>(this, "File", B_ITEMS_IN_COLUMN);
	MainMenu->AddItem(mFile);
	mAbout = addItem(mFile, "About", &TForm1::mAboutInvoked);
	mQuit = addItem(mFile, "Quit", &TForm1::mQuitInvoked);
	mEdit = new TMenu<TForm1>(this, "Edit", B_ITEMS_IN_COLUMN);
	MainMenu->AddItem(mEdit);
	mPrefs = addItem(mEdit, "Preferences", &TForm1::mPrefsInvoked);
	AddChild(MainMenu);
}

// Each box of the window is made the same way; only "Top Detections" and
// the strip stretch with the window.
void TForm1::_InitBoxes()
{
	auto makeBox = [this](const char* name, BRect frame, const char* label, uint32 mode) {
		auto* box = new TBox<TForm1>(this, frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, kBoxMadeFlags,
		                             B_FANCY_BORDER);
		_Place(FormView, box, kControlFlags, kPanelBlue, be_plain_font);
		box->SetLabel(label);
		// The stretching box is the rightmost one: "Top Detections" starts at 550, right of "Top
		// Dates", which ends at 540, so growing it cannot cover a neighbour.
		box->SetResizingMode(mode);
		box->SetBorder(B_FANCY_BORDER);
		return box;
	};
	boxAlert = makeBox("boxAlert", BRect(10, 64, 180, 280), "Alerts (Last 5 hours)", B_FOLLOW_NONE);
	// The bars become children of boxAlert, so it has to be made first.
	_InitStatusBars();
	Box11 = makeBox("Box11", BRect(190, 64, 363, 280), "Top Sources", B_FOLLOW_NONE);
	Box111 = makeBox("Box111", BRect(550, 64, 720, 280), "Top Detections", B_FOLLOW_LEFT_RIGHT);
	Box112 = makeBox("Box112", BRect(370, 64, 540, 280), "Top Dates", B_FOLLOW_NONE);
}

void TForm1::_InitStatusBars()
{
	for (const BarPlace& place : kBars) {
		auto* bar = new TStatusBar<TForm1>(this, place.frame, place.name, nullptr, nullptr);
		this->*place.member = bar;
		_Place(boxAlert, bar, kControlFlags, kPanelBlue, be_plain_font);
		bar->SetResizingMode(B_FOLLOW_NONE);
		bar->SetBarColor(kBarBlue);
		bar->SetBarHeight(16);
		// A starting scale only; statusProperties replaces it with the five hours' total.
		bar->SetMaxValue(100);
		bar->SetText("(leading)");
		bar->SetTrailingText("(trailing)");
	}
}

// The tool strip along the top: the server field, Connect and Refresh, the
// four protocol boxes and "Last".
void TForm1::_InitStrip()
{
	Box2 = new TBox<TForm1>(this, BRect(10, 10, 720, 45), "Box2", B_FOLLOW_LEFT | B_FOLLOW_TOP,
	                        kBoxMadeFlags, B_FANCY_BORDER);
	// The border's right edge moves when the strip stretches, so the whole strip is redrawn on a
	// resize. The bold font is the strip's own; its controls are each given the plain one.
	_Place(FormView, Box2, B_FULL_UPDATE_ON_RESIZE | kControlFlags, kStripGrey, be_bold_font);
	Box2->SetLabel("");
	// Only the strip stretches; its controls keep their places. _LimitSize counts on this: with a
	// strip 710 wide, "Last" ending at 668 and "Server" starting at 5, the window may narrow by
	// 710 - (668 + 5) = 37.
	Box2->SetResizingMode(B_FOLLOW_LEFT_RIGHT);
	Box2->SetBorder(B_FANCY_BORDER);

	auto makeCheckBox = [this](const char* name, BRect frame, const char* label, int32 value,
	                           void (TForm1::*handler)(bool)) {
		auto* box = new TCheckBox<TForm1>(this, frame, name, label, B_FOLLOW_NONE, kControlFlags);
		_Place(Box2, box, kControlFlags, kStripGrey, be_plain_font);
		box->SetEnabled(true);
		box->SetLabel(label);
		box->SetResizingMode(B_FOLLOW_NONE);
		box->SetValue(value);
		box->OnChecked = handler;
		return box;
	};
	// TCP alone starts ticked, so unless the user changes the boxes a refresh asks for TCP alerts
	// only.
	cboxTCP = makeCheckBox("cboxTCP", BRect(277, 6, 327, 24), "TCP", B_CONTROL_ON,
	                       &TForm1::cboxTCPChecked);
	cboxUDP = makeCheckBox("cboxUDP", BRect(347, 6, 402, 24), "UDP", B_CONTROL_OFF,
	                       &TForm1::cboxUDPChecked);
	cboxICMP = makeCheckBox("cboxICMP", BRect(417, 6, 472, 24), "ICMP", B_CONTROL_OFF,
	                        &TForm1::cboxICMPChecked);
	cboxPortScans = makeCheckBox("cboxPortScans", BRect(487, 6, 587, 24), "Portscans (raw)",
	                             B_CONTROL_OFF, &TForm1::cboxPortScansChecked);

	auto makeTextControl = [this](const char* name, BRect frame, const char* label,
	                              const char* text, rgb_color color, float divider) {
		auto* control = new TTextControl<TForm1>(this, frame, name, label, text,
		                                         B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		_Place(Box2, control, kControlFlags, color, be_plain_font);
		control->SetEnabled(true);
		control->SetLabel(label);
		control->SetResizingMode(B_FOLLOW_NONE);
		control->SetText(text);
		AlignTextControlLeft(control);
		// The divider is where the label ends and the field begins, measured from the control's
		// left edge. "Last" is 69 wide with its divider at 35, which leaves about 34 for the
		// number.
		control->SetDivider(divider);
		return control;
	};
	tcRows = makeTextControl("tcRows", BRect(599, 6, 668, 24), "Last", "100", kStripGrey, 35);
	// Enter in this field refreshes just as the button does. The server field gets no key handler,
	// so a new name takes effect at the next Connect.
	tcRows->OnKeyDown = &TForm1::tcRowsKeyDown;
	tcServerName = makeTextControl("tcServerName", BRect(5, 5, 127, 24), "Server", "localhost",
	                               kFieldGrey, 40);

	auto makeButton = [this](const char* name, BRect frame, const char* label,
	                         void (TForm1::*handler)()) {
		auto* button = new TButton<TForm1>(this, frame, name, label, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		                                   kControlFlags);
		_Place(Box2, button, kControlFlags, kStripGrey, be_plain_font);
		button->SetEnabled(true);
		button->SetLabel(label);
		button->SetResizingMode(B_FOLLOW_NONE);
		// No button claims Enter for the window; the "Last" field acts on that key itself.
		button->SetDefault(false);
		button->OnInvoked = handler;
		return button;
	};
	cbConnect =
	    makeButton("cbConnect", BRect(140, 5, 190, 25), "Connect", &TForm1::cbConnectInvoked);
	cbRefresh =
	    makeButton("cbRefresh", BRect(205, 5, 255, 25), "Refresh", &TForm1::cbRefreshInvoked);
}

// The status line across the bottom; its frame reaches past the window's
// right edge, and its text is inset by 4 on every side.
void TForm1::_InitStatusLine()
{
	BRect frame(1, 562, 790, 587);
	// A text rectangle is in the view's own coordinates, so the frame is first moved to the
	// origin: (1, 562, 790, 587) becomes (0, 0, 789, 25), and the inset makes it (4, 4, 785, 21).
	BRect textRect = frame.OffsetToCopy(0, 0).InsetByCopy(4, 4);
	tvStatus = new TTextView<TForm1>(this, frame, "tvStatus", textRect,
	                                 B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	_Place(FormView, tvStatus, kControlFlags, kFieldGrey, be_plain_font);
	// Following the bottom keeps the line at the lower edge as the window's height changes, while
	// the alert list above takes up the difference.
	tvStatus->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
	tvStatus->SetText("", nullptr);
	tvStatus->SetAlignment(B_ALIGN_LEFT);
}
