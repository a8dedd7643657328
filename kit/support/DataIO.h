#ifndef _DATA_IO_H
#define _DATA_IO_H

// A byte stream. Read and Write return the number of bytes moved (which may
// be fewer than asked; 0 from Read means the end) or a negative status_t.
// An object is used by one thread at a time; its creator owns it.
// BPositionIO (PositionIO.h) adds random access; BMallocIO and BMemoryIO
// (MallocIO.h, MemoryIO.h) keep the bytes in memory.

#include <SupportDefs.h>

class BDataIO
{
public:
	BDataIO() = default;
	virtual ~BDataIO();

	BDataIO(const BDataIO&) = delete;
	BDataIO& operator=(const BDataIO&) = delete;

	// B_NOT_ALLOWED unless a subclass supports reading.
	virtual ssize_t Read(void* buffer, size_t size);
	// B_NOT_ALLOWED unless a subclass supports writing.
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual status_t Flush();

	// Repeat Read or Write until all bytes moved. B_OK then, or
	// B_IO_ERROR when the stream ends first (or the stream's error); the count
	// pointer, when given, receives how many bytes did move.
	[[nodiscard]] status_t ReadExactly(void* buffer, size_t size, size_t* bytesRead = NULL);
	[[nodiscard]] status_t WriteExactly(const void* buffer, size_t size,
	                                    size_t* bytesWritten = NULL);
};

#endif  // _DATA_IO_H
