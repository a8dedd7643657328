/*
 * Both entry points format into one stack buffer and queue a single finished line.
 */
#include <Log.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <LineWriter.h>

void log_error(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	log_error_v(format, args);
	va_end(args);
}

void log_error_v(const char* format, va_list args)
{
	char text[1024];
	// Text past 1023 bytes is cut, its newline too; the check below restores that.
	vsnprintf(text, sizeof(text), format, args);
	size_t length = strlen(text);
	std::string line = std::string(program_invocation_short_name) + ": " + text;
	// Testing length first keeps empty text from indexing text[-1].
	if (length == 0 || text[length - 1] != '\n')
		line += '\n';
	LineWriter::Standard().Write(LineWriter::kError, std::move(line));
}
