#ifndef WINDOW_REFRESH_H
#define WINDOW_REFRESH_H

// The whole refresh as the user sees it: the real main window on the
// headless display, "Last" set to VANTAREL_BENCH_LAST, all four protocols
// ticked when VANTAREL_BENCH_PROTOCOLS is "all" (else TCP alone), connected
// to "snort" on 127.0.0.1 (port and reader from the PG* variables), then
// Enter pressed in "Last". The time runs from the key to the frame that
// shows the lists filled and "Ready." (or, if the window draws its lists
// once the handler has returned, to that frame). Then the refresh's rows
// are released, as the next refresh begins by doing, and timed. Prints
// "RESULT status=... total=... rows=... row_kb=... release=... peak_kb=...
// base_kb=..." and ends the process.
//
// Owner: none. Thread: the process's main thread.

int RunWindowRefresh(long baseKilobytes);

#endif  // WINDOW_REFRESH_H
