/*
 * Formats each line in two passes, one to measure and one to write, then hands it to Take().
 */
#include "TraceWriter.h"

#include <cstdio>
#include <string>
#include <utility>

void TraceWriter::Out(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	_Format(kOutput, format, args);
	va_end(args);
}

void TraceWriter::Err(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	_Format(kError, format, args);
	va_end(args);
}

void TraceWriter::_Format(Stream stream, const char* format, va_list args)
{
	// Measuring uses up a va_list, so it gets a copy and args stays good for the second pass.
	va_list measure;
	va_copy(measure, args);
	int length = vsnprintf(nullptr, 0, format, measure);
	va_end(measure);
	if (length < 0)
		return;
	std::string line(static_cast<size_t>(length), '\0');
	vsnprintf(line.data(), line.size() + 1, format, args);
	Take(stream, std::move(line));
}
