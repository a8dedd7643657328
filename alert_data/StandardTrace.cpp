#include "StandardTrace.h"

#include <cstdio>

void StandardTrace::Write(Stream stream, std::string_view text)
{
	FILE* file = stream == kOutput ? stdout : stderr;
	fwrite(text.data(), 1, text.size(), file);
	fflush(file);
}
