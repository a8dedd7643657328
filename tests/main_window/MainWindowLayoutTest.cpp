// The main window as its constructor builds it: every view at its frame with
// its name, class, parent, colours, font, flags, resizing mode and its own
// settings; the menu bar with its menus and items; and which of the form's
// handlers each control is bound to.

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <Font.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <StatusBar.h>
#include <TextControl.h>
#include <TextView.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormView.h"
#include "MainWindowHarness.h"

namespace {

// The last number is alpha. kStripGrey and kFieldGrey differ in nothing else, 255 against 0, so a
// row must name the one its view was really given.
const rgb_color kPanelBlue = {152, 180, 216, 0};
const rgb_color kStripGrey = {216, 216, 216, 255};
const rgb_color kFieldGrey = {216, 216, 216, 0};
const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kBarBlue = {119, 150, 255, 0};

const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;
const uint32 kStripFlags = B_FULL_UPDATE_ON_RESIZE | B_WILL_DRAW | B_NAVIGABLE;
// A text control hands B_NAVIGABLE on to its field, which takes the focus.
const uint32 kTextControlFlags = B_WILL_DRAW;

// Names the wrapper class a row expects; IsOfClass turns each value into a cast, so a new value
// needs a case there too.
enum ViewClass { kBox, kStatusBar, kCheckBox, kTextControl, kButton, kTextView };

// One row of the window's control table, in creation order.
struct ViewRow
{
	const char* name;  // the member's name and the view's
	ViewClass type;
	const char* parent;
	BRect frame;
	uint32 flags;
	uint32 mode;
	rgb_color viewColor;
	// True for be_bold_font, false for be_plain_font; only Box2 is bold.
	bool bold;
};

// Frames are in the parent's coordinates and include both edges, so boxAlert, 10 to 180, is 171
// wide. The five bars are made in the order 1, 4, 3, 5, 2 but stand in number order, their tops 40
// apart: 16, 56, 96, 136, 176. EveryViewStandsWhereItsRowPutsIt finds views by name, so it does
// not check the order of the rows; the test of the parents' children does that.
const ViewRow kViews[] = {
    {"boxAlert", kBox, "Form1View", BRect(10, 64, 180, 280), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"sb1", kStatusBar, "boxAlert", BRect(10, 16, 140, 50), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"sb4", kStatusBar, "boxAlert", BRect(10, 136, 140, 170), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"sb3", kStatusBar, "boxAlert", BRect(10, 96, 140, 130), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"sb5", kStatusBar, "boxAlert", BRect(10, 176, 140, 210), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"sb2", kStatusBar, "boxAlert", BRect(10, 56, 140, 90), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"Box11", kBox, "Form1View", BRect(190, 64, 363, 280), kControlFlags, B_FOLLOW_NONE, kPanelBlue,
     false},
    {"Box111", kBox, "Form1View", BRect(550, 64, 720, 280), kControlFlags, B_FOLLOW_LEFT_RIGHT,
     kPanelBlue, false},
    {"Box112", kBox, "Form1View", BRect(370, 64, 540, 280), kControlFlags, B_FOLLOW_NONE,
     kPanelBlue, false},
    {"Box2", kBox, "Form1View", BRect(10, 10, 720, 45), kStripFlags, B_FOLLOW_LEFT_RIGHT,
     kStripGrey, true},
    {"cboxTCP", kCheckBox, "Box2", BRect(277, 6, 327, 24), kControlFlags, B_FOLLOW_NONE, kStripGrey,
     false},
    {"cboxUDP", kCheckBox, "Box2", BRect(347, 6, 402, 24), kControlFlags, B_FOLLOW_NONE, kStripGrey,
     false},
    {"cboxICMP", kCheckBox, "Box2", BRect(417, 6, 472, 24), kControlFlags, B_FOLLOW_NONE,
     kStripGrey, false},
    {"cboxPortScans", kCheckBox, "Box2", BRect(487, 6, 587, 24), kControlFlags, B_FOLLOW_NONE,
     kStripGrey, false},
    {"tcRows", kTextControl, "Box2", BRect(599, 6, 668, 24), kTextControlFlags, B_FOLLOW_NONE,
     kStripGrey, false},
    {"tcServerName", kTextControl, "Box2", BRect(5, 5, 127, 24), kTextControlFlags, B_FOLLOW_NONE,
     kFieldGrey, false},
    {"cbConnect", kButton, "Box2", BRect(140, 5, 190, 25), kControlFlags, B_FOLLOW_NONE, kStripGrey,
     false},
    {"cbRefresh", kButton, "Box2", BRect(205, 5, 255, 25), kControlFlags, B_FOLLOW_NONE, kStripGrey,
     false},
    {"tvStatus", kTextView, "Form1View", BRect(1, 562, 790, 587), kControlFlags,
     B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, kFieldGrey, false},
};

// The cast asks for the wrapper made for TForm1, so a plain BBox or BButton in the same place
// gives false.
bool IsOfClass(BView* view, ViewClass type)
{
	switch (type) {
		case kBox:
			return dynamic_cast<TBox<TForm1>*>(view) != nullptr;
		case kStatusBar:
			return dynamic_cast<TStatusBar<TForm1>*>(view) != nullptr;
		case kCheckBox:
			return dynamic_cast<TCheckBox<TForm1>*>(view) != nullptr;
		case kTextControl:
			return dynamic_cast<TTextControl<TForm1>*>(view) != nullptr;
		case kButton:
			return dynamic_cast<TButton<TForm1>*>(view) != nullptr;
		case kTextView:
			return dynamic_cast<TTextView<TForm1>*>(view) != nullptr;
	}
	// Reached only by a value outside the enum, since each named one returns from its case.
	return false;
}

// Lists direct children only, in the order the parent holds them; a box's own controls do not show
// up in its parent's list.
std::vector<std::string> ChildNames(BView* parent)
{
	std::vector<std::string> names;
	for (int32 i = 0; i < parent->CountChildren(); i++)
		names.push_back(parent->ChildAt(i)->Name());
	return names;
}

// The slots of a control that are bound, by name; own is the wrapper's own
// slot (OnInvoked, OnChecked, OnReset or OnShow), when it has one.
template <class Source>
std::vector<std::string> BoundSlots(const Source& source, bool ownBound = false,
                                    const char* own = "")
{
	// Each slot is paired with whether it is set. The shared slots are read from the source
	// itself, but the wrapper's own slot has a different name in each class, so the caller passes
	// its state and name.
	std::vector<std::pair<const char*, bool>> slots = {
	    {"OnAllAttached", source.OnAllAttached != nullptr},
	    {"OnAttachedToWindow", source.OnAttachedToWindow != nullptr},
	    {"OnAllDetached", source.OnAllDetached != nullptr},
	    {"OnDetachedFromWindow", source.OnDetachedFromWindow != nullptr},
	    {"OnDraw", source.OnDraw != nullptr},
	    {"OnFrameMoved", source.OnFrameMoved != nullptr},
	    {"OnFrameResized", source.OnFrameResized != nullptr},
	    {"OnKeyDown", source.OnKeyDown != nullptr},
	    {"OnKeyUp", source.OnKeyUp != nullptr},
	    {"OnFocusGained", source.OnFocusGained != nullptr},
	    {"OnFocusLost", source.OnFocusLost != nullptr},
	    {"OnMouseDown", source.OnMouseDown != nullptr},
	    {"OnMouseUp", source.OnMouseUp != nullptr},
	    {"OnMouseMoved", source.OnMouseMoved != nullptr},
	    {"OnPulse", source.OnPulse != nullptr},
	    {"OnTargetedByScrollView", source.OnTargetedByScrollView != nullptr},
	    {"OnWindowActivated", source.OnWindowActivated != nullptr},
	    {"OnSetFont", source.OnSetFont != nullptr},
	    {own, ownBound},
	};
	std::vector<std::string> bound;
	// Only set slots are kept, in the order above with the own slot last. A caller that passes no
	// own slot leaves ownBound false, so its empty name never gets into the result.
	for (const auto& [name, isBound] : slots) {
		if (isBound)
			bound.push_back(name);
	}
	return bound;
}

using Slots = std::vector<std::string>;

// None of the tests here calls Start(), so they see the form as its constructor left it and read
// its views directly instead of through the probe.
class MainWindowLayoutTest : public harness::MainWindowTest
{
protected:
	// The form's members by the names of the views they hold.
	std::map<std::string, BView*> Members() const
	{
		TForm1* f = fForm;
		// The map sorts by name, so walking it says nothing about creation order. A view added to
		// the form needs an entry here for its member to be checked.
		return {{"boxAlert", f->boxAlert},
		        {"sb1", f->sb1},
		        {"sb4", f->sb4},
		        {"sb3", f->sb3},
		        {"sb5", f->sb5},
		        {"sb2", f->sb2},
		        {"Box2", f->Box2},
		        {"cboxTCP", f->cboxTCP},
		        {"cboxUDP", f->cboxUDP},
		        {"cboxICMP", f->cboxICMP},
		        {"cbRefresh", f->cbRefresh},
		        {"Box11", f->Box11},
		        {"cbConnect", f->cbConnect},
		        {"cboxPortScans", f->cboxPortScans},
		        {"tvStatus", f->tvStatus},
		        {"tcRows", f->tcRows},
		        {"tcServerName", f->tcServerName},
		        {"Box111", f->Box111},
		        {"Box112", f->Box112}};
	}
};

}  // namespace

TEST_F(MainWindowLayoutTest, TheBackgroundViewLiesBelowTheMenuBarsBand)
{
	TFormView* view = fForm->FormView;
	ASSERT_NE(view, nullptr);
	EXPECT_STREQ(view->Name(), "Form1View");
	// Right and bottom are inclusive, so a window 729 by 607 ends at 728 and 606. The top of 20
	// leaves rows 0 to 19 to the menu bar.
	EXPECT_EQ(view->Frame(), BRect(0, kBand, kWidth - 1, kHeight - 1));
	EXPECT_EQ(view->ResizingMode(), (uint32)B_FOLLOW_ALL_SIDES);
	EXPECT_EQ(view->Flags(), (uint32)(B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE));
	// The background view was added before the menu bar. With just these two children in the
	// window, every other control must sit below the background view.
	EXPECT_EQ(fForm->ChildAt(0), view);
	EXPECT_EQ(fForm->ChildAt(1), fForm->MainMenu);
	EXPECT_EQ(fForm->CountChildren(), 2);
}

// Children go last into their parent, so each parent holds them in the
// order they were made, which is also the order Tab moves through them.
TEST_F(MainWindowLayoutTest, EachParentHoldsItsViewsInTheOrderTheyWereMade)
{
	using Names = std::vector<std::string>;
	EXPECT_EQ(ChildNames(fForm->FormView),
	          (Names{"boxAlert", "Box11", "Box111", "Box112", "Box2", "tvStatus", ""}))
	    << "the last is the alert list's container, which has no name";
	// This is the order of creation, not the order from top to bottom, so sb2 comes last although
	// it stands second.
	EXPECT_EQ(ChildNames(fForm->boxAlert), (Names{"sb1", "sb4", "sb3", "sb5", "sb2"}));
	EXPECT_EQ(ChildNames(fForm->Box2), (Names{"cboxTCP", "cboxUDP", "cboxICMP", "cboxPortScans",
	                                          "tcRows", "tcServerName", "cbConnect", "cbRefresh"}));
	// The member is compared with the view found by its name, so two members swapped by mistake
	// fail even though both views exist.
	for (const auto& [name, member] : Members()) {
		ASSERT_NE(member, nullptr) << name;
		EXPECT_EQ(fForm->FindView(name.c_str()), member) << name << " is held by its member";
	}
}

TEST_F(MainWindowLayoutTest, EveryViewStandsWhereItsRowPutsIt)
{
	// Copies of the system fonts, so that the whole font of each view can be compared and not just
	// its size.
	BFont plain(*be_plain_font), bold(*be_bold_font);
	for (const ViewRow& row : kViews) {
		SCOPED_TRACE(row.name);
		BView* view = fForm->FindView(row.name);
		// The checks below use the view, so a missing one ends the whole test instead of going on
		// to the next row.
		ASSERT_NE(view, nullptr);
		EXPECT_TRUE(IsOfClass(view, row.type));
		ASSERT_NE(view->Parent(), nullptr);
		// Together with the frame this fixes the place on screen, because the frame only has a
		// meaning within its parent.
		EXPECT_STREQ(view->Parent()->Name(), row.parent);
		EXPECT_EQ(view->Frame(), row.frame);
		EXPECT_EQ(view->Flags(), row.flags);
		EXPECT_EQ(view->ResizingMode(), row.mode);
		EXPECT_EQ(view->ViewColor(), row.viewColor);
		EXPECT_EQ(view->HighColor(), kBlack);
		BFont font;
		view->GetFont(&font);
		// B_FONT_ALL takes the size too: the 10 set before does not last.
		EXPECT_TRUE(font == (row.bold ? bold : plain)) << "size " << font.Size();
		// Shown within the window, which itself is not shown yet.
		EXPECT_FALSE(view->IsHidden(nullptr));
	}
}

TEST_F(MainWindowLayoutTest, BoxesCarryTheirLabelsInAFancyBorder)
{
	struct Row
	{
		BBox* box;
		const char* label;
	} rows[] = {{fForm->boxAlert, "Alerts (Last 5 hours)"},
	            {fForm->Box11, "Top Sources"},
	            {fForm->Box111, "Top Detections"},
	            {fForm->Box112, "Top Dates"},
	            {fForm->Box2, ""}};
	for (const Row& row : rows) {
		// EXPECT_STREQ tells a null pointer from an empty string, so a null label is turned into
		// "" first. Box2 may have either.
		SCOPED_TRACE(row.box->Name());
		// No label reads as none.
		EXPECT_STREQ(row.box->Label() != nullptr ? row.box->Label() : "", row.label);
		EXPECT_EQ(row.box->Border(), B_FANCY_BORDER);
	}
	// Left to right as the user reads them.
	EXPECT_LT(fForm->boxAlert->Frame().left, fForm->Box11->Frame().left);
	// The boxes were made as Box11, Box111, Box112, but their left edges are 190, 550 and 370, so
	// the dates stand between the sources and the detections.
	EXPECT_LT(fForm->Box11->Frame().left, fForm->Box112->Frame().left);
	EXPECT_LT(fForm->Box112->Frame().left, fForm->Box111->Frame().left);
}

// FormCreate empties the texts _formInit gave the bars before the window
// first shows.
TEST_F(MainWindowLayoutTest, TheHourlyBarsAreEmptyBlueBarsOfAHundred)
{
	// The order here does not matter, as every bar must start out alike.
	for (BStatusBar* bar : {fForm->sb1, fForm->sb2, fForm->sb3, fForm->sb4, fForm->sb5}) {
		SCOPED_TRACE(bar->Name());
		EXPECT_EQ(bar->BarColor(), kBarBlue);
		EXPECT_EQ(bar->BarHeight(), 16);
		EXPECT_EQ(bar->MaxValue(), 100);
		EXPECT_EQ(bar->CurrentValue(), 0);
		// A null text would fail here, unlike the box labels above: the three texts must be real
		// empty strings.
		EXPECT_STREQ(bar->Text(), "");
		EXPECT_STREQ(bar->TrailingText(), "");
		EXPECT_STREQ(bar->Label(), "");
	}
}

TEST_F(MainWindowLayoutTest, OnlyTcpStartsTicked)
{
	struct Row
	{
		BCheckBox* box;
		const char* label;
		int32 value;
	} rows[] = {{fForm->cboxTCP, "TCP", B_CONTROL_ON},
	            {fForm->cboxUDP, "UDP", B_CONTROL_OFF},
	            {fForm->cboxICMP, "ICMP", B_CONTROL_OFF},
	            {fForm->cboxPortScans, "Portscans (raw)", B_CONTROL_OFF}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.label);
		// The text is compared first and the state after it, so a swapped pair of boxes fails on
		// its label even where both are off.
		EXPECT_STREQ(row.box->Label(), row.label);
		EXPECT_EQ(row.box->Value(), row.value);
		EXPECT_TRUE(row.box->IsEnabled());
	}
}

TEST_F(MainWindowLayoutTest, TheFieldsHoldTheDefaultsLeftAlignedAfterTheirDividers)
{
	struct Row
	{
		BTextControl* control;
		const char* label;
		const char* text;
		// The x in the control's own coordinates where the label ends and the field begins: tcRows
		// starts at 599 in Box2, so its field begins at about 634.
		float divider;
	} rows[] = {{fForm->tcRows, "Last", "100", 35},
	            {fForm->tcServerName, "Server", "localhost", 40}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.label);
		EXPECT_STREQ(row.control->Label(), row.label);
		EXPECT_STREQ(row.control->Text(), row.text);
		EXPECT_EQ(row.control->Divider(), row.divider);
		// Both start as the wrong answer, so a GetAlignment that wrote nothing would fail the
		// checks below.
		alignment label = B_ALIGN_RIGHT, text = B_ALIGN_RIGHT;
		row.control->GetAlignment(&label, &text);
		EXPECT_EQ(label, B_ALIGN_LEFT);
		EXPECT_EQ(text, B_ALIGN_LEFT);
		EXPECT_TRUE(row.control->IsEnabled());
		// The control itself has no B_NAVIGABLE in the table, so without the flag on its inner
		// field Tab could not reach it.
		EXPECT_NE(row.control->TextView()->Flags() & B_NAVIGABLE, 0u) << "the field takes Tab";
	}
}

TEST_F(MainWindowLayoutTest, TheButtonsAreEnabledAndNeitherIsTheDefault)
{
	// The wrapper's type is needed in the list because the loop asks the button for both Default()
	// and IsDefault(), which must agree.
	for (TButton<TForm1>* button : {fForm->cbConnect, fForm->cbRefresh}) {
		SCOPED_TRACE(button->Name());
		EXPECT_TRUE(button->IsEnabled());
		EXPECT_FALSE(button->Default());
		EXPECT_FALSE(button->IsDefault());
	}
	EXPECT_STREQ(fForm->cbConnect->Label(), "Connect");
	EXPECT_STREQ(fForm->cbRefresh->Label(), "Refresh");
	// The same question put to the window: it must not hold any default button, these two or
	// another.
	EXPECT_EQ(fForm->DefaultButton(), nullptr);
}

// The status line's frame reaches past the window's right edge; its text
// is inset by 4 on every side.
TEST_F(MainWindowLayoutTest, TheStatusLineIsEmptyWithItsTextInsetByFour)
{
	BTextView* status = fForm->tvStatus;
	EXPECT_STREQ(status->Text(), "");
	// The frame from 1, 562 to 790, 587 gives bounds of 0, 0 to 789, 25; taking 4 off each side
	// leaves 4, 4 to 785, 21.
	EXPECT_EQ(status->TextRect(), BRect(4, 4, 785, 21));
	EXPECT_EQ(status->Alignment(), B_ALIGN_LEFT);
	// 790 against 728, the right edge of the background view.
	EXPECT_GT(status->Frame().right, fForm->FormView->Bounds().right);
}

TEST_F(MainWindowLayoutTest, TheMenuBarHoldsFileAndEditWithTheirItems)
{
	BMenuBar* bar = fForm->MainMenu;
	ASSERT_NE(bar, nullptr);
	EXPECT_STREQ(bar->Name(), "MainMenu");
	// Tells the plain BMenuBar from the event wrapper used for the File and Edit menus, which is
	// why no slots of the bar are checked later on.
	EXPECT_EQ(dynamic_cast<TMenu<TForm1>*>(static_cast<BMenu*>(bar)), nullptr) << "a plain bar";
	// Parent() is null for a view added straight to a window, so the bar is not inside the
	// background view.
	EXPECT_EQ(bar->Parent(), nullptr) << "a view of the window itself";
	EXPECT_EQ(bar->ResizingMode(), (uint32)(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP));
	EXPECT_EQ(bar->Layout(), B_ITEMS_IN_ROW);
	BRect frame = bar->Frame();
	EXPECT_EQ(frame.LeftTop(), BPoint(0, 0));
	EXPECT_EQ(frame.right, kWidth - 1);
	EXPECT_LE(frame.bottom, 19) << "the bar stays in the band above Form1View";
	// The window must know this bar as its key menu bar; that is the one the keyboard opens.
	EXPECT_EQ(fForm->KeyMenuBar(), bar);

	// Asserted, not just expected, because the lookups by index below rely on it.
	ASSERT_EQ(bar->CountItems(), 2);
	EXPECT_EQ(bar->SubmenuAt(0), fForm->mFile);
	EXPECT_EQ(bar->SubmenuAt(1), fForm->mEdit);
	struct Row
	{
		TMenu<TForm1>* menu;
		const char* title;
		std::vector<TMenuItem<TForm1>*> items;
		std::vector<std::string> labels;
	} rows[] = {{fForm->mFile, "File", {fForm->mAbout, fForm->mQuit}, {"About", "Quit"}},
	            {fForm->mEdit, "Edit", {fForm->mPrefs}, {"Preferences"}}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.title);
		// The title is checked twice, as the menu's own name and as the label of the item that
		// holds the menu in the bar.
		EXPECT_STREQ(row.menu->Name(), row.title);
		EXPECT_STREQ(row.menu->Superitem()->Label(), row.title);
		EXPECT_EQ(row.menu->Layout(), B_ITEMS_IN_COLUMN);
		// The loop runs over the expected items and uses what ItemAt returns, so a shorter menu
		// has to stop the test here.
		ASSERT_EQ(row.menu->CountItems(), (int32)row.items.size());
		for (size_t i = 0; i < row.items.size(); i++) {
			BMenuItem* item = row.menu->ItemAt((int32)i);
			EXPECT_EQ(item, row.items[i]);
			EXPECT_STREQ(item->Label(), row.labels[i].c_str());
			// Starts at 1 so that the 0 expected below proves Shortcut() wrote it.
			uint32 modifiers = 1;
			EXPECT_EQ(item->Shortcut(&modifiers), 0) << row.labels[i];
			EXPECT_EQ(modifiers, 0u) << row.labels[i];
			// The items carry no message of their own; what a choice does comes from the OnInvoked
			// slot checked in the last test.
			EXPECT_EQ(item->Message(), nullptr) << row.labels[i];
			EXPECT_TRUE(item->IsEnabled()) << row.labels[i];
			EXPECT_FALSE(item->IsMarked()) << row.labels[i];
			EXPECT_EQ(item->Submenu(), nullptr) << row.labels[i];
		}
	}
}

// Seven controls and three items call a handler; nothing else is bound.
TEST_F(MainWindowLayoutTest, OnlyTheTablesSlotsAreBound)
{
	TForm1* f = fForm;
	// The full list of set slots is compared, so an extra binding fails just as a missing one
	// does.
	EXPECT_EQ(BoundSlots(*f->cboxTCP, f->cboxTCP->OnChecked, "OnChecked"), Slots{"OnChecked"});
	EXPECT_EQ(BoundSlots(*f->cboxUDP, f->cboxUDP->OnChecked, "OnChecked"), Slots{"OnChecked"});
	EXPECT_EQ(BoundSlots(*f->cboxICMP, f->cboxICMP->OnChecked, "OnChecked"), Slots{"OnChecked"});
	EXPECT_EQ(BoundSlots(*f->cboxPortScans, f->cboxPortScans->OnChecked, "OnChecked"),
	          Slots{"OnChecked"});
	// The own slot passed in is OnInvoked, which must be unset: the field reports single keys
	// through OnKeyDown, not a finished entry.
	EXPECT_EQ(BoundSlots(*f->tcRows, f->tcRows->OnInvoked, "OnInvoked"), Slots{"OnKeyDown"});
	EXPECT_EQ(BoundSlots(*f->tcServerName, f->tcServerName->OnInvoked, "OnInvoked"), Slots{});
	EXPECT_EQ(BoundSlots(*f->cbConnect, f->cbConnect->OnInvoked, "OnInvoked"), Slots{"OnInvoked"});
	EXPECT_EQ(BoundSlots(*f->cbRefresh, f->cbRefresh->OnInvoked, "OnInvoked"), Slots{"OnInvoked"});
	EXPECT_EQ(BoundSlots(*f->tvStatus), Slots{});
	// Boxes, like the status line, are asked for the shared slots only; the bars and menus below
	// also pass their own.
	for (TBox<TForm1>* box : {f->boxAlert, f->Box11, f->Box111, f->Box112, f->Box2})
		EXPECT_EQ(BoundSlots(*box), Slots{}) << box->Name();
	for (TStatusBar<TForm1>* bar : {f->sb1, f->sb2, f->sb3, f->sb4, f->sb5})
		EXPECT_EQ(BoundSlots(*bar, bar->OnReset, "OnReset"), Slots{}) << bar->Name();
	for (TMenu<TForm1>* menu : {f->mFile, f->mEdit})
		EXPECT_EQ(BoundSlots(*menu, menu->OnShow, "OnShow"), Slots{}) << menu->Name();
	for (TMenuItem<TForm1>* item : {f->mAbout, f->mQuit, f->mPrefs})
		EXPECT_EQ(BoundSlots(*item, item->OnInvoked, "OnInvoked"), Slots{"OnInvoked"})
		    << item->Label();

	// The lists above show that a slot is set, these lines that it holds the right handler. The
	// handlers are virtual, so a call through such a pointer on a RecordingForm1 runs its logging
	// override.
	EXPECT_EQ(f->cboxTCP->OnChecked, &TForm1::cboxTCPChecked);
	EXPECT_EQ(f->cboxUDP->OnChecked, &TForm1::cboxUDPChecked);
	EXPECT_EQ(f->cboxICMP->OnChecked, &TForm1::cboxICMPChecked);
	EXPECT_EQ(f->cboxPortScans->OnChecked, &TForm1::cboxPortScansChecked);
	EXPECT_EQ(f->tcRows->OnKeyDown, &TForm1::tcRowsKeyDown);
	EXPECT_EQ(f->cbConnect->OnInvoked, &TForm1::cbConnectInvoked);
	EXPECT_EQ(f->cbRefresh->OnInvoked, &TForm1::cbRefreshInvoked);
	EXPECT_EQ(f->mAbout->OnInvoked, &TForm1::mAboutInvoked);
	EXPECT_EQ(f->mQuit->OnInvoked, &TForm1::mQuitInvoked);
	EXPECT_EQ(f->mPrefs->OnInvoked, &TForm1::mPrefsInvoked);
	// One control of each bound kind stands for the rest: check box, text control, button and menu
	// item. The vector's type is spelled out because a braced list of different pointer types has
	// no common type to deduce.
	for (TViewEventSource<TForm1>* source :
	     std::vector<TViewEventSource<TForm1>*>{f->cboxTCP, f->tcRows, f->cbConnect, f->mQuit})
		EXPECT_EQ(source->Owner, f);
}
