// The main window's controls: where each stands, how it looks and which of
// the form's handlers it calls.

#include <MenuBar.h>

#include "Form1.h"
#include "FormBuilder.h"
#include "FormColors.h"
#include "FormView.h"

namespace {

const rgb_color kPanelBlue = {152, 180, 216, 0};
const rgb_color kBarBlue = {119, 150, 255, 0};

// A BRect includes both its edges, so a bar from 0 to 19 covers 20 rows, exactly the band that
// kMenuBandHeight clears for it.
const float kMenuBarBottom = 19;
const float kMenuBandHeight = 20;
const float kInitialFontSize = 10;

const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;

// The boxes and bars on the blue panel, the tool strip and the controls on
// it, and the server field and status line in the grey of a field.
const ControlLook kPanel = {kControlFlags, kPanelBlue, kFormBlack, be_plain_font, kInitialFontSize};
const ControlLook kStrip = {B_FULL_UPDATE_ON_RESIZE | kControlFlags, kControlGrey, kFormBlack,
                            be_bold_font, kInitialFontSize};
const ControlLook kOnStrip = {kControlFlags, kControlGrey, kFormBlack, be_plain_font,
                              kInitialFontSize};
const ControlLook kField = {kControlFlags, kFieldGrey, kFormBlack, be_plain_font, kInitialFontSize};

// The hourly bars start with texts that FormCreate clears before the
// window first shows.
const StatusBarSettings kHourlyBar = {kBarBlue, 16, 100, "(leading)", "(trailing)"};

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

// The status line reaches past the window's right edge; its text is inset
// by 4 on every side.
const BRect kStatusFrame(1, 562, 790, 587);
const BRect kStatusText = kStatusFrame.OffsetToCopy(0, 0).InsetByCopy(4, 4);

}  // namespace

void TForm1::_formInit()
{
	FormView->ResizeBy(0, -kMenuBandHeight);
	FormView->MoveBy(0, kMenuBandHeight);
	FormBuilder<TForm1> build(this, FormView, kPanel);
	_InitMenus(build);

	build.Box(&TForm1::boxAlert, "boxAlert", BRect(10, 64, 180, 280), "Alerts (Last 5 hours)",
	          B_FOLLOW_NONE);
	build.In(boxAlert);
	for (const BarPlace& bar : kBars)
		build.StatusBar(bar.member, bar.name, bar.frame, kHourlyBar);
	build.In(FormView);
	build.Box(&TForm1::Box11, "Box11", BRect(190, 64, 363, 280), "Top Sources", B_FOLLOW_NONE);
	build.Box(&TForm1::Box111, "Box111", BRect(550, 64, 720, 280), "Top Detections",
	          B_FOLLOW_LEFT_RIGHT);
	build.Box(&TForm1::Box112, "Box112", BRect(370, 64, 540, 280), "Top Dates", B_FOLLOW_NONE);

	build.With(kStrip).Box(&TForm1::Box2, "Box2", BRect(10, 10, 720, 45), "", B_FOLLOW_LEFT_RIGHT);
	build.In(Box2).With(kOnStrip);
	build.CheckBox(&TForm1::cboxTCP, "cboxTCP", BRect(277, 6, 327, 24), "TCP", B_CONTROL_ON,
	               &TForm1::cboxTCPChecked);
	build.CheckBox(&TForm1::cboxUDP, "cboxUDP", BRect(347, 6, 402, 24), "UDP", B_CONTROL_OFF,
	               &TForm1::cboxUDPChecked);
	build.CheckBox(&TForm1::cboxICMP, "cboxICMP", BRect(417, 6, 472, 24), "ICMP", B_CONTROL_OFF,
	               &TForm1::cboxICMPChecked);
	build.CheckBox(&TForm1::cboxPortScans, "cboxPortScans", BRect(487, 6, 587, 24),
	               "Portscans (raw)", B_CONTROL_OFF, &TForm1::cboxPortScansChecked);
	build.TextControl(&TForm1::tcRows, "tcRows", BRect(599, 6, 668, 24), "Last", "100", 35);
	tcRows->OnKeyDown = &TForm1::tcRowsKeyDown;
	build.With(kField).TextControl(&TForm1::tcServerName, "tcServerName", BRect(5, 5, 127, 24),
	                               "Server", "localhost", 40);
	build.With(kOnStrip);
	build.Button(&TForm1::cbConnect, "cbConnect", BRect(140, 5, 190, 25), "Connect",
	             &TForm1::cbConnectInvoked);
	build.Button(&TForm1::cbRefresh, "cbRefresh", BRect(205, 5, 255, 25), "Refresh",
	             &TForm1::cbRefreshInvoked);

	build.In(FormView).With(kField);
	build.TextView(&TForm1::tvStatus, "tvStatus", kStatusFrame, kStatusText,
	               B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
}

// The menu bar across the top band, the window's key menu bar.
void TForm1::_InitMenus(FormBuilder<TForm1>& build)
{
	BRect bounds = Bounds();
	MainMenu =
	    new BMenuBar(BRect(bounds.left, bounds.top, bounds.right, bounds.top + kMenuBarBottom),
	                 "MainMenu", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
	SetKeyMenuBar(MainMenu);
	build.Menu(&TForm1::mFile, MainMenu, "File");
	build.MenuItem(&TForm1::mAbout, mFile, "About", &TForm1::mAboutInvoked);
	build.MenuItem(&TForm1::mQuit, mFile, "Quit", &TForm1::mQuitInvoked);
	build.Menu(&TForm1::mEdit, MainMenu, "Edit");
	build.MenuItem(&TForm1::mPrefs, mEdit, "Preferences", &TForm1::mPrefsInvoked);
	AddChild(MainMenu);
}
