#ifndef BENCH_CHILD_H
#define BENCH_CHILD_H

// What the alert data benchmark measures in a process of its own, so that
// each measurement's peak resident memory is its own: a whole refresh as
// the main window runs it, one way of reading the alert rows, or the text
// size of the five results. The connection comes from the PG* variables.
// The figures go to standard output on one line, "RESULT name=value ...".
//
// Owner: none. Thread: the process's main thread.

// mode: "refresh", "window" or "window_all" (all four protocols; WindowRefresh.h),
// "window_input" (WindowInput.h), "variant:NAME" or "textsize"; the texts are those of sqlFile, one
// per line pair as the parent wrote them.
int RunBenchChild(const char* mode, const char* sqlFile);

#endif  // BENCH_CHILD_H
