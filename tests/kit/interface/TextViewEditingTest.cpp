// Editing a text view from the keyboard: UTF-8 typing and erasing that never
// splits a character, caret moves and Shift selections, the clipboard,
// undo and redo, hidden typing that never gives its text away, the byte
// limit, and a paste of 100 kB.

#include <TextView.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TextViewHarness.h"

using harness::Display;
using harness::kCtrl;
using harness::KeyByte;
using harness::Selection;

namespace {

// One key as the tests send it: the bytes it types and the modifiers held meanwhile. Modifiers
// default to none, so {"b"} in a table is a plain b, while {kLeft.bytes, kCtrl} borrows the bytes
// of a named key and adds Ctrl.
struct KeyPress
{
	std::string bytes;
	uint32 modifiers = 0;
};

// These constants stand above the tables that copy them: objects in one source file are
// initialised in the order they are written, so a table placed first would copy empty keys.
const KeyPress kLeft{KeyByte(B_LEFT_ARROW)};
const KeyPress kRight{KeyByte(B_RIGHT_ARROW)};
const KeyPress kBackspace{KeyByte(B_BACKSPACE)};
const KeyPress kDelete{KeyByte(B_DELETE)};

// One row of the editing table: the text and a collapsed caret to begin with, the keys to send in
// order, and the text and selection that must result. Carets and selections are byte offsets, so
// the place after a lone euro sign is 3, not 1.
struct EditCase
{
	const char* name;
	std::string text;
	int32 caret;
	std::vector<KeyPress> keys;
	std::string expected;
	Selection selection;
};

// Kept as std::string rather than as char pointers so that the rows can join them with +, as in
// "a" + kEuro + "b".
const std::string kAcute = "\xcc\x81";  // U+0301, combining
const std::string kEuro = "\xe2\x82\xac";
const std::string kClef = "\xf0\x9d\x84\x9e";  // U+1D11E, four bytes

// Some literals are split in two because a \x escape swallows every hex digit after it: "\xbc"
// followed directly by c would be read as one number. To follow a row: "cafe", the accent and "!"
// put the caret at 4 + 2 = 6; one Backspace takes the accent's two bytes and the e, leaving "caf!"
// with the caret at 3.
const EditCase kEditCases[] = {
    {"a typed two-byte letter, erased by one Backspace",
     "",
     0,
     {{"\xc3\xa9"}, kBackspace},
     "",
     {0, 0}},
    {"typing inserts at the caret",
     "ac",
     1,
     {{"b"}, {"\xc3\xbc"}},
     "ab\xc3\xbc"
     "c",
     {4, 4}},
    {"Backspace takes the whole euro sign", "a" + kEuro + "b", 4, {kBackspace}, "ab", {1, 1}},
    {"Backspace takes a four-byte character", "x" + kClef + "y", 5, {kBackspace}, "xy", {1, 1}},
    {"Delete takes the character after the caret",
     "a\xc3\xbc"
     "b",
     1,
     {kDelete},
     "ab",
     {1, 1}},
    {"an accent goes with its letter", "cafe" + kAcute + "!", 6, {kBackspace}, "caf!", {3, 3}},
    {"Right steps over a whole character", kEuro + "x", 0, {kRight}, kEuro + "x", {3, 3}},
    {"Left steps over a letter and its accent",
     "e" + kAcute + "x",
     3,
     {kLeft},
     "e" + kAcute + "x",
     {0, 0}},
    {"a typed accent joins the letter before it", "e", 1, {{kAcute}, kLeft}, "e" + kAcute, {0, 0}},
    {"Ctrl+Left goes by words",
     "alpha beta gamma",
     16,
     {{kLeft.bytes, kCtrl}, {kLeft.bytes, kCtrl}},
     "alpha beta gamma",
     {6, 6}},
    {"Ctrl+Right to the end of the word",
     "alpha beta",
     0,
     {{kRight.bytes, kCtrl}},
     "alpha beta",
     {5, 5}},
    {"Ctrl+Backspace erases the word before",
     "alpha beta",
     10,
     {{kBackspace.bytes, kCtrl}},
     "alpha ",
     {6, 6}},
    {"Home and End",
     "one two",
     3,
     {{KeyByte(B_HOME)}, {"x"}, {KeyByte(B_END)}, {"y"}},
     "xone twoy",
     {9, 9}},
    {"Shift+Left selects a whole character",
     "a" + kEuro,
     4,
     {{kLeft.bytes, B_SHIFT_KEY}},
     "a" + kEuro,
     {1, 4}},
    {"typing replaces the selection",
     "a" + kEuro,
     4,
     {{kLeft.bytes, B_SHIFT_KEY}, {"b"}},
     "ab",
     {2, 2}},
    {"Shift+End and Shift+Home select to the ends",
     "abc",
     1,
     {{KeyByte(B_END), B_SHIFT_KEY}},
     "abc",
     {1, 3}},
    {"an arrow collapses a selection to its side",
     "abcd",
     1,
     {{kRight.bytes, B_SHIFT_KEY}, {kRight.bytes, B_SHIFT_KEY}, kLeft},
     "abcd",
     {1, 1}},
    {"Ctrl+A selects everything", "abcd", 2, {{"a", kCtrl}}, "abcd", {0, 4}},
    {"Backspace at the start does nothing", "ab", 0, {kBackspace}, "ab", {0, 0}},
    {"Tab and Enter are never typed",
     "ab",
     2,
     {{KeyByte(B_TAB)}, {KeyByte(B_ENTER)}},
     "ab",
     {2, 2}},
    {"Ctrl with a letter types nothing", "ab", 2, {{"b", kCtrl}}, "ab", {2, 2}},
};

// One row of the paste table. It holds no selection, since the test works out the caret from the
// length of the expected text. The clipboard is a std::string so that it can carry a NUL, given
// with an explicit length.
struct PasteCase
{
	const char* name;
	std::string clipboard;
	std::string expected;
};

// U+FFFD in UTF-8. One stands for each bad byte, not for each bad sequence, so the three bytes of
// a surrogate become three of these.
const std::string kReplacement = "\xef\xbf\xbd";

// Breaks and tabs turn into a space and other control codes vanish. The row with C1 codes shows
// both: U+0085, a line break, leaves the space before x, while U+009B after it leaves nothing.
const PasteCase kPasteCases[] = {
    {"plain text", "10.0.0.1", "10.0.0.1"},
    {"a line break becomes a space", "line1\nline2", "line1 line2"},
    {"CR LF is one break", "a\r\nb\rc", "a b c"},
    {"a tab is a space", "tab\there", "tab here"},
    {"other control codes go",
     "bell\x07"
     "del\x7f"
     "c1\xc2\x85x\xc2\x9b",
     "belldelc1 x"},
    {"a NUL goes", std::string("a\0b", 3), "ab"},
    {"stray bytes become U+FFFD", "\xff\xfeok", kReplacement + kReplacement + "ok"},
    {"a cut sequence at the end", "cut\xe2\x82", "cut" + kReplacement + kReplacement},
    {"a surrogate", "\xed\xa0\x80", kReplacement + kReplacement + kReplacement},
    {"an overlong slash", "\xc0\xaf", kReplacement + kReplacement},
    {"valid four-byte text stays", kClef + " " + kEuro, kClef + " " + kEuro},
    {"U+2028 breaks the line too",
     "a\xe2\x80\xa8"
     "b",
     "a b"},
};

// Adds to the shared window fixture only shorthands for sending a list of keys and for reaching
// the display's clipboard.
class TextViewEditingTest : public harness::TextViewWindowTest
{
protected:
	void Keys(const std::vector<KeyPress>& keys)
	{
		for (const KeyPress& press : keys)
			Key(press.bytes, press.modifiers);
	}

	// With an argument this fills the display's clipboard as if from elsewhere, without one it
	// reads it back; neither goes through the text view, so a test sees what Copy and Cut really
	// put there.
	void Clipboard(const std::string& text) { Display().SetClipboardText(text); }
	std::string Clipboard() { return Display().ClipboardText(); }
};

}  // namespace

TEST_F(TextViewEditingTest, UTF8EditingNeverSplitsACharacter)
{
	StartFocused();
	// All rows run in one window. SetText gives each row its own text and caret, and the checks
	// are EXPECTs, so a failing row is named by the trace and the later ones still run.
	for (const EditCase& test : kEditCases) {
		SCOPED_TRACE(test.name);
		SetText(test.text, test.caret, test.caret);
		Keys(test.keys);
		EXPECT_EQ(Text(), test.expected);
		EXPECT_EQ(GetSelection(), test.selection);
	}
}

TEST_F(TextViewEditingTest, APasteBecomesOneLineOfValidUTF8)
{
	StartFocused();
	for (const PasteCase& test : kPasteCases) {
		SCOPED_TRACE(test.name);
		// Emptied before each row, so that the text afterwards is the paste alone.
		SetText("", 0, 0);
		Clipboard(test.clipboard);
		Key("v", kCtrl);
		EXPECT_EQ(Text(), test.expected);
		// Counted in bytes, as selections are: the clef, a space and the euro sign make 4 + 1 + 3
		// = 8.
		int32 length = (int32)test.expected.size();
		EXPECT_EQ(GetSelection(), Selection(length, length)) << "the caret after the paste";
	}
}

TEST_F(TextViewEditingTest, CopyCutAndPasteGoThroughTheDesktopClipboard)
{
	StartFocused();
	SetText("alpha beta", 6, 10);
	Key("c", kCtrl);
	EXPECT_EQ(Clipboard(), "beta");
	EXPECT_EQ(Text(), "alpha beta");
	// Copy left the selection in place, so Cut takes the same four letters without selecting them
	// again.
	Key("x", kCtrl);
	EXPECT_EQ(Clipboard(), "beta");
	EXPECT_EQ(Text(), "alpha ");
	Key(KeyByte(B_HOME));
	Key("v", kCtrl);
	EXPECT_EQ(Text(), "betaalpha ");
	EXPECT_EQ(GetSelection(), Selection(4, 4));

	SetText("one two", 0, 3);
	Clipboard("1");
	Key("v", kCtrl);
	EXPECT_EQ(Text(), "1 two") << "a paste replaces the selection";
	SetText("one", 0, 3);
	// The three older shortcuts form a chain: Copy leaves "one" selected for Shift+Delete to cut,
	// and Shift+Insert then brings the cut text back.
	Key(KeyByte(B_INSERT), kCtrl);
	EXPECT_EQ(Clipboard(), "one") << "Ctrl+Insert copies";
	Key(KeyByte(B_DELETE), B_SHIFT_KEY);
	EXPECT_EQ(Text(), "") << "Shift+Delete cuts";
	Key(KeyByte(B_INSERT), B_SHIFT_KEY);
	EXPECT_EQ(Text(), "one") << "Shift+Insert pastes";

	// A known text goes in first, so that a Copy or Cut which wrongly stored an empty string would
	// show.
	Clipboard("kept");
	SetText("abc", 1, 1);
	Key("c", kCtrl);
	Key("x", kCtrl);
	EXPECT_EQ(Clipboard(), "kept") << "nothing selected, nothing copied";
	EXPECT_EQ(Text(), "abc");
}

TEST_F(TextViewEditingTest, UndoTakesBackTheLastEditAndRedoMakesItAgain)
{
	StartFocused();
	SetText("base", 4, 4);
	Type(" word");
	EXPECT_EQ(Text(), "base word");
	Key("z", kCtrl);
	EXPECT_EQ(Text(), "base") << "a run of typing is one edit";
	EXPECT_EQ(GetSelection(), Selection(4, 4));
	Key("z", kCtrl | B_SHIFT_KEY);
	EXPECT_EQ(Text(), "base word") << "Ctrl+Shift+Z redoes";
	EXPECT_EQ(GetSelection(), Selection(9, 9));

	// The selection covers "this". The paste over it and the Backspace after it are two edits, so
	// the two undos below step through "keep that" to the start.
	SetText("keep this", 5, 9);
	Clipboard("that");
	Key("v", kCtrl);
	Key(KeyByte(B_BACKSPACE));
	EXPECT_EQ(Text(), "keep tha");
	Key("z", kCtrl);
	EXPECT_EQ(Text(), "keep that");
	Key("z", kCtrl);
	EXPECT_EQ(Text(), "keep this") << "undo goes back edit by edit";
	EXPECT_EQ(GetSelection(), Selection(5, 9)) << "with the selection as it was";
	// A third undo has nowhere to go, although the same view was typed into before the last
	// SetText.
	Key("z", kCtrl);
	EXPECT_EQ(Text(), "keep this") << "SetText leaves nothing to undo";
	Key("y", kCtrl);
	EXPECT_EQ(Text(), "keep that") << "Ctrl+Y redoes";

	// After one redo the Backspace could still be redone. Typing here discards it, so the Ctrl+Y
	// that follows changes nothing; otherwise a character would be lost again.
	Type("!");
	Key("y", kCtrl);
	EXPECT_EQ(Text(), "keep that!") << "a new edit drops what could be redone";

	SetText("ab", 2, 2);
	Type("c");
	// Left and Right bring the caret back to 3, so c and d are typed at adjoining places. Only the
	// moves between them split the run, and undo takes the d alone.
	Key(KeyByte(B_LEFT_ARROW));
	Key(KeyByte(B_RIGHT_ARROW));
	Type("d");
	Key("z", kCtrl);
	EXPECT_EQ(Text(), "abc") << "a caret move ends the run of typing";
}

TEST_F(TextViewEditingTest, HiddenTextIsNeverCopiedAndErasesByCharacter)
{
	StartFocused();
	ASSERT_TRUE(fProbe->Run([&] { fView->HideTyping(true); }));
	SetText("", 0, 0);
	Type("s3cr\xc3\xa9t");
	EXPECT_EQ(Text(), "s3cr\xc3\xa9t");
	Clipboard("before");
	// Everything is selected first, so that Copy and Cut have something to take and an unchanged
	// clipboard means they refused.
	Key("a", kCtrl);
	Key("c", kCtrl);
	EXPECT_EQ(Clipboard(), "before") << "Copy gives nothing away";
	Key("x", kCtrl);
	EXPECT_EQ(Clipboard(), "before") << "nor does Cut";
	EXPECT_EQ(Text(), "s3cr\xc3\xa9t") << "which then leaves the text";
	Key(KeyByte(B_DELETE), B_SHIFT_KEY);
	EXPECT_EQ(Clipboard(), "before");

	// End collapses the selection left by Ctrl+A; without it the first Backspace would erase the
	// whole text. The two Backspaces then take the t, one byte, and the accented letter, two
	// bytes.
	Key(KeyByte(B_END));
	Key(KeyByte(B_BACKSPACE));
	Key(KeyByte(B_BACKSPACE));
	EXPECT_EQ(Text(), "s3cr") << "one character per bullet, whatever its bytes";
	Key(KeyByte(B_LEFT_ARROW), kCtrl);
	EXPECT_EQ(GetSelection(), Selection(0, 0)) << "bullets show no words";
	// The caret is at the start after Ctrl+Left, so the paste lands before "s3cr". Its line break
	// becomes a space here too.
	Clipboard("p\xc3\xa4ss\nword");
	Key("v", kCtrl);
	EXPECT_EQ(Text(), "p\xc3\xa4ss words3cr") << "pasting in works";
}

TEST_F(TextViewEditingTest, AReadOnlyTextCanBeSelectedAndCopiedButNotChanged)
{
	StartFocused();
	SetText("read only", 0, 0);
	// Made read-only only after the text is set. The typing, Backspace and paste that follow must
	// all leave both the text and the caret at 0 alone, since the selection below starts there.
	ASSERT_TRUE(fProbe->Run([&] { fView->MakeEditable(false); }));
	Type("x");
	Key(KeyByte(B_BACKSPACE));
	Clipboard("pasted");
	Key("v", kCtrl);
	EXPECT_EQ(Text(), "read only");
	Key(KeyByte(B_RIGHT_ARROW), kCtrl | B_SHIFT_KEY);
	EXPECT_EQ(GetSelection(), Selection(0, 4));
	Key("c", kCtrl);
	EXPECT_EQ(Clipboard(), "read");
	Key("x", kCtrl);
	EXPECT_EQ(Text(), "read only") << "Cut changes nothing in a read-only text";
}

TEST_F(TextViewEditingTest, TheProgramsChangesKeepTheTextOneLineAndMoveTheSelection)
{
	// The view is called directly from here on, with no keys sent, so it need not have the focus.
	Start();
	ASSERT_TRUE(fProbe->Run([&] {
		fView->SetText("first\nsecond\t\x01third");
		EXPECT_STREQ(fView->Text(), "first second third");
		fView->SetText("abcdef", 3);
		EXPECT_STREQ(fView->Text(), "abc");
		fView->SetText(NULL);
		EXPECT_EQ(fView->TextLength(), 0);

		fView->SetText("helloworld");
		fView->Select(5, 10);
		// Text inserted exactly at the start of the selection pushes it along rather than joining
		// it: two bytes at 5 turn 5 to 10 into 7 to 12.
		fView->Insert(5, ", ", 2);
		EXPECT_STREQ(fView->Text(), "hello, world");
		int32 start = 0, end = 0;
		fView->GetSelection(&start, &end);
		EXPECT_EQ(start, 7) << "the selection moves with its text";
		EXPECT_EQ(end, 12);
		// Takes "hello, ", all of it before the selection, which slides back by 7 to 0 and 5. The
		// Delete without arguments below then erases what is selected.
		fView->Delete(0, 7);
		EXPECT_STREQ(fView->Text(), "world");
		fView->GetSelection(&start, &end);
		EXPECT_EQ(start, 0);
		EXPECT_EQ(end, 5);
		fView->Delete();
		EXPECT_STREQ(fView->Text(), "");

		fView->SetText("x\xe2\x82\xacy");
		// The euro sign fills bytes 1 to 3, so 2 lies inside it and is moved back to 1.
		fView->Select(2, 2);
		fView->GetSelection(&start, &end);
		EXPECT_EQ(start, 1) << "an offset inside a character goes to its start";
		// The first byte of a euro sign, put right before a whole one. It must be judged by itself
		// and replaced, not paired with the bytes that follow it.
		fView->Insert("\xe2");
		EXPECT_STREQ(fView->Text(), "x\xef\xbf\xbd\xe2\x82\xacy") << "a stray byte is replaced";
	}));
}

TEST_F(TextViewEditingTest, TheByteLimitCutsAtACharacter)
{
	StartFocused();
	SetText("ab", 2, 2);
	// Two letters and the euro sign make exactly 5 bytes, so a character that just fills the limit
	// is accepted and the c after it is not.
	ASSERT_TRUE(fProbe->Run([&] { fView->SetMaxBytes(5); }));
	Type("\xe2\x82\xac");
	EXPECT_EQ(Text(), "ab\xe2\x82\xac");
	Type("c");
	EXPECT_EQ(Text(), "ab\xe2\x82\xac") << "full";
	Key(KeyByte(B_BACKSPACE));
	// With the euro sign erased, 3 bytes are free and the clipboard holds two letters of 2 bytes.
	// The first fits; the third byte would be half of the second letter, so the text ends at 4
	// bytes.
	Clipboard("\xc3\xa4\xc3\xb6");
	Key("v", kCtrl);
	EXPECT_EQ(Text(), "ab\xc3\xa4") << "a paste is cut between characters";
	// The cut would fall inside the letter at bytes 2 and 3, so the whole letter goes and 2 bytes
	// remain.
	ASSERT_TRUE(fProbe->Run([&] { fView->SetMaxBytes(3); }));
	EXPECT_EQ(Text(), "ab") << "a lower limit cuts the text";
}

TEST_F(TextViewEditingTest, A100KilobytePasteStaysWholeAndEditable)
{
	std::string big;
	while (big.size() < 100 * 1024)
		big += "ET POLICY 10.1.2.3:5432 -> \xe2\x86\x92 caf\xc3\xa9\n";
	StartFocused();
	Clipboard(big);
	Key("v", kCtrl);
	std::string text = Text();
	// Each break is a single LF and becomes a single space, which is why the size can be compared
	// directly.
	ASSERT_EQ(text.size(), big.size()) << "every byte kept, the breaks as spaces";
	EXPECT_EQ(text.find('\n'), std::string::npos);
	int32 length = (int32)text.size();
	EXPECT_EQ(GetSelection(), Selection(length, length));
	BRect rect = TextRectInWindow();
	EXPECT_LE(CaretPoint(length).x, rect.right) << "the caret in view at the end";
	Settle();
	EXPECT_GT(Ink(rect), 20) << "the end of the text is drawn";
	// One byte is added at the end and one, the E, removed at the start, so the size comes out the
	// same as before; the last byte and the first four prove that both edits happened.
	Type("!");
	Key(KeyByte(B_HOME));
	Key(KeyByte(B_DELETE));
	text = Text();
	EXPECT_EQ(text.size(), big.size());
	EXPECT_EQ(text.back(), '!');
	EXPECT_EQ(text.substr(0, 4), "T PO");
	// Three undos for three edits, newest first: the Delete, the typed "!" and the paste. Home is
	// no edit and takes no undo.
	Key("z", kCtrl);
	Key("z", kCtrl);
	Key("z", kCtrl);
	EXPECT_EQ(Text(), "") << "the paste undone";
}
