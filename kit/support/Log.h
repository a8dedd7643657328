#ifndef _LOG_H
#define _LOG_H

// The one place where the kit and the program write diagnostic lines. Each
// line goes to standard error, prefixed by the program's name and ": ", and
// gets a newline if the text lacks one. Thread safe: lines never interleave.
// The line is handed to the process's LineWriter, so the call never waits
// for whoever reads standard error.
// The format must be a literal of the caller's; outside text is passed as an
// argument ("%s"), never as the format.

#include <cstdarg>

void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_error_v(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

#endif  // _LOG_H
