#ifndef _MALLOC_IO_H
#define _MALLOC_IO_H

// A growable in-memory stream. The object owns its buffer; Buffer() stays
// valid until the next call that changes the size. One thread at a time.

#include <PositionIO.h>

class BMallocIO : public BPositionIO
{
public:
	BMallocIO();
	~BMallocIO() override;

	ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
	ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
	off_t Seek(off_t position, uint32 seekMode) override;
	off_t Position() const override;
	status_t SetSize(off_t size) override;
	status_t GetSize(off_t* size) const override;

	// The allocation grows in multiples of this many bytes (at least 1).
	void SetBlockSize(size_t blockSize);
	const void* Buffer() const { return fData; }
	size_t BufferLength() const { return fLength; }

private:
	status_t _Reserve(size_t size);

	char* fData;
	size_t fLength;
	size_t fAllocated;
	size_t fBlockSize;
	off_t fPosition;
};

#endif  // _MALLOC_IO_H
