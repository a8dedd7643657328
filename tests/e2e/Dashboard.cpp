#include "Dashboard.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include <Errors.h>
#include <Picture.h>
#include <PngWriter.h>

#include <gtest/gtest.h>

#include "StatusLineReference.h"
#include "support/WaitFor.h"

namespace {

// The grey of a pop-up menu's outer frame, at its top left pixel.
constexpr uint32 kMenuFrame = 0x808080;
// The status line is drawn by the same code as the reference, so it shows
// the same text only when every pixel matches: a missing full stop is one
// pixel. A focused status line shows its caret too; tests keep the focus
// elsewhere when they read it.
constexpr int32 kStatusAllowance = 0;
// How far a colour channel may be off and still count as the same.
constexpr int kChannelTolerance = 8;
// A column difference left out at the end of a prefix, where the next
// character may touch its last glyph.
constexpr int32 kPrefixMargin = 3;

const char* const kSanitizerMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                       "WARNING: ThreadSanitizer",
                                       "runtime error:", "ERROR: UndefinedBehaviorSanitizer"};

// Sets variables for as long as it lives, then puts the old values back.
class ScopedEnvironment
{
public:
	explicit ScopedEnvironment(const Dashboard::Environment& environment)
	{
		for (const auto& [name, value] : environment) {
			const char* old = getenv(name.c_str());
			fSaved.emplace_back(name,
			                    old != nullptr ? std::optional<std::string>(old) : std::nullopt);
			setenv(name.c_str(), value.c_str(), 1);
		}
	}
	~ScopedEnvironment()
	{
		for (const auto& [name, value] : fSaved) {
			if (value)
				setenv(name.c_str(), value->c_str(), 1);
			else
				unsetenv(name.c_str());
		}
	}

private:
	std::vector<std::pair<std::string, std::optional<std::string>>> fSaved;
};

int32 differing(const std::vector<uint32>& first, const std::vector<uint32>& second, int32 width,
                int32 columns)
{
	int32 count = 0;
	for (size_t i = 0; i < first.size() && i < second.size(); i++) {
		if (static_cast<int32>(i % width) >= columns)
			continue;
		for (int shift = 0; shift < 24; shift += 8) {
			int difference =
			    static_cast<int>((first[i] >> shift) & 0xff) - ((second[i] >> shift) & 0xff);
			if (std::abs(difference) > kChannelTolerance) {
				count++;
				break;
			}
		}
	}
	return count;
}

}  // namespace

Dashboard::Dashboard(XClient& client, const std::string& displayName,
                     const Environment& environment, const XProgram::Descriptors& descriptors)
    : fClient(client), fDisplayName(displayName)
{
	{
		ScopedEnvironment scoped(environment);
		fProgram = std::make_unique<XProgram>(VANTAREL_EXE, std::vector<std::string>{}, displayName,
		                                      descriptors);
	}
	if (fProgram->InitCheck() != B_OK)
		return;
	fPid = fProgram->Pid();
	// Opening a pipe's end again would make another reader of it.
	const int kDefault = XProgram::Descriptors::kDefault;
	fOutput = descriptors.output == kDefault ? std::make_unique<ChildOutput>(fPid, 1)
	                                         : std::make_unique<ChildOutput>();
	fErrors = descriptors.errors == kDefault ? std::make_unique<ChildOutput>(fPid, 2)
	                                         : std::make_unique<ChildOutput>();
	fWindows = std::make_unique<ProgramWindows>(displayName, fPid);
	fReference = std::make_unique<StatusLineReference>();
	fWindow = fClient.WaitForWindowOfPid(fPid, kProcessDeadline);
	if (fWindow == 0)
		ADD_FAILURE() << "no main window; the program said: " << fProgram->Errors();
	// Its first frame is on the screen once the background shows.
	XClient::Geometry at = Geometry();
	if (fWindow != 0 && !fClient.WaitForScreenPixel(at.x + kBackground.x, at.y + kBackground.y,
	                                                kBackgroundColour, kProcessDeadline))
		ADD_FAILURE() << "the main window was never drawn";
}

Dashboard::~Dashboard() = default;

bool Dashboard::IsRunning()
{
	return WaitForExit(0) == -1;
}

void Dashboard::MoveTo(Point point)
{
	XClient::Geometry at = Geometry();
	fClient.MoveMouse(at.x + point.x, at.y + point.y);
}

// Without a window manager no window gets the keyboard by a click; the
// test gives it, as a click-to-focus window manager would.
void Dashboard::ClickAt(Point point, int button)
{
	fClient.Focus(fWindow);
	MoveTo(point);
	fClient.Click(button);
}

void Dashboard::TypeInto(Point field, const std::string& text)
{
	ClickAt(field);
	Key("a", {"Control_L"});
	if (text.empty())
		Key("BackSpace");
	else
		fClient.TypeText(text);
}

void Dashboard::PasteInto(Point field)
{
	ClickAt(field);
	Key("a", {"Control_L"});
	Key("v", {"Control_L"});
}

void Dashboard::CopyFrom(Point field)
{
	ClickAt(field);
	Key("a", {"Control_L"});
	Key("c", {"Control_L"});
}

void Dashboard::Key(const std::string& keysym, const std::vector<std::string>& modifiers)
{
	fClient.PressKey(keysym, modifiers);
}

bool Dashboard::Connect(bigtime_t timeout)
{
	size_t output = fOutput->Size(), errors = fErrors->Size();
	ClickAt(kConnect);
	return WaitFor(
	    [&] {
		    return fOutput->WaitFor("Connected ok", output, 0) ||
		           fErrors->WaitFor("Connection to database 'snort' failed.", errors, 0);
	    },
	    timeout);
}

// Enter in "Last" refreshes, and the trace line of the key comes after the
// refresh: the one sign of its end that does not need the screen.
bool Dashboard::Refresh(bigtime_t timeout)
{
	size_t output = fOutput->Size();
	ClickAt(kLastField);
	Key("End");
	Key("Return");
	return fOutput->WaitFor("Bytes was \n and numb was 1l ok\n", output, timeout);
}

unsigned long Dashboard::OpenAbout()
{
	return _OpenFromMenu(kFileMenu, kAboutTitle);
}

unsigned long Dashboard::OpenPreferences()
{
	return _OpenFromMenu(kEditMenu, kPrefsTitle);
}

// The menu's first item is the one asked for in both menus.
unsigned long Dashboard::_OpenFromMenu(Point title, const char* windowTitle)
{
	size_t before = fWindows->Titled(windowTitle).size();
	ClickAt(title);
	std::vector<ProgramWindows::Window> popups;
	if (!WaitFor([&] { return !(popups = fWindows->Popups()).empty(); }, kProcessDeadline))
		return 0;
	// A pop-up is mapped before it is drawn, and a click that comes first
	// would go to whatever lay there; its drawn frame is the sign it tracks.
	const ProgramWindows::Window& popup = popups.back();
	if (!fClient.WaitForScreenPixel(popup.x, popup.y, kMenuFrame, kProcessDeadline))
		return 0;
	fClient.MoveMouse(popup.x + 20, popup.y + 8);
	fClient.Click(1);
	std::vector<ProgramWindows::Window> windows;
	if (!WaitFor([&] { return (windows = fWindows->Titled(windowTitle)).size() > before; },
	             kProcessDeadline))
		return 0;
	return windows.back().id;
}

std::string Dashboard::SanitizerReport()
{
	std::string errors = fErrors->Text();
	for (const char* mark : kSanitizerMarks) {
		size_t at = errors.find(mark);
		if (at != std::string::npos) {
			size_t start = errors.rfind('\n', at);
			start = start == std::string::npos ? 0 : start + 1;
			return errors.substr(start, errors.find('\n', at) - start);
		}
	}
	return "";
}

int32 Dashboard::StatusDifference(const std::string& text, bool prefix)
{
	XClient::Geometry at = Geometry();
	int32 width = std::min(StatusLineReference::kWidth, at.width - StatusLineReference::kLeft);
	std::vector<uint32> expected = fReference->Pixels(text);
	int32 columns = prefix ? fReference->InkWidth(text) - kPrefixMargin : width;
	std::vector<uint32> shown = fClient.ScreenImage(
	    at.x + StatusLineReference::kLeft, at.y + at.height - StatusLineReference::kHeight,
	    StatusLineReference::kWidth, StatusLineReference::kHeight);
	if (expected.size() != shown.size())
		return StatusLineReference::kWidth * StatusLineReference::kHeight;
	return differing(expected, shown, StatusLineReference::kWidth, std::min(columns, width));
}

bool Dashboard::WaitForStatus(const std::string& text, bigtime_t timeout, bool prefix)
{
	return WaitForStatusAmong({text}, timeout, prefix) == 0;
}

int32 Dashboard::WaitForStatusAmong(const std::vector<std::string>& texts, bigtime_t timeout,
                                    bool prefix)
{
	int32 shown = -1;
	auto shows = [&] {
		for (size_t i = 0; i < texts.size(); i++) {
			if (StatusDifference(texts[i], prefix) <= kStatusAllowance) {
				shown = static_cast<int32>(i);
				return true;
			}
		}
		return false;
	};
	if (WaitFor(shows, timeout))
		return shown;
	// The screen as it stood when the wait gave up, since a test that goes
	// on may have closed the window by the time it ends.
	const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
	std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
	                                   : std::string("status");
	std::cerr << "status line not \"" << texts.front() << "\"" << (prefix ? "..." : "")
	          << (texts.size() > 1 ? " nor any of the others" : "")
	          << "; the screen then: " << Snapshot(name + ".status") << "\n"
	          << _StatusMismatch(texts.front(), name + ".status-expected") << "\n";
	return -1;
}

// How the shown status line differs from the reference: a near miss (a
// few pixels a few levels off) reads differently from another text.
std::string Dashboard::_StatusMismatch(const std::string& text, const std::string& name)
{
	XClient::Geometry at = Geometry();
	display::Picture expected;
	expected.width = StatusLineReference::kWidth;
	expected.height = StatusLineReference::kHeight;
	expected.pixels = fReference->Pixels(text);
	std::vector<uint32> shown = fClient.ScreenImage(
	    at.x + StatusLineReference::kLeft, at.y + at.height - StatusLineReference::kHeight,
	    StatusLineReference::kWidth, StatusLineReference::kHeight);
	if (expected.pixels.size() != shown.size())
		return "no reference to compare with";
	int32 count = 0, largest = 0;
	for (size_t i = 0; i < shown.size(); i++) {
		int32 worst = 0;
		for (int shift = 0; shift < 24; shift += 8) {
			int32 difference = static_cast<int32>((expected.pixels[i] >> shift) & 0xff) -
			                   static_cast<int32>((shown[i] >> shift) & 0xff);
			worst = std::max(worst, std::abs(difference));
		}
		count += worst > kChannelTolerance ? 1 : 0;
		largest = std::max(largest, worst);
	}
	for (uint32& pixel : expected.pixels)
		pixel |= 0xFF000000;
	std::string path = _SnapshotPath(name);
	if (display::write_png(path, expected) != B_OK)
		path = "(not written)";
	return std::to_string(count) + " pixels differ by more than " +
	       std::to_string(kChannelTolerance) + " levels (at most " + std::to_string(largest) +
	       ") from the reference at (" + std::to_string(at.x) + "," + std::to_string(at.y) + ") " +
	       std::to_string(at.width) + "x" + std::to_string(at.height) + ": " + path;
}

std::string Dashboard::Snapshot(const std::string& name)
{
	display::Picture picture;
	picture.width = fClient.ScreenWidth();
	picture.height = fClient.ScreenHeight();
	picture.pixels = fClient.ScreenImage(0, 0, picture.width, picture.height);
	for (uint32& pixel : picture.pixels)
		pixel |= 0xFF000000;
	std::string path = _SnapshotPath(name);
	return display::write_png(path, picture) == B_OK ? path : "(no snapshot written)";
}

std::string Dashboard::_SnapshotPath(const std::string& name)
{
	const char* directory = getenv("VANTAREL_SNAPSHOT_DIR");
	std::string path = std::string(directory != nullptr ? directory : ::testing::TempDir());
	if (!path.empty() && path.back() != '/')
		path += '/';
	return path + name + ".png";
}

int Dashboard::CloseAndWait(bigtime_t timeout)
{
	fClient.SendDeleteWindow(fWindow);
	return WaitForExit(timeout);
}

int Dashboard::WaitForExit(bigtime_t timeout)
{
	int status = -1;
	if (fExitStatus == -1 && fProgram->WaitForExit(timeout, &status))
		fExitStatus = status;
	return fExitStatus;
}
