/*
 * Supplies the stream defaults, and the loop that turns partial Read and Write calls, dispatched
 * to the subclass, into whole transfers.
 */
#include <DataIO.h>

namespace {

// Repeats move(done), which moves some of the bytes after the first done ones,
// until size bytes moved or it fails.
template <typename Move>
status_t move_exactly(size_t size, size_t* moved, Move move)
{
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		ssize_t result = move(done);
		if (result <= 0) {
			// A 0 would repeat forever, so it ends the loop as an error.
			status = result < 0 ? status_t(result) : B_IO_ERROR;
			break;
		}
		done += size_t(result);
	}
	// Set on failure too: asking for 10 bytes from a stream holding 6 reports 6 with B_IO_ERROR.
	if (moved != NULL)
		*moved = done;
	return status;
}

}  // namespace

BDataIO::~BDataIO() = default;

ssize_t BDataIO::Read(void*, size_t)
{
	return B_NOT_ALLOWED;
}

ssize_t BDataIO::Write(const void*, size_t)
{
	return B_NOT_ALLOWED;
}

status_t BDataIO::Flush()
{
	return B_OK;
}

status_t BDataIO::ReadExactly(void* buffer, size_t size, size_t* bytesRead)
{
	char* out = static_cast<char*>(buffer);
	return move_exactly(size, bytesRead,
	                    [&](size_t done) { return Read(out + done, size - done); });
}

status_t BDataIO::WriteExactly(const void* buffer, size_t size, size_t* bytesWritten)
{
	const char* in = static_cast<const char*>(buffer);
	return move_exactly(size, bytesWritten,
	                    [&](size_t done) { return Write(in + done, size - done); });
}
