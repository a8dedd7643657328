#ifndef DASHBOARD_H
#define DASHBOARD_H

// The real program, run as a child on a test's X server and worked as a
// user works it: clicks on its controls by where the main window puts
// them, text typed or pasted into its fields, its menus, what it writes on
// standard output and error, and what its status line shows (compared with
// the kit's own drawing of the expected text).
//
// Points are in the main window's content coordinates (the menu bar at the
// top, the form below it from y = 20). The main window must keep its
// top-left corner; its size may change.
//
// Owner: the test. Thread: the test's main thread.

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SupportDefs.h>

#include "ChildOutput.h"
#include "ProgramWindows.h"
#include "support/XClient.h"
#include "support/XProgram.h"

class StatusLineReference;

class Dashboard
{
public:
	typedef std::vector<std::pair<std::string, std::string>> Environment;

	struct Point
	{
		int32 x;
		int32 y;
	};

	// Where the main window's controls are.
	static constexpr Point kServerField = {96, 44};
	static constexpr Point kConnect = {175, 45};
	static constexpr Point kRefresh = {240, 45};
	static constexpr Point kTcp = {300, 45};
	static constexpr Point kUdp = {370, 45};
	static constexpr Point kIcmp = {440, 45};
	static constexpr Point kPortScans = {520, 45};
	static constexpr Point kLastField = {661, 45};
	static constexpr Point kFileMenu = {16, 10};
	static constexpr Point kEditMenu = {48, 10};
	// A point of the background, where no control lies.
	static constexpr Point kBackground = {5, 75};
	static constexpr uint32 kBackgroundColour = 0x98B4D8;
	static constexpr int32 kWidth = 729;
	static constexpr int32 kHeight = 607;

	static constexpr const char* kTitle = "Vantarel 0.06";
	static constexpr const char* kAboutTitle = "About Vantarel";
	static constexpr const char* kPrefsTitle = "Preferences";

	// Starts the program with environment added to the test's own, and its
	// descriptors 0 to 2 where descriptors says (Output() and Errors() read
	// only those left to their files).
	Dashboard(XClient& client, const std::string& displayName, const Environment& environment = {},
	          const XProgram::Descriptors& descriptors = {});
	~Dashboard();

	// B_OK once the main window shows.
	status_t InitCheck() const { return fWindow != 0 ? B_OK : B_ERROR; }
	pid_t Pid() const { return fPid; }
	XClient::WindowHandle Window() const { return fWindow; }
	XClient::Geometry Geometry() { return fClient.GeometryOf(fWindow); }
	XClient& Client() { return fClient; }
	const std::string& DisplayName() const { return fDisplayName; }
	ProgramWindows& Windows() { return *fWindows; }
	bool IsRunning();
	// The wait status once the program has ended, else -1.
	int ExitStatus() const { return fExitStatus; }

	// Input, at points of the main window.
	void MoveTo(Point point);
	void ClickAt(Point point, int button = 1);
	// Replaces a field's text: a click into it, Ctrl+A and the typed text.
	void TypeInto(Point field, const std::string& text);
	// Replaces a field's text with what the clipboard holds: Ctrl+A, Ctrl+V.
	void PasteInto(Point field);
	// Puts a field's whole text on the clipboard: Ctrl+A, Ctrl+C.
	void CopyFrom(Point field);
	void Key(const std::string& keysym, const std::vector<std::string>& modifiers = {});

	// Commands. Each waits for the trace the program writes at its end.
	bool Connect(bigtime_t timeout);
	bool Refresh(bigtime_t timeout);
	// Opens File > About or Edit > Preferences through the menu; the new
	// window, or 0.
	unsigned long OpenAbout();
	unsigned long OpenPreferences();

	// Output. Counts and waits look at what came after offset `from`.
	ChildOutput& Output() { return *fOutput; }
	ChildOutput& Errors() { return *fErrors; }
	// The first line with a sanitizer's report, or "".
	std::string SanitizerReport();

	// Waits until the status line shows text (or, with prefix, begins
	// with it); giving up, it writes the screen as it stands and says where
	// on standard error.
	bool WaitForStatus(const std::string& text, bigtime_t timeout, bool prefix = false);
	// The same for a status line that may show any of texts: the index of
	// the one it shows, or -1 when it showed none of them in time.
	int32 WaitForStatusAmong(const std::vector<std::string>& texts, bigtime_t timeout,
	                         bool prefix = false);
	// How many pixels of the status line differ from text's drawing.
	int32 StatusDifference(const std::string& text, bool prefix = false);
	// Writes the screen into the test's output directory as a PNG; the
	// path, for a failure's message.
	std::string Snapshot(const std::string& name);

	// Plays the close box and waits for the program to end; its wait
	// status, or -1 when it did not end in time.
	int CloseAndWait(bigtime_t timeout);
	// Waits for the program to end by itself.
	int WaitForExit(bigtime_t timeout);

private:
	unsigned long _OpenFromMenu(Point title, const char* windowTitle);
	std::string _StatusMismatch(const std::string& text, const std::string& name);
	static std::string _SnapshotPath(const std::string& name);

	XClient& fClient;
	std::string fDisplayName;
	std::unique_ptr<XProgram> fProgram;
	pid_t fPid = -1;
	int fExitStatus = -1;
	XClient::WindowHandle fWindow = 0;
	std::unique_ptr<ProgramWindows> fWindows;
	std::unique_ptr<ChildOutput> fOutput;
	std::unique_ptr<ChildOutput> fErrors;
	std::unique_ptr<StatusLineReference> fReference;
};

#endif  // DASHBOARD_H
