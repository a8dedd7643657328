/*
 * Polls a file that another process may still be writing: each read starts at an offset the caller
 * gives and runs to the present end, and a failed open reads as empty output.
 */
#include "ChildOutput.h"

#include "support/WaitFor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

ChildOutput::ChildOutput(pid_t pid, int descriptor)
    : fFile(open(("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(descriptor)).c_str(),
                 O_RDONLY | O_CLOEXEC))
{
}

ChildOutput::~ChildOutput()
{
	if (fFile >= 0)
		close(fFile);
}

size_t ChildOutput::Size() const
{
	struct stat info;
	return fFile >= 0 && fstat(fFile, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
}

std::string ChildOutput::Text(size_t from) const
{
	std::string text;
	char buffer[65536];
	ssize_t length;
	off_t offset = static_cast<off_t>(from);
	while (fFile >= 0 && (length = pread(fFile, buffer, sizeof(buffer), offset)) > 0) {
		text.append(buffer, static_cast<size_t>(length));
		offset += length;
	}
	return text;
}

bool ChildOutput::WaitFor(const std::string& text, size_t from, bigtime_t timeout,
                          size_t* end) const
{
	// Only the part not yet searched is read again, less what could hold
	// the start of a match.
	size_t searched = from;
	return ::WaitFor(
	    [&] {
		    std::string tail = Text(searched);
		    size_t found = tail.find(text);
		    if (found != std::string::npos) {
			    // found counts from searched, so the sum is an offset in the whole file.
			    if (end != nullptr)
				    *end = searched + found + text.size();
			    return true;
		    }
		    // With a text of 5 bytes and a tail of 12, the next search starts 8 bytes on; the 4
		    // kept may begin a match still being written.
		    if (tail.size() >= text.size())
			    searched += tail.size() - text.size() + 1;
		    return false;
	    },
	    timeout);
}
