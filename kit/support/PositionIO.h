#ifndef _POSITION_IO_H
#define _POSITION_IO_H

// A byte stream with a position and random access. Read and Write work at the
// position and move it. Subclasses provide ReadAt, WriteAt, Seek, Position and,
// where they can, SetSize. One thread at a time; the creator owns the object.

#include <unistd.h>

#include <DataIO.h>

class BPositionIO : public BDataIO
{
public:
	BPositionIO() = default;
	~BPositionIO() override;

	ssize_t Read(void* buffer, size_t size) override;
	ssize_t Write(const void* buffer, size_t size) override;

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;

	// seekMode is SEEK_SET, SEEK_CUR or SEEK_END from <unistd.h>. Returns the
	// new position or a negative status_t.
	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;

	// B_NOT_ALLOWED unless the subclass can change its size.
	virtual status_t SetSize(off_t size);
	// Default: seeks to the end and back.
	virtual status_t GetSize(off_t* size) const;

protected:
	// For in-memory streams, which keep their own position and length.
	// Seek moves *current in a stream of length bytes and returns it, or
	// returns B_BAD_VALUE and leaves it for an unknown mode or a place before
	// the start or past the largest off_t.
	static off_t SeekIn(off_t position, uint32 seekMode, off_t* current, off_t length);
	// ReadAt copies from the first length bytes of data.
	static ssize_t ReadIn(const char* data, size_t length, off_t position, void* buffer,
	                      size_t size);
};

#endif  // _POSITION_IO_H
