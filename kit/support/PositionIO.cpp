/*
 * Builds sequential reads and writes on a subclass's ReadAt, WriteAt, Seek and Position, and gives
 * in-memory streams shared arithmetic for seeking and copying.
 */
#include <PositionIO.h>

#include <cstdint>
#include <cstring>

BPositionIO::~BPositionIO() = default;

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t result = ReadAt(position, buffer, size);
	// Only bytes actually moved advance the position; an error or the end of the data leaves it
	// where it was.
	if (result > 0)
		Seek(position + result, SEEK_SET);
	return result;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t result = WriteAt(position, buffer, size);
	if (result > 0)
		Seek(position + result, SEEK_SET);
	return result;
}

status_t BPositionIO::SetSize(off_t)
{
	return B_NOT_ALLOWED;
}

status_t BPositionIO::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	// Seek is not const, but going to the end and back leaves the object as
	// it was.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	off_t position = Position();
	off_t end = self->Seek(0, SEEK_END);
	// Done before the error test, so the position is put back on the failure path too.
	self->Seek(position, SEEK_SET);
	if (end < 0)
		return status_t(end);
	*size = end;
	return B_OK;
}

// In a stream of 10 bytes, SEEK_END with -3 gives 7; SEEK_CUR with -5 from 3 would give -2 and is
// refused.
off_t BPositionIO::SeekIn(off_t position, uint32 seekMode, off_t* current, off_t length)
{
	off_t base = 0;
	if (seekMode == SEEK_CUR)
		base = *current;
	else if (seekMode == SEEK_END)
		base = length;
	else if (seekMode != SEEK_SET)
		return B_BAD_VALUE;
	// Checked before adding, since a sum past the largest off_t is undefined.
	if (position > 0 ? base > INT64_MAX - position : base + position < 0)
		return B_BAD_VALUE;
	*current = base + position;
	return *current;
}

ssize_t BPositionIO::ReadIn(const char* data, size_t length, off_t position, void* buffer,
                            size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if (size_t(position) >= length)
		return 0;
	// Cannot wrap, since position is below length here. With length 10, position 8 and size 5, 2
	// bytes are copied.
	size_t available = length - size_t(position);
	size_t count = size < available ? size : available;
	memcpy(buffer, data + position, count);
	return ssize_t(count);
}
