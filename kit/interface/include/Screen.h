#ifndef _SCREEN_H
#define _SCREEN_H

// A screen of the display: the main screen, or the one showing a window, as
// the display backend reports it (SDL's display bounds on the desktop, a
// screen the test sets on the headless display). Frame() asks the display
// each time, so a BScreen kept for a while follows a screen that changes;
// windows hear of such changes in ScreenChanged().
//
// Thread: any. BScreen(window) reads the window's display connection: make
// it with the window locked or in the window's thread, as the hooks are.

#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

class BWindow;

struct screen_id
{
	int32 id;
};

inline bool operator==(screen_id a, screen_id b)
{
	return a.id == b.id;
}

// The desktop's main screen; the kit knows no other by number.
constexpr screen_id B_MAIN_SCREEN_ID = {0};

class BScreen
{
public:
	explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);
	// The screen that shows the window, or the main screen while the window
	// has no display window yet (before its first Show).
	explicit BScreen(BWindow* window);

	// False for a screen the display does not know.
	bool IsValid() const;
	screen_id ID() const { return fID; }
	// In screen coordinates: a 1280 x 1024 screen is 0, 0, 1279, 1023. An
	// invalid screen has an invalid frame.
	BRect Frame() const;
	// B_RGB32: the kit draws every window in 32-bit colour, whatever the
	// desktop's depth. B_NO_COLOR_SPACE for an invalid screen.
	color_space ColorSpace() const;

private:
	BWindow* fWindow;
	screen_id fID;
};

#endif  // _SCREEN_H
