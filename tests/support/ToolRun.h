#ifndef TOOL_RUN_H
#define TOOL_RUN_H

// A command-line tool run to its end, with what it printed: for the tests
// that check an install or a package with the system's own tools
// (desktop-file-validate, appstreamcli, man, dpkg-deb, ...).
//
// Thread: the test's.

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Deadlines.h"
#include "support/XProgram.h"

struct ToolOutcome
{
	bool ended = false;
	int status = -1;
	std::string output;
	std::string errors;

	bool Succeeded() const { return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

inline ToolOutcome RunTool(const std::string& program, const std::vector<std::string>& arguments)
{
	XProgram process(program, arguments, "");
	ToolOutcome outcome;
	if (process.InitCheck() != B_OK)
		return outcome;
	outcome.ended = process.WaitForExit(kLongDeadline, &outcome.status);
	outcome.output = process.Output();
	outcome.errors = process.Errors();
	return outcome;
}

// The whole of a file's bytes, or nothing when it cannot be read.
inline std::string ContentsOf(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

#endif  // TOOL_RUN_H
