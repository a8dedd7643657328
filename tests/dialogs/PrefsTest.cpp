// The Preferences window on the headless display: the window and its seven
// controls as built and drawn, typing and Tab in the fields, the password
// hidden on the screen and kept from the clipboard, Save that does nothing,
// and Cancel and the close box closing only this window.

#include <Button.h>
#include <Font.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShownForm.h"
#include "support/TextViewHarness.h"
#include "wPrefs.h"
#include "wPrefsView.h"

using dialogs::Display;
using dialogs::ShownForm;

namespace {

// Opens real Preferences windows beside a plain main window, drives them with injected clicks and
// keys, and compares the form's state with the pixels and the clipboard of the display. OpenPrefs
// makes, shows and activates a form; FieldOf and InField turn the frames below into places to look
// at and click. Input sent through a ShownForm waits until the window has handled it, so texts and
// focus can be read next, under the window's lock. Tests that compare pixels also settle the
// window first, so that pending redraws are presented.
const rgb_color kBlack = {0, 0, 0, 0};
const rgb_color kPanel = {216, 216, 216, 0};
// Differs from kPanel in alpha alone; the buttons and the notice carry this value as their view
// colour, the fields and the form the other.
const rgb_color kOpaquePanel = {216, 216, 216, 255};
// Six bullets of three bytes each, one for each character of kSecret. Hiding by bytes would show
// seven, since the accented letter takes two.
const char kBullets[] = "\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2";
const char kSecret[] = "s3cr\xc3\xa9t";  // six characters, one of two bytes

// The fields' frames in the window; each field proper starts at the
// divider, 80 pixels in.
const BRect kServerFrame(10, 15, 200, 35);
// The rows are 45 pixels apart, with tops at 15, 60, 105 and 150, and of equal size, so the pixels
// of two fields can be compared one to one.
const BRect kDatabaseFrame(10, 60, 200, 80);
const BRect kUserFrame(10, 105, 200, 125);
const BRect kPasswordFrame(10, 150, 200, 170);
// The middle of the Save button's frame (130, 180, 200, 205), with 192.5 rounded down; kCancel is
// the same for its own button.
const BPoint kSave(165, 192);
const BPoint kCancel(45, 192);

// Leaves out the label: kServerFrame (10, 15, 200, 35) gives (90, 15, 200, 35).
BRect FieldOf(BRect control)
{
	return BRect(control.left + 80, control.top, control.right, control.bottom);
}

// The centre of the part that takes typing, (145, 25) for the Server field; the centre of the
// whole control would depend on the divider.
BPoint InField(BRect control)
{
	BRect field = FieldOf(control);
	return BPoint((field.left + field.right) / 2, (field.top + field.bottom) / 2);
}

// Accepts the black of the labels and refuses both the panel's 216 grey and the notice's dark red,
// whose red of 187 is over the limit.
bool IsDark(uint32 rgb)
{
	return dialogs::Red(rgb) < 100 && dialogs::Green(rgb) < 100;
}

class PrefsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Done before any window opens: a caret that blinks would change pixels at moments the
		// tests do not choose.
		BPrivate::CaretBlinker::SetInterval(harness::kNoBlink);
		fMain = std::make_unique<ShownForm>(new BWindow(BRect(13, 40, 741, 646), "Vantarel 0.06",
		                                                B_DOCUMENT_WINDOW_LOOK,
		                                                B_NORMAL_WINDOW_FEEL, 0));
	}

	std::unique_ptr<ShownForm> OpenPrefs()
	{
		// As the form may be gone once it closes, fPrefs is only a way to its members under the
		// lock; the returned ShownForm is what quits it at the end of a test.
		fPrefs = new TwPrefs;
		auto prefs = std::make_unique<ShownForm>(fPrefs);
		prefs->Activate();
		return prefs;
	}

	// The four fields' texts, Server first.
	std::vector<std::string> Texts(ShownForm& prefs)
	{
		// Copied into strings under the lock, since the text a control returns belongs to the
		// control. If the window is gone the check fails and the list stays empty.
		std::vector<std::string> texts;
		EXPECT_TRUE(prefs.Locked([&] {
			for (BTextControl* field : Fields())
				texts.push_back(field->Text());
		}));
		return texts;
	}

	// The member that holds the keyboard focus, or "none"; read locked.
	std::string Focused()
	{
		// The focus sits on the text view inside a control, so that view is asked, but the name
		// given back is the control's.
		for (BTextControl* field : Fields()) {
			if (field->TextView()->IsFocus())
				return field->Name();
		}
		for (BButton* button : {(BButton*)fPrefs->cbPrefsOK, (BButton*)fPrefs->cbPrefsCancel}) {
			if (button->IsFocus())
				return button->Name();
		}
		return "none";
	}

	// Reads the members through fPrefs, so the caller must hold the window's lock.
	std::vector<BTextControl*> Fields() const
	{
		return {fPrefs->tcPrefsServer, fPrefs->tcPrefsDB, fPrefs->tcPrefsUser, fPrefs->tcPrefsPWD};
	}

	std::unique_ptr<ShownForm> fMain;
	TwPrefs* fPrefs = nullptr;  // the last one opened; follow only while it is locked
};

}  // namespace

TEST_F(PrefsTest, TheWindowIsANormalWindowOfFixedSize)
{
	auto prefs = OpenPrefs();
	ASSERT_TRUE(prefs->Locked([&] {
		EXPECT_EQ(fPrefs->Frame(), BRect(96, 176, 313, 436));
		EXPECT_STREQ(fPrefs->Title(), "Preferences");
		EXPECT_EQ(fPrefs->Look(), B_DOCUMENT_WINDOW_LOOK);
		EXPECT_EQ(fPrefs->Feel(), B_NORMAL_WINDOW_FEEL);
		EXPECT_EQ(fPrefs->Flags(), (uint32)B_NOT_RESIZABLE);
		EXPECT_EQ(fPrefs->Workspaces(), (uint32)B_CURRENT_WORKSPACE);
		EXPECT_FALSE(fPrefs->IsMainForm);

		TFormView* view = fPrefs->FormView;
		ASSERT_NE(dynamic_cast<TwPrefsView*>(view), nullptr);
		EXPECT_STREQ(view->Name(), "wPrefsView");
		EXPECT_EQ(view->Frame(), fPrefs->Bounds());
		EXPECT_EQ(view->ViewColor(), kPanel);
		EXPECT_EQ(view->HighColor(), kBlack);
		BFont font;
		view->GetFont(&font);
		EXPECT_EQ(font.Size(), 10.0f);
		EXPECT_EQ(view->CountChildren(), 7);
	}));

	auto info = Display().Window(prefs->Id());
	ASSERT_TRUE(info.has_value());
	// Inclusive edges again: 313 - 96 + 1 = 218 and 436 - 176 + 1 = 261.
	dialogs::ExpectFixedFrame(*info, 96, 176, 218, 261);
	EXPECT_EQ(info->kind, display::WindowKind::kNormal);
	// No owner window: unlike a floating window, this one is not tied to the main window.
	EXPECT_EQ(info->transientFor, 0u);
	EXPECT_TRUE(info->bordered);
	EXPECT_FALSE(info->acceptsFirstClick);
}

TEST_F(PrefsTest, TheControlsAreBuiltAsDesigned)
{
	auto prefs = OpenPrefs();
	struct Case
	{
		const char* name;
		// Called only inside Locked below; the table itself is built without the lock, when fPrefs
		// must not be followed.
		std::function<BView*()> member;
		BRect frame;
		std::string text;  // a field's label, a button's label, the notice
		rgb_color viewColor;
		rgb_color highColor;
	};
	// Listed in the order the views were added, because the loop uses the index to find the child.
	// Tab follows the same order through the fields and buttons.
	const std::vector<Case> cases = {
	    {"tcPrefsServer", [&] { return fPrefs->tcPrefsServer; }, kServerFrame, "Server", kPanel,
	     kBlack},
	    {"tcPrefsDB", [&] { return fPrefs->tcPrefsDB; }, kDatabaseFrame, "Database", kPanel,
	     kBlack},
	    {"tcPrefsUser", [&] { return fPrefs->tcPrefsUser; }, kUserFrame, "UserID", kPanel, kBlack},
	    {"tcPrefsPWD", [&] { return fPrefs->tcPrefsPWD; }, kPasswordFrame, "Password", kPanel,
	     kBlack},
	    {"cbPrefsOK", [&] { return fPrefs->cbPrefsOK; }, BRect(130, 180, 200, 205), "Save",
	     kOpaquePanel, kBlack},
	    {"cbPrefsCancel", [&] { return fPrefs->cbPrefsCancel; }, BRect(10, 180, 80, 205), "Cancel",
	     kOpaquePanel, kBlack},
	    {"StringView1", [&] { return fPrefs->StringView1; }, BRect(9, 217, 221, 250),
	     "This is not implemented yet", kOpaquePanel, rgb_color{187, 0, 0, 0}},
	};
	ASSERT_TRUE(prefs->Locked([&] {
		for (size_t i = 0; i < cases.size(); i++) {
			const Case& test = cases[i];
			SCOPED_TRACE(test.name);
			BView* view = test.member();
			ASSERT_NE(view, nullptr);
			EXPECT_EQ(fPrefs->FormView->ChildAt((int32)i), view) << "made in this order";
			EXPECT_EQ(fPrefs->FindView(test.name), view);
			EXPECT_EQ(view->Frame(), test.frame);
			EXPECT_FALSE(view->IsHidden());
			// A text control hands the navigation to its field, which takes
			// the focus for it.
			auto* field = dynamic_cast<BTextControl*>(view);
			BView* navigable = field != nullptr ? field->TextView() : view;
			// Masks the navigation flag out, so one check serves the fields, the buttons and the
			// notice alike.
			EXPECT_EQ(view->Flags() & ~B_NAVIGABLE, (uint32)B_WILL_DRAW);
			EXPECT_NE(navigable->Flags() & B_NAVIGABLE, 0u);
			EXPECT_EQ(view->ResizingMode(), (uint32)B_FOLLOW_NONE);
			EXPECT_EQ(view->ViewColor(), test.viewColor);
			EXPECT_EQ(view->HighColor(), test.highColor);
			BFont font;
			view->GetFont(&font);
			EXPECT_EQ(font.Size(), be_plain_font->Size()) << "the plain font's own size";
			EXPECT_EQ(dialogs::FaceOf(font), dialogs::FaceOf(*be_plain_font));
			if (field != nullptr) {
				EXPECT_EQ(field->Label(), test.text);
				EXPECT_STREQ(field->Text(), "");
				EXPECT_EQ(field->Divider(), 80.0f);
				alignment label, text;
				field->GetAlignment(&label, &text);
				EXPECT_EQ(label, B_ALIGN_LEFT);
				EXPECT_EQ(text, B_ALIGN_LEFT);
				EXPECT_TRUE(field->IsEnabled());
				EXPECT_EQ(field->Message(), nullptr);
				// Both sides are true for the password field and false for the other three, so
				// hiding the wrong field fails as well.
				EXPECT_EQ(field->TextView()->IsTypingHidden(), view == fPrefs->tcPrefsPWD);
				// With no handler and no message set, pressing Enter in a field has nothing to
				// call.
				EXPECT_EQ(static_cast<TTextControl<TwPrefs>*>(field)->OnInvoked, nullptr);
			} else if (auto* button = dynamic_cast<BButton*>(view)) {
				EXPECT_EQ(button->Label(), test.text);
				EXPECT_TRUE(button->IsEnabled());
				EXPECT_FALSE(button->IsDefault());
				EXPECT_EQ(button->Message(), nullptr);
			} else if (auto* notice = dynamic_cast<BStringView*>(view)) {
				EXPECT_EQ(notice->Text(), test.text);
				EXPECT_EQ(notice->Alignment(), B_ALIGN_LEFT);
			}
		}
		EXPECT_EQ(fPrefs->cbPrefsOK->OnInvoked, &TwPrefs::cbPrefsOKInvoked);
		EXPECT_EQ(fPrefs->cbPrefsCancel->OnInvoked, &TwPrefs::cbPrefsCancelInvoked);
		EXPECT_EQ(fPrefs->tcPrefsServer->Owner, fPrefs);
	}));
}

// Four empty fields with their labels, and the notice in dark red from the
// left of its line.
TEST_F(PrefsTest, TheFieldsAreEmptyAndTheNoticeIsDarkRed)
{
	auto prefs = OpenPrefs();
	ASSERT_TRUE(prefs->Settle());
	for (BRect control : {kServerFrame, kDatabaseFrame, kUserFrame, kPasswordFrame}) {
		SCOPED_TRACE(control.top);
		// Columns 10 to 89; the field itself starts at 90, so the two searches do not overlap.
		BRect label(control.left, control.top, control.left + 79, control.bottom);
		EXPECT_TRUE(dialogs::InkBounds(*prefs, label, IsDark).IsValid()) << "a label";
		// Three pixels are taken off each side so that the field's edges are not mistaken for
		// text.
		EXPECT_FALSE(
		    dialogs::InkBounds(*prefs, FieldOf(control).InsetByCopy(3, 3), IsDark).IsValid())
		    << "an empty field";
	}
	// Stops at 216 although the view's frame runs to 221: the window's last column is 217, and
	// there are no pixels to read beyond it.
	const BRect notice(9, 217, 216, 250);
	// The notice's (187, 0, 0) passes, while the grey panel fails on green and blue.
	BRect red = dialogs::InkBounds(*prefs, notice, [](uint32 rgb) {
		return dialogs::Red(rgb) > 120 && dialogs::Green(rgb) < 80 && dialogs::Blue(rgb) < 80;
	});
	ASSERT_TRUE(red.IsValid()) << "no dark red text";
	EXPECT_LE(red.left - notice.left, 4) << "from the left";
	EXPECT_FALSE(dialogs::InkBounds(*prefs, notice, IsDark).IsValid()) << "nothing but red";
}

TEST_F(PrefsTest, TheFieldsTakeTypingAndTabGoesThroughThemInOrder)
{
	auto prefs = OpenPrefs();
	prefs->Click(InField(kServerFrame));
	const std::vector<std::string> typed = {"db.example.org", "snort", "reader", "pw"};
	// The click has already put the focus in the first field, so Tab comes before the second,
	// third and fourth texts only.
	for (size_t i = 0; i < typed.size(); i++) {
		if (i > 0)
			prefs->Key(harness::KeyByte(B_TAB));
		prefs->Type(typed[i]);
	}
	EXPECT_EQ(Texts(*prefs), typed);
	std::vector<std::string> focus;
	// The focus is in the password field now; two more Tabs must go on to Save and then Cancel.
	for (int i = 0; i < 2; i++) {
		prefs->Key(harness::KeyByte(B_TAB));
		ASSERT_TRUE(prefs->Locked([&] { focus.push_back(Focused()); }));
	}
	EXPECT_EQ(focus, (std::vector<std::string>{"cbPrefsOK", "cbPrefsCancel"}));

	// Enter in a field invokes it, which nothing hears.
	prefs->Click(InField(kDatabaseFrame));
	prefs->Key(harness::KeyByte(B_ENTER));
	EXPECT_TRUE(prefs->Sync());
	// Enter must also leave the texts alone, adding no line break to the Database field.
	EXPECT_EQ(Texts(*prefs), typed);
}

TEST_F(PrefsTest, SaveDoesNothingAndTheWindowStays)
{
	auto prefs = OpenPrefs();
	prefs->Click(InField(kUserFrame));
	prefs->Type("reader");
	// Counted before the clicks, so that a message box or other window opened by Save would show
	// as a difference.
	size_t windows = Display().Windows().size();
	prefs->Click(kSave);
	prefs->Click(kSave);
	EXPECT_TRUE(prefs->Settle());
	EXPECT_TRUE(prefs->IsOpen());
	EXPECT_EQ(Texts(*prefs), (std::vector<std::string>{"", "", "reader", ""}));
	EXPECT_EQ(Display().Windows().size(), windows);
}

TEST_F(PrefsTest, CancelAndTheCloseBoxCloseOnlyTheirOwnWindow)
{
	auto first = OpenPrefs();
	auto second = OpenPrefs();
	EXPECT_EQ(dialogs::WindowsTitled("Preferences").size(), 2u) << "one window each";
	first->Click(InField(kServerFrame));
	// Gives the window something to lose: Cancel must close it all the same, without staying open
	// to ask.
	first->Type("typed, then thrown away");
	first->Click(kCancel);
	EXPECT_TRUE(first->WaitUntilClosed());
	EXPECT_TRUE(second->IsOpen());
	EXPECT_TRUE(fMain->IsOpen());
	EXPECT_EQ(dialogs::WindowsTitled("Preferences").size(), 1u);

	Display().InjectCloseRequest(second->Id());
	EXPECT_TRUE(second->WaitUntilClosed());
	// The main window must still answer after both closings, not merely exist.
	EXPECT_TRUE(fMain->Sync());
	EXPECT_TRUE(dialogs::WindowsTitled("Preferences").empty());
}

// The password field shows exactly what a field holding six bullets shows,
// while its text is what was typed.
TEST_F(PrefsTest, ThePasswordFieldShowsBulletsForWhatIsTyped)
{
	auto prefs = OpenPrefs();
	prefs->Click(InField(kPasswordFrame));
	prefs->Type(kSecret);
	// Puts plain bullets in the UserID field, which does not hide its text, as the picture to
	// compare with.
	ASSERT_TRUE(prefs->Locked([&] { fPrefs->tcPrefsUser->SetText(kBullets); }));
	// Moves the focus to a third field; otherwise the password field would have the caret and the
	// UserID field would not, and their pixels would differ.
	prefs->Click(InField(kServerFrame));
	ASSERT_TRUE(prefs->Settle());
	// The field must keep the real characters: bullets in the text itself would look right on the
	// screen but lose what was typed.
	ASSERT_TRUE(prefs->Locked([&] { EXPECT_STREQ(fPrefs->tcPrefsPWD->Text(), kSecret); }));
	std::vector<uint32> password = harness::PixelsIn(prefs->Id(), FieldOf(kPasswordFrame));
	EXPECT_EQ(harness::Differing(password, harness::PixelsIn(prefs->Id(), FieldOf(kUserFrame))), 0)
	    << "six bullets";
	// Guards the comparison above, which two blank fields would also pass.
	EXPECT_GT(harness::Differing(password, harness::PixelsIn(prefs->Id(), FieldOf(kDatabaseFrame))),
	          0)
	    << "not an empty field";
}

TEST_F(PrefsTest, ThePasswordNeverReachesTheClipboard)
{
	const std::string before = "what the clipboard held";
	// A known text put there first, so that any write to the clipboard, even of bullets, is
	// noticed.
	Display().SetClipboardText(before);
	auto prefs = OpenPrefs();
	prefs->Click(InField(kPasswordFrame));
	prefs->Type(kSecret);
	struct Keys
	{
		std::string bytes;
		uint32 modifiers;
	};
	// Selecting everything has to come first: with nothing selected, copy and cut would have
	// nothing to take and the test would prove nothing.
	const Keys copyAndCut[] = {
	    {"a", harness::kCtrl},                         // select it all
	    {"c", harness::kCtrl},                         // copy
	    {"x", harness::kCtrl},                         // cut
	    {harness::KeyByte(B_INSERT), harness::kCtrl},  // the older copy
	    {harness::KeyByte(B_DELETE), B_SHIFT_KEY},     // the older cut
	};
	for (const Keys& keys : copyAndCut)
		prefs->Key(keys.bytes, keys.modifiers);
	EXPECT_EQ(Display().ClipboardText(), before);
	// The cuts must not delete the text either.
	ASSERT_TRUE(prefs->Locked([&] { EXPECT_STREQ(fPrefs->tcPrefsPWD->Text(), kSecret); }));

	// The same keys in another field do reach the clipboard.
	prefs->Click(InField(kUserFrame));
	prefs->Type("reader");
	prefs->Key("a", harness::kCtrl);
	prefs->Key("c", harness::kCtrl);
	// Shows that the keys do work when the text is not hidden, so the unchanged clipboard above is
	// not due to keys that were ignored.
	EXPECT_EQ(Display().ClipboardText(), "reader");
}

TEST_F(PrefsTest, MessagesTheWindowDoesNotKnowArePassedOn)
{
	auto prefs = OpenPrefs();
	// Sent to the window itself and caught by a recorder placed after it in the handler chain; a
	// code the window kept to itself would be absent here.
	EXPECT_EQ(dialogs::CodesPassedOn(*prefs, {'tst1', 'tst2'}),
	          (std::vector<uint32>{'tst1', 'tst2'}));
	EXPECT_TRUE(prefs->IsOpen());
}
