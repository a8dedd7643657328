/*
 * Cuts a message before its first newline, or keeps it whole.
 */
#include "QueryOutcome.h"

std::string QueryOutcome::FirstLine(std::string_view message)
{
	size_t end = message.find('\n');
	return std::string(message.substr(0, end));
}
