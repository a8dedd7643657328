#ifndef CHILD_OUTPUT_H
#define CHILD_OUTPUT_H

// What a child process writes to one of its descriptors (a file, as
// XProgram gives it), read from any offset while the child runs and after
// it ended: the file is opened again through /proc when the child starts,
// so reading a long run's newest lines does not read it all from the
// start.
//
// Thread: one thread at a time.

#include <sys/types.h>

#include <string>

#include <SupportDefs.h>

class ChildOutput
{
public:
	ChildOutput(pid_t pid, int descriptor);
	// Reads nothing: for a descriptor that is no file (a pipe the test
	// reads itself).
	ChildOutput() : fFile(-1) {}
	~ChildOutput();
	ChildOutput(const ChildOutput&) = delete;
	ChildOutput& operator=(const ChildOutput&) = delete;

	status_t InitCheck() const { return fFile >= 0 ? B_OK : B_ERROR; }

	size_t Size() const;
	// Everything from offset from on.
	std::string Text(size_t from = 0) const;
	// Waits until text shows after offset from; true, and where it ends in
	// *end, when it did within timeout.
	bool WaitFor(const std::string& text, size_t from, bigtime_t timeout,
	             size_t* end = nullptr) const;

private:
	int fFile;
};

#endif  // CHILD_OUTPUT_H
