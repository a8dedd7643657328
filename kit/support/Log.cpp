/*
 * Formats a message into a fixed buffer, then writes it to standard error under one process-wide
 * mutex.
 */
#include <Log.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex sLogLock;

}  // namespace

void log_error(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	log_error_v(format, args);
	va_end(args);
}

void log_error_v(const char* format, va_list args)
{
	// Text beyond 1023 characters is cut off.
	char text[1024];
	vsnprintf(text, sizeof(text), format, args);
	size_t length = strlen(text);
	const char* end = length > 0 && text[length - 1] == '\n' ? "" : "\n";

	std::lock_guard<std::mutex> guard(sLogLock);
	fprintf(stderr, "%s: %s%s", program_invocation_short_name, text, end);
	fflush(stderr);
}
