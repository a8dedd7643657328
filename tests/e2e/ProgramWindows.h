#ifndef PROGRAM_WINDOWS_H
#define PROGRAM_WINDOWS_H

// What one program shows on an X display, seen from a connection of the
// test's own: its viewable windows (titled ones and its menus' pop-ups),
// where they are, and how many X resources its connections hold
// (X-Resource extension), for tests that look for leaks.
//
// Thread: one thread at a time.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include <SupportDefs.h>

typedef struct _XDisplay Display;

class ProgramWindows
{
public:
	struct Window
	{
		unsigned long id = 0;
		std::string title;
		bool popup = false;  // override-redirect: a menu
		int32 x = 0;         // content origin, root coordinates
		int32 y = 0;
		int32 width = 0;
		int32 height = 0;

		bool Contains(int32 px, int32 py) const
		{
			return px >= x && py >= y && px < x + width && py < y + height;
		}
	};

	ProgramWindows(const std::string& displayName, pid_t pid);
	~ProgramWindows();
	ProgramWindows(const ProgramWindows&) = delete;
	ProgramWindows& operator=(const ProgramWindows&) = delete;

	status_t InitCheck() const { return fDisplay != nullptr ? B_OK : B_ERROR; }

	// The program's viewable top-level windows, in stacking order (lowest
	// first).
	std::vector<Window> List();
	std::vector<Window> Popups();
	std::vector<Window> Titled(const std::string& title);
	// A window's whole title, however long.
	std::string TitleOf(unsigned long window);

	// Resources of every client of the program, by type ("WINDOW",
	// "PIXMAP", "GC", ...), summed over its connections; empty when the
	// server has no X-Resource extension (see HasResourceCounts()).
	std::map<std::string, int64> ResourceCounts();
	bool HasResourceCounts();
	// How many X connections the program holds.
	int32 ClientCount();

private:
	std::vector<unsigned long> _ClientBases();

	Display* fDisplay;
	pid_t fPid;
};

#endif  // PROGRAM_WINDOWS_H
