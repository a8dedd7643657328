#ifndef STREAM_CAPTURE_H
#define STREAM_CAPTURE_H

// Takes over the process's standard output and standard error (the file
// descriptors, so every writer counts: the program's trace, libpq, the kit)
// from Start() to Stop(), each into an unlinked temporary file of its own,
// and gives back what each received. While it runs, Sizes() says how far
// each has got, from any thread: a test notes it at the moments it cares
// about to learn the order of the lines between the two streams.
//
// The process's lines go out from a thread of their own (LineWriter): each
// call first waits until every line written before it has gone out, so a
// capture starts and ends between the same lines as the program's calls,
// and Sizes() counts what the program wrote by then.
//
// GoogleTest's own output goes to the files too while the capture runs, so
// a test checks what it captured after Stop(). The destructor stops a
// capture still running.
//
// Owner: the test. Thread: Start and Stop from one thread; Sizes from any.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <LineWriter.h>

#include "FileText.h"
#include "support/Deadlines.h"

class StreamCapture
{
public:
	StreamCapture() = default;
	~StreamCapture() { Stop(); }
	StreamCapture(const StreamCapture&) = delete;
	StreamCapture& operator=(const StreamCapture&) = delete;

	bool Start()
	{
		if (fRunning)
			return false;
		for (int stream = 0; stream < 2; stream++) {
			fFiles[stream] = _AnonymousFile();
			if (fFiles[stream] < 0)
				return false;
		}
		_Flush();
		for (int stream = 0; stream < 2; stream++) {
			fSaved[stream] = dup(kFd[stream]);
			dup2(fFiles[stream], kFd[stream]);
		}
		fRunning = true;
		return true;
	}

	// Gives the streams back; Output() and Errors() then hold what came.
	void Stop()
	{
		if (!fRunning)
			return;
		_Flush();
		for (int stream = 0; stream < 2; stream++) {
			dup2(fSaved[stream], kFd[stream]);
			close(fSaved[stream]);
			fTexts[stream] = FileText(fFiles[stream]);
			close(fFiles[stream]);
			fFiles[stream] = -1;
		}
		fRunning = false;
	}

	// Bytes received so far: standard output's, standard error's.
	std::pair<size_t, size_t> Sizes() const
	{
		_Flush();
		return {_Size(fFiles[0]), _Size(fFiles[1])};
	}

	const std::string& Output() const { return fTexts[0]; }
	const std::string& Errors() const { return fTexts[1]; }

private:
	static constexpr int kFd[2] = {STDOUT_FILENO, STDERR_FILENO};

	// A watchdog: the files always take what comes.

	static void _Flush()
	{
		LineWriter::Standard().Flush(kThreadDeadline);
		std::fflush(stdout);
		std::fflush(stderr);
	}

	static int _AnonymousFile()
	{
		char name[] = "/tmp/stream-capture-XXXXXX";
		int fd = mkstemp(name);
		if (fd >= 0)
			unlink(name);
		return fd;
	}

	static size_t _Size(int fd)
	{
		struct stat info;
		return fd >= 0 && fstat(fd, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
	}

	bool fRunning = false;
	int fFiles[2] = {-1, -1};
	int fSaved[2] = {-1, -1};
	std::string fTexts[2];
};

#endif  // STREAM_CAPTURE_H
