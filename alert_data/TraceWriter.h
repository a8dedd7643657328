#ifndef TRACE_WRITER_H
#define TRACE_WRITER_H

// Where the alert data code writes its trace lines (standard output) and its
// failure lines (standard error). Out() and Err() format like printf; the
// format is always a literal of the caller's, and text from the database,
// the user or libpq is only ever an argument ("%s"), never the format, and
// reaches it as an EscapedText, so no control code of its own reaches a
// terminal. Lines are formatted into storage of their own size, so a value
// of any length is written whole.
//
// Owner: the caller. Thread: one at a time; StandardTrace may be shared.

#include <cstdarg>
#include <string>
#include <string_view>

class TraceWriter
{
public:
	enum Stream { kOutput, kError };

	virtual ~TraceWriter() = default;

	void Out(const char* format, ...) __attribute__((format(printf, 2, 3)));
	void Err(const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
	// One formatted line (or part of one), exactly as the caller made it.
	virtual void Write(Stream stream, std::string_view text) = 0;
	// The same line handed over, for a writer that keeps it; by default
	// Write.
	virtual void Take(Stream stream, std::string text) { Write(stream, text); }

private:
	void _Format(Stream stream, const char* format, va_list args)
	    __attribute__((format(printf, 3, 0)));
};

#endif  // TRACE_WRITER_H
