/*
 * Maps the stream to LineWriter's; Write() copies its text and joins Take().
 */
#include "StandardTrace.h"

#include <LineWriter.h>

void StandardTrace::Write(Stream stream, std::string_view text)
{
	Take(stream, std::string(text));
}

void StandardTrace::Take(Stream stream, std::string text)
{
	LineWriter::Stream to = stream == kOutput ? LineWriter::kOutput : LineWriter::kError;
	LineWriter::Standard().Write(to, std::move(text));
}
