#include "PgFailureLine.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// A server's severities, the most severe first: what follows one on a line
// is the message.
const char* const kSeverities[] = {"PANIC:  ", "FATAL:  ", "ERROR:  "};
const int kSeverityCount = 3;
const char* const kHint = "HINT:  ";
// initdb and the other tools write "initdb: error: ...", and name a child
// that a signal ended; these rank below the server's own messages.
const char* const kToolError = ": error: ";
const char* const kToolSignal = "terminated by signal";
const int kToolRank = kSeverityCount;
const int kNoRank = kToolRank + 1;

// Messages that only follow from a failure elsewhere, or from our own
// readiness checks and shutdown.
const char* const kConsequences[] = {
    "the database system is starting up",
    "the database system is shutting down",
    "the database system is not yet accepting connections",
    "terminating connection due to administrator command",
    "canceling statement due to user request",
};

bool IsConsequence(const std::string& message)
{
	for (const char* consequence : kConsequences) {
		if (message.rfind(consequence, 0) == 0)
			return true;
	}
	return false;
}

// A tool's message on line and kToolRank, or kNoRank.
int ToolRank(const std::string& line, std::string* message)
{
	if (size_t at = line.find(kToolError); at != std::string::npos) {
		*message = line.substr(at + std::strlen(kToolError));
		return kToolRank;
	}
	if (line.find(kToolSignal) == std::string::npos)
		return kNoRank;
	*message = line;
	return kToolRank;
}

// The message of a log line and its rank; kNoRank when it names no cause.
int Rank(const std::string& line, std::string* message)
{
	int rank = kNoRank;
	for (int severity = 0; severity < kSeverityCount && rank == kNoRank; severity++) {
		if (size_t at = line.find(kSeverities[severity]); at != std::string::npos) {
			*message = line.substr(at + std::strlen(kSeverities[severity]));
			rank = severity;
		}
	}
	if (rank == kNoRank)
		rank = ToolRank(line, message);
	return rank != kNoRank && IsConsequence(*message) ? kNoRank : rank;
}

bool IsContinuation(char byte)
{
	return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How many bytes the UTF-8 sequence that starts at text[i] takes when it is
// valid and no C1 control, else 0.
size_t SequenceLength(const std::string& text, size_t i)
{
	unsigned char lead = static_cast<unsigned char>(text[i]);
	size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
	if (length == 0 || i + length > text.size())
		return 0;
	for (size_t k = 1; k < length; k++) {
		if (!IsContinuation(text[i + k]))
			return 0;
	}
	bool c1 = lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
	return c1 ? 0 : length;
}

// How many bytes at text[i] print as they are; 0: this byte is escaped.
size_t PrintableLength(const std::string& text, size_t i)
{
	unsigned char byte = static_cast<unsigned char>(text[i]);
	if (byte >= 0x80)
		return SequenceLength(text, i);
	return byte >= 0x20 && byte != 0x7F ? 1 : 0;
}

}  // namespace

std::string PgFailureLine::OfError(const std::string& message)
{
	std::istringstream lines(message);
	std::string line;
	std::getline(lines, line);
	for (const char* severity : kSeverities) {
		if (line.rfind(severity, 0) == 0) {
			line.erase(0, std::strlen(severity));
			break;
		}
	}
	// A short write names no cause of its own; its hint does.
	for (std::string next; std::getline(lines, next);) {
		if (next.rfind(kHint, 0) == 0)
			return line + " (" + next.substr(std::strlen(kHint)) + ")";
	}
	return line;
}

std::string PgFailureLine::OfLog(const std::string& log)
{
	std::istringstream lines(log);
	std::string line;
	std::string cause;
	int causeRank = kNoRank;
	while (std::getline(lines, line)) {
		std::string message;
		if (int rank = Rank(line, &message); rank < causeRank) {
			causeRank = rank;
			cause = message;
		}
	}
	return cause;
}

std::string PgFailureLine::Printable(const std::string& text)
{
	std::string printable;
	for (size_t i = 0; i < text.size();) {
		if (size_t length = PrintableLength(text, i); length > 0) {
			printable.append(text, i, length);
			i += length;
			continue;
		}
		char escape[5];
		std::snprintf(escape, sizeof(escape), "\\x%02x", static_cast<unsigned char>(text[i]));
		printable += escape;
		i++;
	}
	return printable;
}
