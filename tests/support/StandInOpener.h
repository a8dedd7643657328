#ifndef _STAND_IN_OPENER_H
#define _STAND_IN_OPENER_H

// A stand-in for the desktop's opener: a temporary directory whose bin/ is
// all of PATH (BROWSER unset), so that the roster finds the stand-in
// xdg-open there, or, once it is uninstalled, nothing at all. Each run of the stand-in writes its
// arguments, one per line, into calls/<its process id>; the file appears
// whole, once the run is over. The environment and the directory are put
// back and removed when the object goes.
//
// Thread: the test's thread; it changes the process's environment, so no
// other thread may be running while it is made or goes.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/EnvironmentGuard.h"
#include "support/TempDirectory.h"
#include "support/WaitFor.h"

namespace dialogs {

class StandInOpener
{
public:
	typedef std::vector<std::string> Arguments;

	// Make it before the windows that may launch, whose threads could read
	// the environment while it changes.
	StandInOpener()
	{
		namespace fs = std::filesystem;
		fs::create_directory(Bin());
		fs::create_directory(CallsDir());
		_Install();
		setenv("PATH", Bin().c_str(), 1);
		unsetenv("BROWSER");
	}

	StandInOpener(const StandInOpener&) = delete;
	StandInOpener& operator=(const StandInOpener&) = delete;

	std::string Directory() const { return fDirectory.Path(); }

	// Takes the stand-in away: PATH then holds no opener at all.
	void Uninstall() { std::filesystem::remove(Bin() + "/xdg-open"); }

	// The arguments of every finished run, in no particular order.
	std::vector<Arguments> Calls() const
	{
		std::vector<Arguments> calls;
		for (const auto& entry : std::filesystem::directory_iterator(CallsDir())) {
			if (entry.path().filename().string()[0] == '.')
				continue;
			Arguments arguments;
			std::ifstream in(entry.path());
			for (std::string line; std::getline(in, line);)
				arguments.push_back(line);
			calls.push_back(arguments);
		}
		return calls;
	}

	// Waits until count runs have finished; their arguments, or what there
	// was when the watchdog ran out.
	std::vector<Arguments> WaitForCalls(size_t count) const
	{
		std::vector<Arguments> calls;
		WaitFor([&] { return (calls = Calls()).size() >= count; }, kProcessDeadline);
		return calls;
	}

	// The runs there are once none is going: a launch starts the stand-in
	// before it returns, so once the launching window has answered, a run
	// that is not going by then never comes.
	std::vector<Arguments> CallsOnceNoneRuns() const
	{
		WaitFor([&] { return !_AnyRunGoing(); }, kProcessDeadline);
		return Calls();
	}

private:
	std::string Bin() const { return fDirectory / "bin"; }

	// Whether a process runs the stand-in: its command line names it.
	bool _AnyRunGoing() const
	{
		std::string script = Bin() + "/xdg-open";
		std::error_code error;
		for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
			if (_CommandLine(entry.path() / "cmdline").find(script) != std::string::npos)
				return true;
		}
		return false;
	}

	// A process that ends while its command line is read makes the read
	// fail (ESRCH), which a stream turns into an exception; it runs nothing.
	static std::string _CommandLine(const std::filesystem::path& path)
	{
		std::string text;
		int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
		if (file < 0)
			return text;
		char buffer[4096];
		ssize_t got;
		while ((got = read(file, buffer, sizeof buffer)) > 0)
			text.append(buffer, static_cast<size_t>(got));
		close(file);
		return text;
	}
	std::string CallsDir() const { return fDirectory / "calls"; }

	void _Install()
	{
		std::string script = Bin() + "/xdg-open";
		std::string calls = CallsDir();
		std::ofstream out(script);
		out << "#!/bin/sh\n"
		    << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << calls << "/.'$$\n"
		    << "/bin/mv '" << calls << "/.'$$ '" << calls << "/'$$\n";
		out.close();
		std::filesystem::permissions(script, std::filesystem::perms::owner_all);
	}

	EnvironmentGuard fEnvironment{"PATH", "BROWSER"};
	TempDirectory fDirectory;
};

}  // namespace dialogs

#endif  // _STAND_IN_OPENER_H
