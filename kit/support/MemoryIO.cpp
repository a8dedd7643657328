/*
 * Serves stream calls from the caller's block without allocating or freeing. fCapacity is the
 * fixed limit for writes and fLength the visible end, which WriteAt and SetSize move within it.
 */
#include <MemoryIO.h>

#include <cstring>

BMemoryIO::BMemoryIO(void* data, size_t length)
    : fData(static_cast<char*>(data)),
      fLength(length),
      fCapacity(length),
      fPosition(0),
      fReadOnly(false)
{
}

// The cast only lets both constructors share fData; fReadOnly makes WriteAt and SetSize refuse.
BMemoryIO::BMemoryIO(const void* data, size_t length)
    : fData(const_cast<char*>(static_cast<const char*>(data))),
      fLength(length),
      fCapacity(length),
      fPosition(0),
      fReadOnly(true)
{
}

BMemoryIO::~BMemoryIO() = default;

ssize_t BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	return ReadIn(fData, fLength, position, buffer, size);
}

ssize_t BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// Also keeps the subtraction below from wrapping.
	if (size_t(position) >= fCapacity)
		return size == 0 ? 0 : B_DEVICE_FULL;
	size_t room = fCapacity - size_t(position);
	// Writing 8 bytes at 6 in a 10-byte block stores 4 and returns 4.
	size_t count = size < room ? size : room;
	memcpy(fData + position, buffer, count);
	if (size_t(position) + count > fLength)
		fLength = size_t(position) + count;
	return ssize_t(count);
}

off_t BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	return SeekIn(position, seekMode, &fPosition, off_t(fLength));
}

off_t BMemoryIO::Position() const
{
	return fPosition;
}

status_t BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (size < 0 || size_t(size) > fCapacity)
		return B_BAD_VALUE;
	// Growing back shows whatever bytes the block still holds, not zeros.
	fLength = size_t(size);
	return B_OK;
}

status_t BMemoryIO::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	*size = off_t(fLength);
	return B_OK;
}
