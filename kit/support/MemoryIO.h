#ifndef _MEMORY_IO_H
#define _MEMORY_IO_H

// A stream over a fixed block of memory that the caller owns and keeps alive
// as long as the object. Built from a const pointer it is read-only (writes
// give B_NOT_ALLOWED). Writes never grow past the block's length; SetSize may
// shrink the visible length or grow it back up to the block. One thread at a
// time.

#include <PositionIO.h>

class BMemoryIO : public BPositionIO
{
public:
	BMemoryIO(void* data, size_t length);
	BMemoryIO(const void* data, size_t length);
	~BMemoryIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t SetSize(off_t size) override;
	status_t GetSize(off_t* size) const override;

private:
	char* fData;
	size_t fLength;
	size_t fCapacity;
	off_t fPosition;
	bool fReadOnly;
};

#endif  // _MEMORY_IO_H
