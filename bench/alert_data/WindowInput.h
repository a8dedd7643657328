#ifndef WINDOW_INPUT_H
#define WINDOW_INPUT_H

// How soon the main window answers its user while a refresh fills it: the
// real window on the headless display, connected as WindowRefresh.h says,
// refreshed again and again with Enter in "Last"; while each refresh runs,
// by turns, a click on the File menu's title, timed to the first frame of
// its pop-up (then Escape closes it), and a turn of the wheel over the
// alert list once it holds rows to scroll, timed to the first frame that
// shows the list scrolled. Prints "RESULT status=ready menu_median=...
// menu_max=... menus=... scroll_median=... scroll_max=... scrolls=...
// refreshes=..." in seconds and ends the process.
//
// Owner: none. Thread: the process's main thread.

int RunWindowInput();

#endif  // WINDOW_INPUT_H
