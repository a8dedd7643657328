/*
 * Keeps the stream in one heap block, with fLength as the visible size and fAllocated as the room
 * reserved. A write past the end goes through SetSize, which reserves room and zeroes the new part
 * before the bytes are copied in.
 */
#include <MallocIO.h>

#include <cstdlib>
#include <cstring>

namespace {

const size_t kDefaultBlockSize = 256;

}  // namespace

BMallocIO::BMallocIO()
    : fData(NULL), fLength(0), fAllocated(0), fBlockSize(kDefaultBlockSize), fPosition(0)
{
}

BMallocIO::~BMallocIO()
{
	free(fData);
}

ssize_t BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	return ReadIn(fData, fLength, position, buffer, size);
}

ssize_t BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == NULL || position < 0 || size > size_t(SSIZE_MAX))
		return B_BAD_VALUE;
	if (size == 0)
		return 0;
	size_t end = size_t(position) + size;
	if (end < size)
		return B_BAD_VALUE;
	if (end > fLength) {
		// With a length of 10, writing 4 bytes at 20 leaves zeros in 10 to 19.
		status_t status = SetSize(off_t(end));
		if (status != B_OK)
			return status;
	}
	memcpy(fData + position, buffer, size);
	return ssize_t(size);
}

off_t BMallocIO::Seek(off_t position, uint32 seekMode)
{
	return SeekIn(position, seekMode, &fPosition, off_t(fLength));
}

off_t BMallocIO::Position() const
{
	return fPosition;
}

status_t BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	status_t status = _Reserve(size_t(size));
	if (status != B_OK)
		return status;
	// Growing shows zeros, never old bytes.
	if (size_t(size) > fLength)
		memset(fData + fLength, 0, size_t(size) - fLength);
	fLength = size_t(size);
	return B_OK;
}

status_t BMallocIO::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	*size = off_t(fLength);
	return B_OK;
}

void BMallocIO::SetBlockSize(size_t blockSize)
{
	fBlockSize = blockSize > 0 ? blockSize : 1;
}

status_t BMallocIO::_Reserve(size_t size)
{
	if (size <= fAllocated)
		return B_OK;
	// Rounds up to whole blocks: with 256, a size of 300 gives 512. A later 513 rounds to 768,
	// which doubling raises to 1024.
	size_t wanted = (size + fBlockSize - 1) / fBlockSize * fBlockSize;
	// Doubling keeps a long run of small writes linear.
	if (wanted < fAllocated * 2)
		wanted = fAllocated * 2;
	char* data = static_cast<char*>(realloc(fData, wanted));
	if (data == NULL)
		return B_NO_MEMORY;
	// Stored only on success, since a failed realloc leaves the old block valid.
	fData = data;
	fAllocated = wanted;
	return B_OK;
}
