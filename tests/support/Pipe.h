#ifndef _PIPE_H
#define _PIPE_H

// A pipe whose write end a writer under test gets (a child process, the
// line writer); the test holds the read end and reads what came.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

struct Pipe
{
	Pipe()
	{
		int ends[2];
		if (pipe2(ends, O_CLOEXEC) == 0) {
			read = ends[0];
			write = ends[1];
		}
	}
	// The smallest a pipe may hold: one page.
	void MakeSmall() { fcntl(write, F_SETPIPE_SZ, 4096); }
	~Pipe()
	{
		CloseRead();
		CloseWrite();
	}
	void CloseRead()
	{
		if (read >= 0)
			close(read);
		read = -1;
	}
	void CloseWrite()
	{
		if (write >= 0)
			close(write);
		write = -1;
	}
	// Reads until text has come; false at the end of the pipe.
	bool ReadUntil(const std::string& text)
	{
		std::string got;
		char c;
		while (got.find(text) == std::string::npos) {
			ssize_t length = ::read(read, &c, 1);
			if (length < 0 && errno == EINTR)
				continue;
			if (length <= 0)
				return false;
			got += c;
		}
		return true;
	}
	std::string ReadAll()
	{
		std::string text;
		char buffer[4096];
		ssize_t length;
		while ((length = ::read(read, buffer, sizeof buffer)) > 0 ||
		       (length < 0 && errno == EINTR)) {
			if (length > 0)
				text.append(buffer, static_cast<size_t>(length));
		}
		return text;
	}

	int read = -1;
	int write = -1;
};

#endif  // _PIPE_H
