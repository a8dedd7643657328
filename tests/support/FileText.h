#pragma once

#include <unistd.h>

#include <string>

// The whole of what an open file holds, read from its start whatever its
// offset, so that a file another process keeps appending to can be read
// again and again.
inline std::string FileText(int fd)
{
	std::string text;
	char buffer[4096];
	ssize_t length;
	off_t offset = 0;
	while ((length = pread(fd, buffer, sizeof(buffer), offset)) > 0) {
		text.append(buffer, static_cast<size_t>(length));
		offset += length;
	}
	return text;
}
