/*
 * Reads postmaster.pid in one go, splits it into lines and compares them by position; a file that
 * is absent, short or different counts as not ready.
 */
#include "PgPidFile.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The lines of postmaster.pid that tell a server apart and its state.
constexpr size_t kPidLine = 0;
constexpr size_t kPortLine = 3;
constexpr size_t kStatusLine = 7;

std::vector<std::string> lines_of(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

bool takes_connections(const std::string& status)
{
	// Only the start is compared, since the server pads the word with blanks: "ready   " passes,
	// "starting" does not.
	return status.rfind("ready", 0) == 0 || status.rfind("standby", 0) == 0;
}

}  // namespace

bool PgPidFile::SaysReady(const std::string& dataDirectory, pid_t pid, int port)
{
	std::ifstream file(dataDirectory + "/postmaster.pid");
	if (!file)
		return false;
	std::ostringstream text;
	text << file.rdbuf();
	return TextSaysReady(text.str(), pid, port);
}

bool PgPidFile::TextSaysReady(const std::string& text, pid_t pid, int port)
{
	std::vector<std::string> lines = lines_of(text);
	// Indexes count from zero, so seven lines or fewer fail here, before lines[7] would read past
	// the end.
	if (lines.size() <= kStatusLine)
		return false;
	return lines[kPidLine] == std::to_string(pid) && lines[kPortLine] == std::to_string(port) &&
	       takes_connections(lines[kStatusLine]);
}
