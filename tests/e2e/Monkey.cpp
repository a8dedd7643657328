/*
 * Plays one random user action per step on the program under test. Each step first asks which
 * windows are open: an open menu takes the whole step, otherwise it goes to an About or
 * Preferences window or to the main window. The chosen helper draws its numbers from the one
 * seeded generator, notes what it is about to do, then sends the input through the test client.
 * Because the helpers share that generator, one draw more or less changes everything a seed plays
 * afterwards. Positions inside the main window become screen positions by adding the window's
 * geometry, read afresh for each action.
 */
#include "Monkey.h"

#include <chrono>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

const size_t kHistoryLength = 40;
// Rows 0 to 19 are the menu bar, so 20 is the first row below it and the lowest y that drags and
// wheel turns may use.
const int32 kMenuBarHeight = 20;
// More About and Preferences windows than this get closed first.
const size_t kMostWindows = 6;
// The File title ends before this x; its menu's lower item is Quit.
const int32 kFileTitleEnd = 35;
// Where the Edit title ends: a click left of it opens a menu.
const int32 kTitlesEnd = 62;

// Texts a user might type or paste: words, numbers, other scripts,
// combining marks, right-to-left text, markup and format directives.
const std::vector<std::string> kTexts = {"localhost",
                                         "127.0.0.1",
                                         "100",
                                         "0",
                                         "5",
                                         "99999",
                                         "-1",
                                         "1e3",
                                         "abc",
                                         " 42 ",
                                         "%s%n%x",
                                         "<b>bold</b>",
                                         "'; DROP TABLE event; --",
                                         "\u05e9\u05dc\u05d5\u05dd",
                                         "\u0627\u0644\u0639\u0631\u0628\u064a\u0629",
                                         "e\u0301\u0301\u0301",
                                         "\u4e2d\u6587",
                                         "\U0001F600",
                                         "\u202e"
                                         "evil",
                                         "tab\there",
                                         "\u0662\u0663"};

// What the monkey puts in the Server field itself: the loopback by name
// and address, libpq's local socket (empty), and names that the C library
// rejects without asking a name server (a space, a semicolon). A name such
// as "no-such-host.invalid" would go to the configured name server.
const std::vector<std::string> kServerTexts = {"localhost", "127.0.0.1", "", "no such host!",
                                               "no_such;host"};

// X keysym names; "Prior" and "Next" are Page Up and Page Down.
const std::vector<std::string> kKeys = {
    "Tab",  "Return",    "Escape", "Left",  "Right", "Up", "Down", "Home", "End",    "Prior",
    "Next", "BackSpace", "Delete", "space", "F10",   "a",  "z",    "1",    "Insert", "F1"};

const std::vector<std::string> kModifiers = {"Control_L", "Shift_L", "Alt_L"};

}  // namespace

// Where things are in the main window at its first size.
const std::vector<Monkey::Region> Monkey::kRegions = {
    {"menu bar", 0, 0, 728, 19},
    {"server field", 55, 35, 137, 54},
    {"Connect", 150, 35, 200, 55},
    {"Refresh", 215, 35, 265, 55},
    {"check boxes", 287, 36, 597, 54},
    {"Last field", 644, 35, 678, 54},
    {"tool strip", 10, 30, 720, 65},
    {"hourly bars", 10, 84, 180, 300},
    {"Top Sources", 190, 84, 363, 300},
    {"Top Dates", 370, 84, 540, 300},
    {"Top Detections", 550, 84, 720, 300},
    {"list headers", 190, 100, 720, 115},
    {"alert list header", 10, 310, 720, 326},
    {"alert list", 10, 310, 720, 595},
    {"alert list bars", 690, 310, 720, 595},
    {"status line", 1, 582, 728, 606},
    {"background", 0, 20, 728, 606},
};

// Opens a second connection to the program's display, for _Button. XOpenDisplay gives null when it
// fails, and the monkey then plays on without button presses in its drags.
Monkey::Monkey(Dashboard& program, uint64 seed)
    : fProgram(&program),
      fClient(program.Client()),
      fButtons(XOpenDisplay(program.DisplayName().c_str())),
      fRandom(seed)
{
}

Monkey::~Monkey()
{
	if (fButtons != nullptr)
		XCloseDisplay(fButtons);
}

// Swaps only the program. fClient is a reference and stays bound to the client given at
// construction, so that client must outlive the monkey and reach the new program's windows too.
// The generator, history and step count carry on.
void Monkey::SetProgram(Dashboard& program)
{
	fProgram = &program;
}

void Monkey::Step()
{
	fSteps++;
	std::vector<ProgramWindows::Window> popups = fProgram->Windows().Popups();
	if (!popups.empty()) {
		// A menu takes the step before anything else, so that input meant for a window cannot
		// choose an item by accident. The pause at the end is skipped because _InMenu does its own
		// waiting.
		_InMenu(popups);
		return;
	}
	std::vector<ProgramWindows::Window> secondary;
	for (const char* title : {Dashboard::kAboutTitle, Dashboard::kPrefsTitle}) {
		for (const ProgramWindows::Window& window : fProgram->Windows().Titled(title))
			secondary.push_back(window);
	}
	// Acts from the seventh window on. About windows are gathered first, so the one closed is an
	// About window whenever one is open.
	if (secondary.size() > kMostWindows) {
		_Note("close box of " + secondary.front().title);
		fClient.SendDeleteWindow(secondary.front().id);
	} else if (!secondary.empty() && _Chance(30)) {
		_InSecondaryWindow(_Pick(secondary));
	} else {
		_InMainWindow();
	}
	// A user's pace: a few actions a second to dozens.
	std::this_thread::sleep_for(std::chrono::milliseconds(_Between(0, 40)));
}

// Needs at least one pop-up, as _Pick would index an empty list. Of ten draws, four press a key,
// three click in the menu, two click the desktop and one clicks the menu bar.
void Monkey::_InMenu(const std::vector<ProgramWindows::Window>& popups)
{
	const ProgramWindows::Window& popup = _Pick(popups);
	XClient::Geometry main = fProgram->Geometry();
	// The menu is recognised by where it opens: a pop-up starting less than 35 to the right of the
	// window's left edge is taken for File.
	bool fileMenu = popup.x < main.x + kFileTitleEnd;
	int32 choice = _Between(1, 10);
	if (choice <= 4) {
		// _Pick returns a reference into this temporary list, so the key has to be copied; a
		// reference would dangle after the statement.
		std::string key = _Pick(std::vector<std::string>{"Up", "Down", "Left", "Right", "Escape"});
		_Note("menu key " + key);
		fClient.PressKey(key);
	} else if (choice <= 7) {
		// Quit is the File menu's lower item.
		int32 bottom = fileMenu ? popup.height / 2 - 2 : popup.height - 1;
		// In a File menu 44 high, bottom is 44 / 2 - 2 = 20, so the click falls on rows 0 to 20
		// and stays clear of the lower half, which starts at 22.
		int32 x = popup.x + _Between(0, popup.width - 1), y = popup.y + _Between(0, bottom);
		_Note("click in a menu at " + std::to_string(x - popup.x) + "," +
		      std::to_string(y - popup.y));
		_ClickScreen(x, y, 1, 1);
	} else if (choice <= 9) {
		_Note("click on the desktop");
		_ClickScreen(main.x + main.width + _Between(5, 100), _Between(0, 300), 1, 1);
	} else {
		_Note("click on the menu bar");
		_ClickScreen(main.x + _Between(0, 80), main.y + _Between(0, kMenuBarHeight - 1), 1, 1);
	}
	_SettleMenus(false);
}

// Of ten draws, 1 and 2 close the window, 3 to 5 only click, 6 and 7 click and press a key, 8 to
// 10 click and type. The click comes first because it moves the keyboard focus to the window that
// gets the keys.
void Monkey::_InSecondaryWindow(const ProgramWindows::Window& window)
{
	int32 choice = _Between(1, 10);
	if (choice <= 2) {
		_Note("close box of " + window.title);
		fClient.SendDeleteWindow(window.id);
		return;
	}
	int32 x = window.x + _Between(0, window.width - 1);
	int32 y = window.y + _Between(0, window.height - 1);
	_Note("click in " + window.title + " at " + std::to_string(x - window.x) + "," +
	      std::to_string(y - window.y));
	_ClickScreen(x, y, _Chance(85) ? 1 : 3, _Chance(80) ? 1 : 2);
	if (choice >= 8)
		_Type();
	else if (choice >= 6)
		_Key();
}

// The bounds are cumulative, so each share is the gap to the bound before: clicks 22%, Connect or
// Refresh 8%, drags 12%, wheel 10%, and so on down to 4% for the desktop. Connect and Refresh are
// taken as entries 2 and 3 of kRegions, so reordering that table changes what is clicked.
void Monkey::_InMainWindow()
{
	int32 choice = _Between(1, 100);
	if (choice <= 22)
		_Click(_Pick(kRegions));
	else if (choice <= 30)
		_Click(kRegions[2 + static_cast<size_t>(_Between(0, 1))]);  // Connect or Refresh
	else if (choice <= 42)
		_Drag(_Pick(kRegions));
	else if (choice <= 52)
		_Wheel(_Pick(kRegions));
	else if (choice <= 66)
		_Key();
	else if (choice <= 76)
		_Type();
	else if (choice <= 86)
		_FillField();
	else if (choice <= 94)
		_OpenWindow();
	else if (choice <= 96)
		_Resize();
	else {
		_Note("click on the desktop");
		XClient::Geometry main = fProgram->Geometry();
		_ClickScreen(main.x + main.width + _Between(5, 200), main.y + _Between(0, 500), 1, 1);
	}
}

void Monkey::_Click(const Region& region)
{
	int32 x = _Between(region.left, region.right), y = _Between(region.top, region.bottom);
	int button = _Chance(85) ? 1 : _Between(2, 3);
	int clicks = _Chance(80) ? 1 : 2;
	_Note(std::string(clicks == 2 ? "double click " : "click ") + std::to_string(button) + " on " +
	      region.name + " at " + std::to_string(x) + "," + std::to_string(y));
	XClient::Geometry main = fProgram->Geometry();
	_ClickScreen(main.x + x, main.y + y, button, clicks);
	// Only a single left click on a title is sure to open a menu and earns the long wait; other
	// clicks on the bar get the short one.
	if (y < kMenuBarHeight)
		_SettleMenus(button == 1 && clicks == 1 && x < kTitlesEnd);
}

// A drag never starts on the menu bar, where a press opens a menu and the
// release chooses an item.
void Monkey::_Drag(const Region& region)
{
	XClient::Geometry main = fProgram->Geometry();
	int32 x = _Between(region.left, region.right);
	int32 y = std::max(kMenuBarHeight, _Between(region.top, region.bottom));
	// The end point may lie outside the window on the left, right or bottom; only the menu bar's
	// rows are kept out.
	int32 toX = x + _Between(-300, 300), toY = std::max(kMenuBarHeight, y + _Between(-200, 200));
	_Note("drag on " + std::string(region.name) + " from " + std::to_string(x) + "," +
	      std::to_string(y) + " to " + std::to_string(toX) + "," + std::to_string(toY));
	fClient.MoveMouse(main.x + x, main.y + y);
	_Button(1, true);
	int32 steps = _Between(2, 8);
	for (int32 step = 1; step <= steps; step++) {
		// Multiplying before dividing keeps the last step exact: 90 pixels in 4 steps gives
		// offsets 22, 45, 67 and 90.
		fClient.MoveMouse(main.x + x + (toX - x) * step / steps,
		                  main.y + y + (toY - y) * step / steps);
		std::this_thread::sleep_for(std::chrono::milliseconds(_Between(0, 20)));
	}
	// Without this release the button would stay down through the actions that follow.
	_Button(1, false);
}

// Buttons pressed and released apart, for drags, go over a connection of
// their own, synchronised after every request so that the server sees them
// in order with the test client's.
void Monkey::_Button(int button, bool down)
{
	if (fButtons == nullptr)
		return;
	// The last argument is a delay in milliseconds; CurrentTime is 0, so the event is sent without
	// one.
	XTestFakeButtonEvent(fButtons, static_cast<unsigned>(button), down ? True : False, CurrentTime);
	// Waits until the server has handled the request; False keeps any queued events.
	XSync(fButtons, False);
}

void Monkey::_Wheel(const Region& region)
{
	XClient::Geometry main = fProgram->Geometry();
	int32 x = _Between(region.left, region.right);
	int32 y = std::max(kMenuBarHeight, _Between(region.top, region.bottom));
	int button = _Between(4, 7);  // up, down, left, right
	int32 turns = _Between(1, 6);
	_Note("wheel " + std::to_string(button) + " x" + std::to_string(turns) + " on " + region.name);
	fClient.MoveMouse(main.x + x, main.y + y);
	for (int32 turn = 0; turn < turns; turn++)
		fClient.Click(button);
}

void Monkey::_Key()
{
	std::string key = _Pick(kKeys);
	std::vector<std::string> modifiers;
	if (_Chance(25))
		modifiers.push_back(_Pick(kModifiers));
	// Ctrl with the clipboard's and undo's letters, now and then.
	if (_Chance(10)) {
		// Replaces both the key and any modifier drawn above.
		key = _Pick(std::vector<std::string>{"a", "c", "v", "x", "z"});
		modifiers = {"Control_L"};
	}
	std::string named = key;
	for (const std::string& modifier : modifiers)
		named = modifier + "+" + named;
	_Note("key " + named);
	fClient.PressKey(key, modifiers);
	// F10 alone is sure to open a menu; with a modifier it may not, so the wait is short.
	if (key == "F10")
		_SettleMenus(modifiers.empty());
}

// Sends the text to whatever holds the focus, without clicking a field first.
void Monkey::_Type()
{
	std::string text = _Text();
	_Note("type \"" + text + "\"");
	fClient.TypeText(text);
}

void Monkey::_FillField()
{
	bool server = _Chance(40);
	// The last number is 2 to the power 64, one more than an unsigned 64-bit integer holds.
	std::string text = server ? _Pick(kServerTexts)
	                          : _Pick(std::vector<std::string>{"100", "10", "0", "100000", "", "1x",
	                                                           "-5", "18446744073709551616"});
	_Note(std::string("fill ") + (server ? "Server" : "Last") + " with \"" + text + "\"");
	fProgram->TypeInto(server ? Dashboard::kServerField : Dashboard::kLastField, text);
	if (!server && _Chance(50)) {
		_Note("key Return in Last");
		fClient.PressKey("Return");
	}
}

void Monkey::_OpenWindow()
{
	bool about = _Chance(50);
	_Note(std::string("open ") + (about ? "About" : "Preferences") + " from the menu");
	if ((about ? fProgram->OpenAbout() : fProgram->OpenPreferences()) == 0)
		_Note("(no window came)");
}

// kRegions keeps the coordinates of the first size, so after a resize a click meant for a control
// may miss it or fall outside the window.
void Monkey::_Resize()
{
	XClient::Geometry main = fProgram->Geometry();
	int32 width = _Between(1, 1200), height = _Between(1, 950);
	_Note("resize to " + std::to_string(width) + "x" + std::to_string(height));
	fClient.MoveResize(fProgram->Window(), main.x, main.y, width, height);
}

void Monkey::_SettleMenus(bool opens)
{
	auto deadline =
	    std::chrono::steady_clock::now() + std::chrono::milliseconds(opens ? 3000 : 300);
	std::vector<ProgramWindows::Window> before = fProgram->Windows().Popups();
	// Comparing the first id as well as the count catches a move from one menu to the next, where
	// one pop-up replaces another.
	auto same = [&](const std::vector<ProgramWindows::Window>& now) {
		return now.size() == before.size() && (now.empty() || now[0].id == before[0].id);
	};
	// Running out of time is no failure: many actions change no menu, and the next step looks at
	// the windows again.
	while (std::chrono::steady_clock::now() < deadline && same(fProgram->Windows().Popups()))
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A click gives its window the keyboard, as a click-to-focus window
// manager would; menus never take it.
void Monkey::_ClickScreen(int32 x, int32 y, int button, int clicks)
{
	// Searched from the back, so the last listed window containing the point decides. The search
	// stops there even for a pop-up, leaving the focus alone instead of giving it to a window
	// underneath; a point on the bare desktop matches none.
	std::vector<ProgramWindows::Window> windows = fProgram->Windows().List();
	for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
		if (window->Contains(x, y)) {
			if (!window->popup)
				fClient.Focus(window->id);
			break;
		}
	}
	fClient.MoveMouse(x, y);
	for (int click = 0; click < clicks; click++)
		fClient.Click(button);
}

// Both ends are included. An empty range such as 0 to -1, from a window of width 0, gives low and
// draws nothing from the generator; the distribution itself requires low <= high.
int32 Monkey::_Between(int32 low, int32 high)
{
	if (high <= low)
		return low;
	return std::uniform_int_distribution<int32>(low, high)(fRandom);
}

// Seven times in ten a listed text, otherwise 1 to 12 printable ASCII characters, from space to
// tilde.
std::string Monkey::_Text()
{
	if (_Chance(70))
		return _Pick(kTexts);
	std::string text;
	int32 length = _Between(1, 12);
	for (int32 i = 0; i < length; i++)
		text += static_cast<char>(_Between(0x20, 0x7e));
	return text;
}

// Called before an action is played, so an action that ends the program is already in the history.
// One step can leave several entries with the same number, so 40 entries may cover fewer than 40
// steps.
void Monkey::_Note(const std::string& action)
{
	fHistory.push_back(std::to_string(fSteps) + ": " + action);
	if (fHistory.size() > kHistoryLength)
		fHistory.pop_front();
}

std::string Monkey::History() const
{
	std::ostringstream text;
	for (const std::string& action : fHistory)
		text << "  " << action << "\n";
	return text.str();
}
