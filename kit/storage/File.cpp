/*
 * Opens regular files and moves bytes through the descriptor that BNode owns. SetTo translates the
 * open mode, opens and checks the path, then stores descriptor and status in BNode and the mode in
 * fMode. The I/O, position and size calls need that status to be B_OK. Reads and writes share one
 * loop, TransferAll, which hides short transfers and signals from the caller.
 */
#include <File.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

const uint32 kAccessMask = 0x0003;
const uint32 kKnownModes =
    kAccessMask | B_FAIL_IF_EXISTS | B_CREATE_FILE | B_ERASE_FILE | B_OPEN_AT_END;

status_t LinuxFlags(uint32 openMode, int* flags)
{
	uint32 access = openMode & kAccessMask;
	// The access mask is two bits wide, so it lets through 3, which names no access mode; unknown
	// bits are refused rather than ignored.
	if ((openMode & ~kKnownModes) != 0 || access == kAccessMask)
		return B_BAD_VALUE;
	*flags = O_CLOEXEC | O_NOCTTY;
	*flags |= access == B_READ_ONLY ? O_RDONLY : access == B_WRITE_ONLY ? O_WRONLY : O_RDWR;
	if (openMode & B_CREATE_FILE)
		*flags |= O_CREAT;
	if (openMode & B_ERASE_FILE)
		*flags |= O_TRUNC;
	if (openMode & B_FAIL_IF_EXISTS)
		*flags |= O_EXCL;
	if (openMode & B_OPEN_AT_END)
		*flags |= O_APPEND;
	return B_OK;
}

// Files a call creates get these permissions unless it names others.
const mode_t kDefaultPermissions = 0666;

// What an open that failed tells: a FIFO without a reader, a socket or a
// device without its driver answer "no such device", which for a path that
// exists means it is no regular file.
status_t OpenError(const char* path, int error)
{
	struct stat info;
	if ((error == ENXIO || error == ENODEV) && stat(path, &info) == 0 && !S_ISREG(info.st_mode))
		return B_NOT_A_REGULAR_FILE;
	return status_from_errno(error);
}

// Works on the open descriptor, not the path, so the node checked is the one that will be read or
// written, even if the path is renamed or replaced meanwhile.
status_t CheckRegular(int descriptor)
{
	struct stat info;
	if (fstat(descriptor, &info) < 0)
		return status_from_errno(errno);
	if (S_ISDIR(info.st_mode))
		return B_IS_A_DIRECTORY;
	if (!S_ISREG(info.st_mode))
		return B_NOT_A_REGULAR_FILE;
	return B_OK;
}

// Opens path without waiting (a FIFO would wait for its other end, forever
// if none comes), keeps it only when it is a regular file, and then lets its
// I/O block again as a file's does.
status_t OpenFile(const char* path, int flags, mode_t permissions, int* descriptor)
{
	int result;
	do {
		result = open(path, flags | O_NONBLOCK, permissions);
	} while (result < 0 && errno == EINTR);
	if (result < 0)
		return OpenError(path, errno);

	status_t status = CheckRegular(result);
	// F_SETFL replaces the whole set of status flags, so the present ones are read first to keep
	// others such as O_APPEND.
	int statusFlags = status == B_OK ? fcntl(result, F_GETFL) : 0;
	if (status == B_OK &&
	    (statusFlags < 0 || fcntl(result, F_SETFL, statusFlags & ~O_NONBLOCK) < 0))
		status = status_from_errno(errno);
	if (status != B_OK) {
		close(result);
		return status;
	}
	*descriptor = result;
	return B_OK;
}

// Calls transfer(done, left) until size bytes have moved, retrying after a
// signal. Moving nothing ends a read at the end of the file; a write that
// moves nothing fails.
template <typename Transfer>
ssize_t TransferAll(Transfer transfer, size_t size, bool isWrite)
{
	// For a size of 10, a read of 4 leaves done at 4 and asks for 6 more; if that gives 0, the
	// result is 4. A size of 0 returns 0 without a call.
	size_t done = 0;
	while (done < size) {
		ssize_t count = transfer(done, size - done);
		if (count < 0 && errno == EINTR)
			continue;
		// An error after some bytes have moved is returned in place of their count.
		if (count < 0)
			return status_from_errno(errno);
		if (count == 0) {
			if (isWrite)
				return B_IO_ERROR;
			break;
		}
		done += count;
	}
	return static_cast<ssize_t>(done);
}

}  // namespace

BFile::BFile() : fMode(0) {}

BFile::BFile(const char* path, uint32 openMode) : fMode(0)
{
	SetTo(path, openMode);
}

BFile::BFile(const char* path, uint32 openMode, mode_t permissions) : fMode(0)
{
	SetTo(path, openMode, permissions);
}

// The descriptor is closed by BNode's destructor.
BFile::~BFile() = default;

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	return SetTo(path, openMode, kDefaultPermissions);
}

status_t BFile::SetTo(const char* path, uint32 openMode, mode_t permissions)
{
	// The old file is closed before the arguments are checked, so a failed SetTo leaves no file
	// open.
	Unset();
	int flags = 0;
	status_t status = path == NULL || path[0] == '\0' ? B_BAD_VALUE : LinuxFlags(openMode, &flags);
	int descriptor = -1;
	if (status == B_OK)
		status = OpenFile(path, flags, permissions & 07777, &descriptor);
	_SetDescriptor(descriptor, status);
	fMode = status == B_OK ? openMode : 0;
	return status;
}

void BFile::Unset()
{
	BNode::Unset();
	fMode = 0;
}

bool BFile::IsReadable() const
{
	// fMode is 0 after a failure, which need not differ from a valid access mode, so the open
	// status is asked as well.
	uint32 access = fMode & kAccessMask;
	return InitCheck() == B_OK && (access == B_READ_ONLY || access == B_READ_WRITE);
}

bool BFile::IsWritable() const
{
	uint32 access = fMode & kAccessMask;
	return InitCheck() == B_OK && (access == B_WRITE_ONLY || access == B_READ_WRITE);
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (buffer == NULL && size > 0)
		return B_BAD_VALUE;
	char* bytes = static_cast<char*>(buffer);
	return TransferAll(
	    [&](size_t done, size_t left) { return read(_Descriptor(), bytes + done, left); }, size,
	    false);
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	const char* bytes = static_cast<const char*>(buffer);
	return TransferAll(
	    [&](size_t done, size_t left) { return write(_Descriptor(), bytes + done, left); }, size,
	    true);
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (position < 0 || (buffer == NULL && size > 0))
		return B_BAD_VALUE;
	char* bytes = static_cast<char*>(buffer);
	return TransferAll(
	    [&](size_t done, size_t left) {
		    // Positioned calls leave the file offset alone, so each round adds done itself: at
		    // position 100 with 4 bytes done it reads from 104.
		    return pread(_Descriptor(), bytes + done, left, position + done);
	    },
	    size, false);
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (position < 0 || (buffer == NULL && size > 0))
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(buffer);
	return TransferAll(
	    [&](size_t done, size_t left) {
		    return pwrite(_Descriptor(), bytes + done, left, position + done);
	    },
	    size, true);
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	// Seeking beyond the end is allowed and does not grow the file; a later write there does.
	off_t result = lseek(_Descriptor(), position, static_cast<int>(seekMode));
	return result < 0 ? status_from_errno(errno) : result;
}

off_t BFile::Position() const
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// A move of 0 from the current offset changes nothing and returns it.
	off_t result = lseek(_Descriptor(), 0, SEEK_CUR);
	return result < 0 ? status_from_errno(errno) : result;
}

status_t BFile::SetSize(off_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (size < 0)
		return B_BAD_VALUE;
	// Growing fills the new part with zero bytes, and the file offset stays where it is even when
	// the file shrinks below it.
	return ftruncate(_Descriptor(), size) < 0 ? status_from_errno(errno) : B_OK;
}

status_t BFile::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	struct stat info;
	if (fstat(_Descriptor(), &info) < 0)
		return status_from_errno(errno);
	*size = info.st_size;
	return B_OK;
}
