#ifndef _X_PROGRAM_H
#define _X_PROGRAM_H

// A program run by a test, on the X display the test chooses (or on none):
// standard output and error go to temporary files the test reads once the
// program has ended. The destructor kills and reaps a program still running,
// also when the test failed.
//
// Thread: one owner thread.

#include <sys/types.h>
#include <string>
#include <vector>

#include <SupportDefs.h>

class XProgram
{
public:
	// Where descriptors 0, 1 and 2 go instead of /dev/null and the two
	// files: kDefault keeps those, kClosed leaves the descriptor closed, and
	// a descriptor of the test's (a pipe's end) is given as it is.
	struct Descriptors
	{
		static constexpr int kDefault = -1;
		static constexpr int kClosed = -2;
		int input = kDefault;
		int output = kDefault;
		int errors = kDefault;
	};

	// displayName "" runs the program without DISPLAY and WAYLAND_DISPLAY.
	// The rest of the test's environment is passed on (sanitizer options
	// included), less VANTAREL_DISPLAY.
	XProgram(const std::string& path, const std::vector<std::string>& arguments,
	         const std::string& displayName);
	XProgram(const std::string& path, const std::vector<std::string>& arguments,
	         const std::string& displayName, const Descriptors& descriptors);
	~XProgram();
	XProgram(const XProgram&) = delete;
	XProgram& operator=(const XProgram&) = delete;

	// B_OK once the program is running; B_ERROR when it could not start.
	status_t InitCheck() const { return fPid > 0 ? B_OK : B_ERROR; }
	pid_t Pid() const { return fPid; }

	// Waits up to timeout microseconds for the program to end; true and its
	// wait status in *status when it did.
	bool WaitForExit(bigtime_t timeout, int* status);

	// What the program wrote, read from the start of the files.
	std::string Output() const;
	std::string Errors() const;

private:
	static std::string _ReadAll(int fd);

	pid_t fPid;
	int fOutput;
	int fErrors;
};

#endif  // _X_PROGRAM_H
