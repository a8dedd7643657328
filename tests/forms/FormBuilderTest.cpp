// The form builder: each control is stored in its member, added last to
// the parent of the moment, shown and given the look of the moment, then
// its class's own settings and its own slot's handler; In and With change
// the parent and look only for what comes after.

#include <Font.h>
#include <MenuBar.h>
#include <Window.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormBuilder.h"
#include "support/WindowHarness.h"

namespace {

// Stands in for a form: the members the builder fills, the handlers it binds.
class BuiltForm
{
public:
	// Empty because the tests only compare the slots with these addresses and never fire them.
	void Invoked() {}
	void Checked(bool) {}

	// All members start as null, so a control the builder failed to store is noticed. The pointers
	// do not own anything: views belong to their parents, and menu items to their menu.
	TBox<BuiltForm>* Box1 = nullptr;
	TStatusBar<BuiltForm>* sb1 = nullptr;
	TCheckBox<BuiltForm>* cboxTCP = nullptr;
	TTextControl<BuiltForm>* tcRows = nullptr;
	TButton<BuiltForm>* cbGo = nullptr;
	TTextView<BuiltForm>* tvStatus = nullptr;
	TStringView<BuiltForm>* StringView1 = nullptr;
	TStringView<BuiltForm>* StringView2 = nullptr;
	TMenu<BuiltForm>* mFile = nullptr;
	TMenuItem<BuiltForm>* mQuit = nullptr;
};

const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kBlue = {152, 180, 216, 0};
const rgb_color kGrey = {216, 216, 216, 255};
const rgb_color kRed = {187, 0, 0, 0};
// Sizes the fonts do not have, so that one that lasted would show.
const ControlLook kPanel = {B_WILL_DRAW | B_NAVIGABLE, kBlue, kBlack, be_plain_font, 10};
// Differs from kPanel in every field, so a control built with the wrong one of the two fails on
// each check of its look.
const ControlLook kStrip = {B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE, kGrey, kRed, be_bold_font, 31};
// Carries no size at all, which covers the case where the builder has none to set.
const ControlLook kNoSize = {B_WILL_DRAW, kGrey, kBlack, be_plain_font, std::nullopt};
const StatusBarSettings kBar = {{119, 150, 255, 0}, 16, 100, "(leading)", "(trailing)"};

class FormBuilderTest : public harness::ShownWindowTest
{
protected:
	// Builds into a root view of the window, as a form's constructor does:
	// the window is not running yet.
	void SetUp() override
	{
		// The base class makes fWindow, so it has to run before the root view is sized from it.
		ShownWindowTest::SetUp();
		fRoot = new BView(fWindow->Bounds(), "root", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fWindow->AddChild(fRoot);
		FormBuilder<BuiltForm> build(&fForm, fRoot, kPanel);
		build.Box(&BuiltForm::Box1, "Box1", BRect(10, 10, 180, 140), "Box", B_FOLLOW_LEFT_RIGHT);
		// Reads Box1, which the call before has just filled, so the two cannot be swapped. In
		// lasts beyond this chain: the check box below goes into the box as well.
		build.In(fForm.Box1).StatusBar(&BuiltForm::sb1, "sb1", BRect(10, 16, 140, 50), kBar);
		// Changes the look but not the parent. It holds for the check box, the text control and
		// the button, until the next With.
		build.With(kStrip);
		build.CheckBox(&BuiltForm::cboxTCP, "cboxTCP", BRect(10, 60, 60, 78), "TCP", B_CONTROL_ON,
		               &BuiltForm::Checked);
		// Changes the parent but not the look: what follows goes into the root view, still with
		// kStrip.
		build.In(fRoot);
		build.TextControl(&BuiltForm::tcRows, "tcRows", BRect(190, 10, 260, 28), "Last", "100", 35);
		build.Button(&BuiltForm::cbGo, "cbGo", BRect(190, 40, 240, 60), "Go", &BuiltForm::Invoked);
		build.With(kPanel).TextView(&BuiltForm::tvStatus, "tvStatus", BRect(1, 120, 190, 145),
		                            BRect(4, 4, 185, 21), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		build.With(kNoSize);
		// The trailing 21 is the view's own font size. StringView2 leaves it out and so keeps the
		// size of the look's font.
		build.StringView(&BuiltForm::StringView1, "StringView1", BRect(10, 80, 180, 100), "credit",
		                 B_ALIGN_CENTER, 21);
		build.StringView(&BuiltForm::StringView2, "StringView2", BRect(10, 100, 180, 118),
		                 "address", B_ALIGN_LEFT);
	}

	BuiltForm fForm;
	BView* fRoot = nullptr;
};

std::vector<std::string> ChildNames(BView* parent)
{
	// Children are listed in the order they were added, so comparing the names also checks that
	// each control went in last.
	std::vector<std::string> names;
	for (int32 i = 0; i < parent->CountChildren(); i++)
		names.push_back(parent->ChildAt(i)->Name());
	return names;
}

TEST_F(FormBuilderTest, EachViewTakesTheParentAndLookOfItsMoment)
{
	// StringView1 is left out because its own size of 21 would fail the font comparison below; it
	// has a test to itself.
	struct Row
	{
		BView* view;
		const char* name;
		BView* parent;
		const ControlLook& look;
	} rows[] = {
	    {fForm.Box1, "Box1", fRoot, kPanel},
	    {fForm.sb1, "sb1", fForm.Box1, kPanel},
	    {fForm.cboxTCP, "cboxTCP", fForm.Box1, kStrip},
	    {fForm.tcRows, "tcRows", fRoot, kStrip},
	    {fForm.cbGo, "cbGo", fRoot, kStrip},
	    {fForm.tvStatus, "tvStatus", fRoot, kPanel},
	    {fForm.StringView2, "StringView2", fRoot, kNoSize},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// An assertion, not an expectation, because the lines after it use the pointer.
		ASSERT_NE(row.view, nullptr) << "stored in its member";
		EXPECT_STREQ(row.view->Name(), row.name);
		EXPECT_EQ(row.view->Parent(), row.parent);
		EXPECT_FALSE(row.view->IsHidden(nullptr)) << "shown within the window";
		EXPECT_EQ(row.view->Flags(), row.look.flags);
		EXPECT_EQ(row.view->ViewColor(), row.look.viewColor);
		EXPECT_EQ(row.view->HighColor(), row.look.highColor);
		// Fonts are compared whole, size included. For cboxTCP a lasting 31 from kStrip would make
		// the font differ from be_bold_font.
		BFont font;
		row.view->GetFont(&font);
		// Set before the font, the look's size gives way to the font's own.
		EXPECT_TRUE(font == *row.look.font) << "size " << font.Size();
	}
	using Names = std::vector<std::string>;
	// The box's two children must not appear here, which shows that In moved the parent away and
	// back again.
	EXPECT_EQ(ChildNames(fRoot),
	          (Names{"Box1", "tcRows", "cbGo", "tvStatus", "StringView1", "StringView2"}));
	EXPECT_EQ(ChildNames(fForm.Box1), (Names{"sb1", "cboxTCP"}));
}

TEST_F(FormBuilderTest, AStringViewsOwnSizeIsSetAfterTheFontAndLasts)
{
	BFont font;
	fForm.StringView1->GetFont(&font);
	EXPECT_EQ(font.Size(), 21.0f);
	// The plain font with only its size changed: equality shows that the view's own size left the
	// family and style as the look set them.
	BFont plain(*be_plain_font);
	plain.SetSize(21);
	EXPECT_TRUE(font == plain);
	EXPECT_STREQ(fForm.StringView1->Text(), "credit");
	EXPECT_EQ(fForm.StringView1->Alignment(), B_ALIGN_CENTER);
	// The builder call gave no resizing mode, so this is the mode a string view gets by default.
	EXPECT_EQ(fForm.StringView1->ResizingMode(), (uint32)B_FOLLOW_NONE);
	EXPECT_EQ(fForm.StringView2->Alignment(), B_ALIGN_LEFT);
}

TEST_F(FormBuilderTest, EachClassGetsItsOwnSettingsAndOnlyItsOwnSlotIsBound)
{
	EXPECT_STREQ(fForm.Box1->Label(), "Box");
	EXPECT_EQ(fForm.Box1->Border(), B_FANCY_BORDER);
	EXPECT_EQ(fForm.Box1->ResizingMode(), (uint32)B_FOLLOW_LEFT_RIGHT);

	EXPECT_EQ(fForm.sb1->BarColor(), kBar.barColor);
	EXPECT_EQ(fForm.sb1->BarHeight(), 16);
	EXPECT_EQ(fForm.sb1->MaxValue(), 100);
	EXPECT_STREQ(fForm.sb1->Text(), "(leading)");
	EXPECT_STREQ(fForm.sb1->TrailingText(), "(trailing)");

	EXPECT_EQ(fForm.cboxTCP->Value(), B_CONTROL_ON);
	EXPECT_STREQ(fForm.cboxTCP->Label(), "TCP");
	// The slot is compared as a member pointer; nothing has to be clicked to see which handler was
	// bound.
	EXPECT_EQ(fForm.cboxTCP->OnChecked, &BuiltForm::Checked);
	EXPECT_EQ(fForm.cboxTCP->Message(), nullptr);

	EXPECT_STREQ(fForm.tcRows->Text(), "100");
	EXPECT_EQ(fForm.tcRows->Divider(), 35);
	// Both start as right, the opposite of what is expected, so the test fails if GetAlignment
	// writes nothing.
	alignment label = B_ALIGN_RIGHT, text = B_ALIGN_RIGHT;
	fForm.tcRows->GetAlignment(&label, &text);
	EXPECT_EQ(label, B_ALIGN_LEFT);
	EXPECT_EQ(text, B_ALIGN_LEFT);
	// The text control was built without a handler, so its slots must still be null.
	EXPECT_EQ(fForm.tcRows->OnInvoked, nullptr);
	EXPECT_EQ(fForm.tcRows->OnKeyDown, nullptr);

	EXPECT_FALSE(fForm.cbGo->IsDefault());
	EXPECT_EQ(fForm.cbGo->OnInvoked, &BuiltForm::Invoked);
	EXPECT_EQ(fForm.cbGo->OnMouseDown, nullptr);
	EXPECT_EQ(fForm.cbGo->Owner, &fForm);

	EXPECT_STREQ(fForm.tvStatus->Text(), "");
	EXPECT_EQ(fForm.tvStatus->TextRect(), BRect(4, 4, 185, 21));
	EXPECT_EQ(fForm.tvStatus->ResizingMode(), (uint32)(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM));

	// The casts give the list one element type; the three wrappers are different classes, which a
	// braced list in a loop cannot mix.
	for (BControl* control :
	     {(BControl*)fForm.cboxTCP, (BControl*)fForm.tcRows, (BControl*)fForm.cbGo}) {
		EXPECT_TRUE(control->IsEnabled()) << control->Name();
		EXPECT_EQ(control->ResizingMode(), (uint32)B_FOLLOW_NONE) << control->Name();
	}
}

TEST_F(FormBuilderTest, MenusGoIntoTheBarAndItemsIntoTheirMenu)
{
	auto* bar = new BMenuBar(BRect(0, 0, 199, 19), "MainMenu");
	// A second builder on the same form. The bar and the menu are passed to the calls themselves,
	// so the root view given here receives no child from them.
	FormBuilder<BuiltForm> build(&fForm, fRoot, kPanel);
	build.Menu(&BuiltForm::mFile, bar, "File");
	// Needs mFile, which the call before fills, so the menu has to be built before its items.
	build.MenuItem(&BuiltForm::mQuit, fForm.mFile, "Quit", &BuiltForm::Invoked);
	// The test adds the bar itself; from then on the window deletes it, and the menu and item
	// along with it.
	fWindow->AddChild(bar);
	ASSERT_EQ(bar->CountItems(), 1);
	EXPECT_EQ(bar->SubmenuAt(0), fForm.mFile);
	EXPECT_EQ(fForm.mFile->Layout(), B_ITEMS_IN_COLUMN);
	ASSERT_EQ(fForm.mFile->CountItems(), 1);
	BMenuItem* item = fForm.mFile->ItemAt(0);
	EXPECT_EQ(item, fForm.mQuit);
	EXPECT_STREQ(item->Label(), "Quit");
	// Starts at 1 so that the 0 expected below can only have been written by Shortcut, meaning the
	// item has neither a key nor modifiers.
	uint32 modifiers = 1;
	EXPECT_EQ(item->Shortcut(&modifiers), 0);
	EXPECT_EQ(modifiers, 0u);
	EXPECT_EQ(item->Message(), nullptr);
	EXPECT_TRUE(item->IsEnabled());
	EXPECT_FALSE(item->IsMarked());
	EXPECT_EQ(fForm.mQuit->OnInvoked, &BuiltForm::Invoked);
	EXPECT_EQ(fForm.mQuit->Owner, &fForm);
}

}  // namespace
