// Bad input everywhere the program takes input: hostile text pasted into
// every field, every kind of non-number in "Last", and the window at its
// smallest and at 4000 x 3000. The program stays up, shows what it was
// given as plain valid text, and still works afterwards.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <InterfaceDefs.h>
#include <OS.h>

#include "DashboardFixture.h"
#include "XClipboard.h"
#include "support/WaitFor.h"

namespace {

const int64 kAlerts = 500;
// A copy from a password field must take nothing; this long it has had to.
constexpr bigtime_t kHiddenCopyWait = 500 * 1000;
// How long a key may take to show in the trace before it is sent again.
constexpr bigtime_t kKeyRetry = 300 * 1000;
const int32 kVanishingRequests = 10;
const int32 kBurstRounds = 10;
const char* const kSentinel = "the test's own text";
const char* const kNotANumber = "\"Last\" must be a whole number of rows.";
// What "Last" traces of an End it takes.
const std::string kEndTaken = std::string("Bytes was ") + char(B_END) + " and numb was 1l ok\n";

// What a one-line field must make of anything: valid UTF-8 without
// control codes.
::testing::AssertionResult IsPlainLine(const std::string& text)
{
	for (size_t i = 0; i < text.size();) {
		unsigned char lead = static_cast<unsigned char>(text[i]);
		if (lead < 0x20 || lead == 0x7f)
			return ::testing::AssertionFailure() << "control code at " << i;
		int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc2 ? 1 : -1;
		if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
			return ::testing::AssertionFailure() << "bad UTF-8 at " << i;
		for (int k = 1; k <= extra; k++) {
			if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
				return ::testing::AssertionFailure() << "bad UTF-8 at " << i;
		}
		i += static_cast<size_t>(extra) + 1;
	}
	return ::testing::AssertionSuccess();
}

// The printable ASCII of a text, in order: what no field may lose.
std::string PrintableAscii(const std::string& text)
{
	std::string kept;
	for (char c : text) {
		if (c > 0x20 && c < 0x7f)
			kept += c;
	}
	return kept;
}

struct Payload
{
	const char* name;
	std::string bytes;
	bool keptWhole;  // comes back exactly as it went in
};

const std::vector<Payload>& Payloads()
{
	static const std::vector<Payload> payloads = {
	    {"100 kB", std::string(100 * 1024, 'x'), true},
	    {"control codes",
	     "a\tb\nc\rd\x01"
	     "e\x1b[31mf\x7f"
	     "g\x08h",
	     false},
	    {"invalid UTF-8",
	     "ok\xff\xfe\xc3\x28\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf"
	     "end",
	     false},
	    {"right to left",
	     "\u05e9\u05dc\u05d5\u05dd abc \u0627\u0644\u0639\u0631\u0628\u064a\u0629"
	     " \u202eevil\u202c 123",
	     true},
	    {"combining",
	     "e\u0301\u0301\u0301\u0301 a\u0308\u0323 \u1100\u1161\u11a8 "
	     "\U0001F469\u200D\U0001F4BB",
	     true},
	};
	return payloads;
}

class BadInputTest : public DashboardFixture
{
protected:
	explicit BadInputTest(int32 width = XvfbServer::kScreenWidth,
	                      int32 height = XvfbServer::kScreenHeight)
	    : DashboardFixture(width, height)
	{
	}

	void SetUp() override
	{
		DashboardFixture::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_EQ(fServer.Generate(kAlerts), B_OK) << fServer.Error();
		StartProgram();
		if (HasFatalFailure())
			return;
		fClipboard = std::make_unique<XClipboard>(fX.DisplayName());
		ASSERT_EQ(fClipboard->InitCheck(), B_OK);
	}

	// Ctrl+V into the focused field, and a wait until the program has been
	// handed the bytes: what the test offers next must not reach this paste.
	void PasteHere()
	{
		int32 before = fClipboard->HandedOver();
		fProgram->Key("v", {"Control_L"});
		ASSERT_TRUE(fClipboard->AwaitHandedOver(before, kProcessDeadline)) << "nothing was pasted";
	}

	void PasteInto(Dashboard::Point field)
	{
		fProgram->ClickAt(field);
		fProgram->Key("a", {"Control_L"});
		PasteHere();
	}

	// A field's whole text as a copy puts it on the clipboard.
	std::optional<std::string> CopiedFrom(Dashboard::Point field)
	{
		if (!fClipboard->Offer(kSentinel))
			return std::nullopt;
		fProgram->CopyFrom(field);
		if (!fClipboard->AwaitOtherOwner(kProcessDeadline))
			return std::nullopt;
		return fClipboard->Read(kProcessDeadline);
	}

	// Waits until keys reach the main window again. The display layer takes
	// a change of focus a moment after the X server made it, and keys in
	// between go nowhere; "Last" traces each key it takes.
	void AwaitKeyboard()
	{
		auto takesKeys = [&] {
			size_t output = fProgram->Output().Size();
			fProgram->ClickAt(Dashboard::kLastField);
			fProgram->Key("End");
			return fProgram->Output().WaitFor(kEndTaken, output, kKeyRetry);
		};
		if (!WaitFor(takesKeys, kLongDeadline))
			FAIL() << "the main window takes no keys";
	}

	// Types a name into the server field and makes sure it is there.
	void TypeServerName(const std::string& name)
	{
		AwaitKeyboard();
		fProgram->TypeInto(Dashboard::kServerField, name);
		ASSERT_EQ(CopiedFrom(Dashboard::kServerField), std::optional<std::string>(name));
	}

	// The program still answers as at the start.
	void ExpectWorking()
	{
		TypeServerName("localhost");
		fProgram->TypeInto(Dashboard::kLastField, "100");
		ConnectAndRefresh();
	}

	std::unique_ptr<XClipboard> fClipboard;
};

// A field of the main window or of the Preferences window, as a point on
// the screen to click.
struct Field
{
	const char* name;
	bool inPreferences;
	int32 x, y;  // in its window
	bool hidden;
};

const Field kFields[] = {
    {"Server", false, Dashboard::kServerField.x, Dashboard::kServerField.y, false},
    {"Last", false, Dashboard::kLastField.x, Dashboard::kLastField.y, false},
    {"Preferences Server", true, 150, 25, false},
    {"Preferences Database", true, 150, 70, false},
    {"Preferences UserID", true, 150, 115, false},
    {"Preferences Password", true, 150, 160, true},
};

TEST_F(BadInputTest, EveryFieldTakesHostileTextAsPlainText)
{
	unsigned long prefs = fProgram->OpenPreferences();
	ASSERT_NE(prefs, 0u);
	std::vector<ProgramWindows::Window> shown = fProgram->Windows().Titled(Dashboard::kPrefsTitle);
	ASSERT_EQ(shown.size(), 1u);
	XClient::Geometry main = fProgram->Geometry();
	for (const Field& field : kFields) {
		const ProgramWindows::Window& window = shown[0];
		int32 x = (field.inPreferences ? window.x : main.x) + field.x;
		int32 y = (field.inPreferences ? window.y : main.y) + field.y;
		unsigned long id = field.inPreferences ? prefs : fProgram->Window();
		auto clickField = [&] {
			fClient->Focus(id);
			fClient->MoveMouse(x, y);
			fClient->Click(1);
			fProgram->Key("a", {"Control_L"});
		};
		for (const Payload& payload : Payloads()) {
			SCOPED_TRACE(std::string(field.name) + ", " + payload.name);
			ASSERT_TRUE(fClipboard->Offer(payload.bytes));
			clickField();
			PasteHere();
			// The caret walks through the text, a part is selected and typed
			// over, and the edits are undone; then the whole field is
			// replaced by the paste once more.
			for (const char* key : {"Home", "Right", "Right", "End", "Left", "BackSpace"})
				fProgram->Key(key);
			fProgram->Key("Home", {"Shift_L"});
			fProgram->Key("Right", {"Shift_L"});
			fClient->TypeText("Z");
			fProgram->Key("z", {"Control_L"});
			fProgram->Key("z", {"Control_L"});
			fProgram->Key("a", {"Control_L"});
			PasteHere();
			// What the clipboard holds from here on is the field's own.
			ASSERT_TRUE(fClipboard->Offer(kSentinel));
			clickField();
			fProgram->Key("c", {"Control_L"});
			if (field.hidden) {
				EXPECT_FALSE(fClipboard->AwaitOtherOwner(kHiddenCopyWait))
				    << "a password field gave its text away";
				continue;
			}
			ASSERT_TRUE(fClipboard->AwaitOtherOwner(kProcessDeadline)) << "nothing was copied";
			std::optional<std::string> copied = fClipboard->Read(kProcessDeadline);
			ASSERT_TRUE(copied.has_value()) << "no answer from the clipboard";
			EXPECT_TRUE(IsPlainLine(*copied));
			if (payload.keptWhole)
				EXPECT_EQ(*copied, payload.bytes);
			else
				EXPECT_EQ(PrintableAscii(*copied), PrintableAscii(payload.bytes));
			ASSERT_TRUE(fProgram->IsRunning());
		}
	}
	fClient->SendDeleteWindow(prefs);
	ExpectWorking();
	ExpectCleanEnd();
}

// 100 kB as the server's name and as the row count: both are refused with
// a message, and the window keeps its place.
TEST_F(BadInputTest, AHundredKilobytesAsServerAndAsRowCount)
{
	std::string name(100 * 1024, 'h');
	ASSERT_TRUE(fClipboard->Offer(name));
	PasteInto(Dashboard::kServerField);
	size_t errors = fProgram->Errors().Size();
	ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	EXPECT_TRUE(
	    fProgram->WaitForStatus("Connection to snort on hhhhhhhhhhhh", kLongDeadline, true));
	EXPECT_EQ(fProgram->Errors().Text(errors).rfind("Connection to database 'snort' failed.\n", 0),
	          0u);
	EXPECT_EQ(fProgram->Windows().TitleOf(fProgram->Window()), "Vantarel 0.06 - " + name);

	ASSERT_TRUE(fClipboard->Offer(std::string(100 * 1024, '9')));
	PasteInto(Dashboard::kLastField);
	ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
	EXPECT_TRUE(fProgram->WaitForStatus(kNotANumber, kLongDeadline));
	XClient::Geometry at = fProgram->Geometry();
	EXPECT_EQ(at.width, Dashboard::kWidth);
	EXPECT_EQ(at.height, Dashboard::kHeight);
	ExpectWorking();
	ExpectCleanEnd();
}

// A client that asks for the program's clipboard and is gone before the
// answer (its window destroyed right after the request): the answer fails
// at the X server, and the program carries on.
TEST_F(BadInputTest, AClientGoneBeforeItsPasteIsAnswered)
{
	TypeServerName("copied");
	Display* display = XOpenDisplay(fX.DisplayName().c_str());
	ASSERT_NE(display, nullptr);
	for (int32 i = 0; i < kVanishingRequests; i++) {
		::Window requestor =
		    XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
		XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
		                  XInternAtom(display, "UTF8_STRING", False),
		                  XInternAtom(display, "VANTAREL_TEST_PASTE", False), requestor,
		                  CurrentTime);
		XDestroyWindow(display, requestor);
	}
	XSync(display, False);
	XCloseDisplay(display);
	// The program has answered them all once it answers this paste.
	EXPECT_EQ(fClipboard->Read(kProcessDeadline), std::optional<std::string>("copied"));
	ASSERT_TRUE(fProgram->IsRunning());
	// The program writes its failure lines from a thread of its own, so the
	// line may come just after the answer.
	EXPECT_TRUE(fProgram->Errors().WaitFor("display: an X request (18.0) failed: BadWindow", 0,
	                                       kProcessDeadline))
	    << "no answer failed: the test sent the program nothing to outlive";
	ExpectWorking();
	ExpectCleanEnd();
}

// Keys that reach the program in a burst, as an auto-typer's or a lagging
// remote session's do, are typed into the fields exactly: the Control of
// one shortcut held for the letters after it would turn them into more
// shortcuts (the words hold those of select all, copy, paste, cut and
// undo) or drop them, and make Backspace erase a word.
TEST_F(BadInputTest, KeysInABurstAreTypedExactly)
{
	AwaitKeyboard();
	for (int32 round = 0; round < kBurstRounds; round++) {
		SCOPED_TRACE("round " + std::to_string(round));
		const std::string first = "vacuum" + std::to_string(round) + ".zax";
		const std::string second = "Excavate-";
		const std::string rows = std::to_string(100 + round);
		ASSERT_TRUE(fClipboard->Offer(kSentinel));
		size_t output = fProgram->Output().Size();
		fClient->BeginBurst();
		fProgram->TypeInto(Dashboard::kServerField, first);
		fProgram->Key("a", {"Control_L"});
		fProgram->Key("c", {"Control_L"});
		fClient->TypeText(second + "q");
		fProgram->Key("BackSpace");
		fProgram->Key("v", {"Control_L"});
		fProgram->TypeInto(Dashboard::kLastField, rows);
		fProgram->Key("End");
		fClient->EndBurst();
		// The copies below must not overtake the burst's own copy and paste.
		ASSERT_TRUE(fProgram->Output().WaitFor(kEndTaken, output, kLongDeadline));
		EXPECT_EQ(fClipboard->Read(kProcessDeadline), std::optional<std::string>(first));
		EXPECT_EQ(CopiedFrom(Dashboard::kServerField), std::optional<std::string>(second + first));
		EXPECT_EQ(CopiedFrom(Dashboard::kLastField), std::optional<std::string>(rows));
	}
	ASSERT_TRUE(fProgram->IsRunning());
	ExpectCleanEnd();
}

// Whatever "Last" holds that is not a plain count of rows is refused in the
// window: the server sees no statement at all.
TEST_F(BadInputTest, LastWithAnythingButAPlainNumberNeverReachesTheServer)
{
	ConnectAndRefresh();
	const std::vector<std::string> notNumbers = {
	    "",
	    "-1",
	    "+1",
	    " 1",
	    "1 ",
	    "1e3",
	    "0x10",
	    "1.5",
	    "1,000",
	    "\uff11\uff12",        // full-width digits
	    "\u0661\u0662\u0663",  // Arabic-Indic digits
	    "\u00bd",
	    "9223372036854775808",
	    "99999999999999999999999999",
	    "1;DELETE FROM event",
	    "1--",
	    "1 OR 1=1",
	    "NaN",
	    "abc",
	    "\u00a012",
	};
	std::vector<std::string> before = fServer.ReaderStatements();
	ASSERT_FALSE(before.empty());
	for (const std::string& text : notNumbers) {
		SCOPED_TRACE("\"" + text + "\"");
		fProgram->TypeInto(Dashboard::kLastField, text);
		size_t output = fProgram->Output().Size();
		ASSERT_TRUE(fProgram->Refresh(kLongDeadline));
		EXPECT_TRUE(fProgram->WaitForStatus(kNotANumber, kLongDeadline));
		EXPECT_EQ(fProgram->Output().Text(output).find("The SQL was"), std::string::npos);
	}
	EXPECT_EQ(fServer.ReaderStatements(), before);
	ExpectWorking();
	EXPECT_NE(fServer.ReaderStatements(), before) << "the check above could not see a statement";
	ExpectCleanEnd();
}

class HugeScreenTest : public BadInputTest
{
protected:
	HugeScreenTest() : BadInputTest(4096, 3072) {}

	// Resizes as a user dragging the corner would, and waits until the
	// program has taken the new size: a key that reaches "Last" afterwards
	// refreshes.
	void ResizeTo(int32 width, int32 height)
	{
		XClient::Geometry at = fProgram->Geometry();
		fClient->MoveResize(fProgram->Window(), at.x, at.y, width, height);
		fProgram->Key("Return");
	}
};

TEST_F(HugeScreenTest, TheWindowAtItsSmallestAndAt4000By3000)
{
	ConnectAndRefresh();
	XClient::SizeHints limits = fClient->NormalHints(fProgram->Window());
	int32 smallest = std::max(1, limits.minWidth), lowest = std::max(1, limits.minHeight);

	size_t output = fProgram->Output().Size();
	fProgram->ClickAt(Dashboard::kLastField);
	ResizeTo(smallest, lowest);
	ASSERT_TRUE(
	    fProgram->Output().WaitFor("Bytes was \n and numb was 1l ok\n", output, kLongDeadline));
	XClient::Geometry at = fProgram->Geometry();
	EXPECT_EQ(at.width, smallest);
	EXPECT_EQ(at.height, lowest);
	ASSERT_TRUE(fProgram->IsRunning());

	output = fProgram->Output().Size();
	ResizeTo(4000, 3000);
	ASSERT_TRUE(
	    fProgram->Output().WaitFor("Bytes was \n and numb was 1l ok\n", output, kLongDeadline));
	at = fProgram->Geometry();
	ASSERT_EQ(at.width, 4000);
	ASSERT_EQ(at.height, 3000);
	EXPECT_TRUE(fProgram->WaitForStatus("Ready.", kLongDeadline));
	// The status line reaches the far corner; the background lies below
	// the tool strip at the left.
	EXPECT_TRUE(fClient->WaitForScreenPixel(at.x + 3990, at.y + 2990, 0xd8d8d8, kLongDeadline))
	    << std::hex << fClient->ScreenPixel(at.x + 3990, at.y + 2990);
	EXPECT_TRUE(fClient->WaitForScreenPixel(at.x + Dashboard::kBackground.x,
	                                        at.y + Dashboard::kBackground.y,
	                                        Dashboard::kBackgroundColour, kLongDeadline));

	fClient->MoveResize(fProgram->Window(), at.x, at.y, Dashboard::kWidth, Dashboard::kHeight);
	ExpectWorking();
	ExpectCleanEnd();
}

}  // namespace
