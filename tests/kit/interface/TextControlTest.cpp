// Text controls: every key typed into the field reaches the control's
// KeyDown once (Enter as B_ENTER), Enter invokes with the text as it stands
// and leaves the default button alone, the field holds the focus for the
// control, and the label, divider and field frame are where they belong.

#include <Button.h>
#include <ControlPainter.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "support/TextViewHarness.h"

using harness::Display;
using harness::Hex;
using harness::kCtrl;
using harness::KeyByte;
using harness::Log;

namespace {

// Types and clicks into text controls in a harness window and compares what happened with an
// expected log. LoggingTextControl writes its keys, invocations and focus draws to the fixture's
// log, and messages sent to the inbox appear in the same log, so one comparison checks both
// content and order. Tests call Start and mostly Activate before sending input, and TakeLog to
// drop the entries of their preparations. State is read through fProbe->Run; pixels are read after
// Settle.
constexpr uint32 kMsgEntered = 'entr';
constexpr uint32 kMsgModified = 'modf';
constexpr uint32 kMsgPressed = 'prsd';
// The field's frame on the panel: the bevel's dark side, and the inner line.
constexpr uint32 kBevelShadow = 0xb8b8b8;
constexpr uint32 kInnerFrame = 0x808080;
// Counted from the control's left edge: for a control at x = 10 the field's frame starts at x =
// 60.
constexpr float kDivider = 50;

std::string hex_bytes(const char* bytes, int32 numBytes)
{
	std::string text;
	char digits[3];
	for (int32 i = 0; i < numBytes; i++) {
		// Without the cast a byte such as 0xc3 could be negative and print as ffffffc3, of which
		// the buffer would keep only "ff".
		snprintf(digits, sizeof(digits), "%02x", (unsigned char)bytes[i]);
		text += digits;
	}
	return text;
}

// As the program's wrapper: the platform's work first, then the log; and
// whether each Draw comes with a focus change of the field.
class LoggingTextControl : public BTextControl
{
public:
	LoggingTextControl(BRect frame, const char* name, const char* label, const char* text,
	                   BMessage* message, Log* log)
	    : BTextControl(frame, name, label, text, message), fLog(log)
	{
	}

	// Logging after the base call puts whatever the key set off at once before the key itself,
	// which is why Enter gives "invoked x" and then "key 0a".
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		BTextControl::KeyDown(bytes, numBytes);
		fLog->push_back("key " + hex_bytes(bytes, numBytes));
	}

	void KeyUp(const char* bytes, int32 numBytes) override
	{
		BTextControl::KeyUp(bytes, numBytes);
		// Counted instead of logged, so that releases do not appear between the entries the tests
		// compare.
		fKeyUps++;
	}

	// The text is logged as it stands when the control is invoked, which shows that the last edits
	// are already in it.
	status_t Invoke(BMessage* message = NULL) override
	{
		status_t status = BTextControl::Invoke(message);
		fLog->push_back(std::string("invoked ") + Text());
		return status;
	}

	void Draw(BRect updateRect) override
	{
		// Tells a draw caused by the field's focus change from any other; the field's own focus
		// then tells which way it went.
		if (IsFocusChanging())
			fLog->push_back(TextView()->IsFocus() ? "gained" : "lost");
		BTextControl::Draw(updateRect);
	}

	int32 fKeyUps = 0;

private:
	// Belongs to the fixture, which must keep it for as long as the control can draw or take keys.
	Log* fLog;
};

// Lets only digits reach its field, as a row-count field might.
class DigitsControl : public BTextControl
{
public:
	DigitsControl(BRect frame) : BTextControl(frame, "digits", "Rows", "", NULL) {}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		// Returning before the base call is what keeps a key from the field. Only single-byte
		// letters stop here; digits, control keys such as Backspace and characters of several
		// bytes go on.
		if (numBytes == 1 && isalpha((unsigned char)bytes[0]))
			return;
		BTextControl::KeyDown(bytes, numBytes);
	}
};

class TextControlTest : public harness::ControlWindowTest
{
protected:
	void SetUp() override
	{
		ControlWindowTest::SetUp();
		// Set before the controls are made, so that a blinking caret does not change the pixels
		// the tests compare.
		BPrivate::CaretBlinker::SetInterval(harness::kNoBlink);
		// Receives the messages of the first control and the button; they show up in the log as
		// "entr 0" and "prsd 0".
		BHandler* inbox = MakeInbox();
		fFirst = new LoggingTextControl(BRect(10, 10, 169, 29), "server", "Server", "localhost",
		                                new BMessage(kMsgEntered), &fLog);
		fFirst->SetDivider(kDivider);
		fSecond = new BTextControl(BRect(10, 40, 169, 59), "rows", "Last", "100", NULL);
		fButton = new BButton(BRect(200, 10, 279, 33), "ok", "OK", new BMessage(kMsgPressed));
		fWindow->AddChild(fFirst);
		fWindow->AddChild(fSecond);
		fWindow->AddChild(fButton);
		EXPECT_EQ(fFirst->SetTarget(inbox), B_OK);
		EXPECT_EQ(fButton->SetTarget(inbox), B_OK);
	}

	// Which control's field has the focus ("server", "rows"), else the
	// focus view's name.
	std::string Focused()
	{
		// The focus lies with the text view inside a control, never with the control, so the two
		// fields are recognised by pointer and only other views by name.
		std::string name = "none";
		EXPECT_TRUE(fProbe->Run([&] {
			BView* focus = fWindow->CurrentFocus();
			if (focus == fFirst->TextView())
				name = "server";
			else if (focus == fSecond->TextView())
				name = "rows";
			else if (focus != NULL)
				name = focus->Name();
		}));
		return name;
	}

	std::string FirstText()
	{
		std::string text;
		EXPECT_TRUE(fProbe->Run([&] { text = fFirst->Text(); }));
		return text;
	}

	LoggingTextControl* fFirst = NULL;
	BTextControl* fSecond = NULL;
	BButton* fButton = NULL;
};

}  // namespace

TEST_F(TextControlTest, EveryKeyTypedInTheFieldReachesKeyDownOnce)
{
	Start();
	Activate();
	ASSERT_TRUE(fProbe->Run([&] { fFirst->MakeFocus(); }));
	EXPECT_EQ(Focused(), "server") << "the control's focus is its field's";
	// Drops what focusing itself logged, such as "gained".
	TakeLog();
	Key("x");
	Key("\xc3\xa9");
	Key(KeyByte(B_BACKSPACE));
	Key(KeyByte(B_LEFT_ARROW));
	Key("a", kCtrl);
	Key(KeyByte(B_ENTER));
	// The two-byte character arrives as one key, and Ctrl+A as a plain 0x61. The message comes
	// last because it is delivered only after the key has been handled.
	EXPECT_EQ(TakeLog(), (Log{"key 78", "key c3a9", "key 08", "key 1c", "key 61", "invoked x",
	                          "key 0a", "entr 0"}))
	    << "Enter invokes before the hook's own work, and arrives as 0x0a";
	EXPECT_EQ(FirstText(), "x") << "the field edited with each key once: typed over the "
	                               "selection focusing made, then erased";
	ASSERT_TRUE(fProbe->Run([&] {
		int32 start = 0, end = 0;
		fFirst->TextView()->GetSelection(&start, &end);
		EXPECT_EQ(start, 0);
		EXPECT_EQ(end, 1) << "Ctrl+A reached the field too";
		EXPECT_EQ(fFirst->fKeyUps, 6) << "and each release the control's KeyUp";
	}));
}

TEST_F(TextControlTest, AKeyDownOverrideDecidesWhatTheFieldGets)
{
	auto* digits = new DigitsControl(BRect(10, 70, 169, 89));
	fWindow->AddChild(digits);
	Start();
	Activate();
	ASSERT_TRUE(fProbe->Run([&] { digits->MakeFocus(); }));
	// The override swallows "a" and "b", so the field is left with "123".
	Display().InjectText(fId, "1a2b3");
	ASSERT_TRUE(fProbe->Run([&] { EXPECT_STREQ(digits->Text(), "123"); }));
}

TEST_F(TextControlTest, EnterInATextControlIsNotTheDefaultButtons)
{
	Start();
	Activate();
	ASSERT_TRUE(fProbe->Run([&] {
		fButton->MakeDefault(true);
		fFirst->MakeFocus();
	}));
	// Focusing selected "localhost", so the typed text replaces it, and Enter invokes with "db1"
	// alone.
	Display().InjectText(fId, "db1");
	TakeLog();
	Key(KeyByte(B_ENTER));
	EXPECT_EQ(TakeLog(), (Log{"invoked db1", "key 0a", "entr 0"})) << "the button stays up";

	auto* bare = new BTextView(BRect(10, 100, 169, 119), "bare", BRect(2, 2, 157, 17),
	                           B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	// The window is running by now, so the view is added through the probe, unlike those added
	// before Start.
	ASSERT_TRUE(fProbe->Run([&] {
		fWindow->AddChild(bare);
		bare->MakeFocus();
	}));
	Key(KeyByte(B_ENTER));
	// "lost" is the first control's draw as the focus leaves it. The bare view logs nothing, so
	// Enter shows only in the button's message.
	EXPECT_EQ(TakeLog(), (Log{"lost", "prsd 0"}))
	    << "a bare text view leaves Enter to the default button";
}

TEST_F(TextControlTest, TabMovesFromFieldToFieldAndClicksOnTheLabelFocusTheField)
{
	Start();
	Activate();
	Key(KeyByte(B_TAB));
	EXPECT_EQ(Focused(), "server");
	Key(KeyByte(B_TAB));
	EXPECT_EQ(Focused(), "rows") << "the control itself is no stop";
	Key(KeyByte(B_TAB));
	EXPECT_EQ(Focused(), "ok");
	Key(KeyByte(B_TAB), B_SHIFT_KEY);
	EXPECT_EQ(Focused(), "rows");
	ASSERT_TRUE(fProbe->Run([&] {
		int32 start = 0, end = 0;
		fSecond->TextView()->GetSelection(&start, &end);
		// The text is "100", so a selection of three bytes is all of it.
		EXPECT_EQ(end - start, 3) << "a field tabbed into has its text selected";
	}));
	// x = 15 is left of the divider, which lies at x = 60, so the click meets the label and not
	// the field.
	Click(BPoint(15, 20));
	EXPECT_EQ(Focused(), "server") << "a click on the label";

	ASSERT_TRUE(fProbe->Run([&] { fSecond->SetEnabled(false); }));
	// The focus is on "server" after the click, so reaching "ok" with one Tab means "rows" was
	// passed over.
	Key(KeyByte(B_TAB));
	EXPECT_EQ(Focused(), "ok") << "a disabled field is skipped";
	Click(BPoint(120, 50));
	EXPECT_EQ(Focused(), "ok") << "and takes no click";
}

TEST_F(TextControlTest, DrawSeesTheFieldsFocusChangeOnce)
{
	Start();
	Activate();
	TakeLog();
	ASSERT_TRUE(fProbe->Run([&] { fFirst->MakeFocus(); }));
	Settle();
	EXPECT_EQ(TakeLog(), (Log{"gained"}));
	ASSERT_TRUE(fProbe->Run([&] { fFirst->Invalidate(); }));
	Settle();
	EXPECT_EQ(TakeLog(), Log{}) << "a later redraw is no focus change";
	Key(KeyByte(B_TAB));
	Settle();
	// Tab goes through the control's KeyDown like any other key; the draw for the lost focus comes
	// after it.
	EXPECT_EQ(TakeLog(), (Log{"key 09", "lost"}));
}

TEST_F(TextControlTest, TheLabelSitsLeftOfTheDividerAndTheFieldRightOfIt)
{
	Start();
	Settle();
	int32 left = 10, middle = 19;
	int32 field = left + (int32)kDivider;
	int labelInk = 0, gapInk = 0;
	for (int32 y = 10; y <= 29; y++) {
		// The label is looked for in columns 10 to 55; the four columns from 56 to 59 must stay
		// free of ink.
		for (int32 x = left; x < field - 4; x++)
			labelInk += (Pixel(x, y) & 0xff) < 0x80;
		for (int32 x = field - 4; x < field; x++)
			gapInk += (Pixel(x, y) & 0xff) < 0x80;
	}
	EXPECT_GT(labelInk, 15) << "the label in the control's high colour";
	EXPECT_EQ(gapInk, 0) << "clear of the field";
	// From the left the columns are the bevel at 60, the inner frame at 61 and the white field at
	// 63. The right side mirrors them with the inner frame at 168 and the bevel at 169.
	EXPECT_EQ(Hex(Pixel(field, middle)), Hex(kBevelShadow)) << "the bevel at the divider";
	EXPECT_EQ(Hex(Pixel(field + 1, middle)), Hex(kInnerFrame)) << "then the dark inner frame";
	EXPECT_EQ(Hex(Pixel(field + 3, middle)), Hex(kWhite)) << "a white field";
	EXPECT_EQ(Hex(Pixel(168, middle)), Hex(kInnerFrame));
	EXPECT_EQ(Hex(Pixel(169, middle)), Hex(kWhite)) << "the light side of the bevel";
	EXPECT_EQ(Hex(Pixel(field + 20, 11)), Hex(kInnerFrame)) << "the frame's top";

	Activate();
	ASSERT_TRUE(fProbe->Run([&] { fFirst->MakeFocus(); }));
	Settle();
	EXPECT_EQ(Hex(Pixel(field + 1, middle)), Hex(kFocusBlue)) << "focused: the frame shows it";

	ASSERT_TRUE(fProbe->Run([&] {
		fFirst->SetDivider(80);
		EXPECT_EQ(fFirst->Divider(), 80);
		// In the control's own coordinates: the divider at 80 plus two pixels of frame.
		EXPECT_EQ(fFirst->TextView()->Frame().left, 82) << "the field inside its frame";
	}));
	Settle();
	// The field's frame now starts at x = 90, so column 63, white before, lies outside the field,
	// and column 93 is inside it.
	EXPECT_NE(Hex(Pixel(field + 3, middle)), Hex(kWhite)) << "the field moved with the divider";
	EXPECT_EQ(Hex(Pixel(left + 83, middle)), Hex(kWhite));
}

TEST_F(TextControlTest, TheTextAndItsSettingsAreTheFields)
{
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_STREQ(fSecond->Text(), "100");
		fSecond->SetText("250\n");
		// The newline is kept as a blank, not dropped, so the length is 4 and not 3.
		EXPECT_STREQ(fSecond->Text(), "250 ") << "one line, as any text view's";
		EXPECT_EQ(fSecond->TextLength(), 4);
		fSecond->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_CENTER);
		alignment label = B_ALIGN_LEFT, text = B_ALIGN_LEFT;
		fSecond->GetAlignment(&label, &text);
		EXPECT_EQ(label, B_ALIGN_RIGHT);
		EXPECT_EQ(text, B_ALIGN_CENTER);
		EXPECT_EQ(fSecond->TextView()->Alignment(), B_ALIGN_CENTER);
		EXPECT_EQ(fSecond->Flags() & B_NAVIGABLE, 0u) << "the field is the one to navigate to";
		EXPECT_NE(fSecond->TextView()->Flags() & B_NAVIGABLE, 0u);
	}));
}

TEST_F(TextControlTest, TheUsersEditsSendTheModificationMessage)
{
	Start();
	Activate();
	ASSERT_TRUE(fProbe->Run([&] {
		fFirst->SetModificationMessage(new BMessage(kMsgModified));
		// Emptied first, so that focusing finds nothing to select and each typed letter is a plain
		// insertion.
		fFirst->SetText("");
		fFirst->MakeFocus();
	}));
	TakeLog();
	Display().InjectText(fId, "ab");
	Key(KeyByte(B_BACKSPACE));
	ASSERT_TRUE(fProbe->Run([&] { fFirst->SetText("set by the program"); }));
	Log log = TakeLog();
	// Only the modification messages are counted, as the keys are logged among them. A fourth
	// would mean that the program's own SetText had sent one.
	EXPECT_EQ(std::count(log.begin(), log.end(), "modf 0"), 3) << "two typed, one erased";
}

TEST_F(TextControlTest, APasswordFieldShowsBulletsForWhatIsTyped)
{
	auto* password = new BTextControl(BRect(10, 70, 169, 89), "password", "Password", "", NULL);
	// The picture to compare with: the same label and size, 30 pixels lower, holding four real
	// bullets.
	auto* bullets = new BTextControl(BRect(10, 100, 169, 119), "bullets", "Password",
	                                 "\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2", NULL);
	password->TextView()->HideTyping(true);
	fWindow->AddChild(password);
	fWindow->AddChild(bullets);
	Start();
	Activate();
	ASSERT_TRUE(fProbe->Run([&] { password->MakeFocus(); }));
	// Four characters in five bytes, so a field that drew a bullet for each byte would show five
	// and differ.
	Display().InjectText(fId, "p\xc3\xa4ss");
	ASSERT_TRUE(fProbe->Run([&] {
		EXPECT_STREQ(password->Text(), "p\xc3\xa4ss");
		// The selection and the focus are taken away because the other control has neither, and
		// their drawing would count as a difference.
		password->TextView()->Select(0, 0);
		password->MakeFocus(false);
	}));
	Settle();
	BRect field(10, 70, 169, 89);
	EXPECT_EQ(harness::Differing(harness::PixelsIn(fId, field),
	                             harness::PixelsIn(fId, field.OffsetByCopy(0, 30))),
	          0)
	    << "four bullets, whatever was typed";
}
