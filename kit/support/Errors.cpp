/*
 * Maps errno values to status codes and status codes to text. Common errno values get a named
 * code; the rest are stored as an offset from B_POSIX_ERROR_BASE, which strerror_status takes off
 * again to ask the C library for the text. The two functions must agree on that offset and its
 * range.
 */
#include <Errors.h>

#include <cerrno>
#include <cstring>

int status_from_errno(int error)
{
	switch (error) {
		case 0:
			return B_OK;
		case ENOMEM:
			return B_NO_MEMORY;
		case EIO:
			return B_IO_ERROR;
		// Several errno values share one code here and in cases below, so the exact errno cannot
		// be recovered from the result.
		case EACCES:
		case EPERM:
			return B_PERMISSION_DENIED;
		case EINVAL:
			return B_BAD_VALUE;
		case ETIMEDOUT:
			return B_TIMED_OUT;
		case EINTR:
			return B_INTERRUPTED;
		case EAGAIN:
			return B_WOULD_BLOCK;
		case EBUSY:
			return B_BUSY;
		case EEXIST:
			return B_FILE_EXISTS;
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		// Linux reports a missing extended attribute as ENODATA, so a missing attribute and a
		// missing file look the same to callers.
		case ENODATA:
			return B_ENTRY_NOT_FOUND;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case ENOTEMPTY:
			return B_DIRECTORY_NOT_EMPTY;
		case ENOSPC:
			return B_DEVICE_FULL;
		case EROFS:
			return B_READ_ONLY_DEVICE;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		case EMFILE:
		case ENFILE:
			return B_NO_MORE_FDS;
		case EXDEV:
			return B_CROSS_DEVICE_LINK;
		case ELOOP:
			return B_LINK_LIMIT;
		case EPIPE:
			return B_BUSTED_PIPE;
		// On Linux EOPNOTSUPP has the same value, so it is covered too, and a case of its own
		// would not compile.
		case ENOTSUP:
			return B_UNSUPPORTED;
		case ERANGE:
			return B_BAD_VALUE;
		case E2BIG:
			return B_BAD_VALUE;
		default:
			// ESRCH, which is 3, becomes B_POSIX_ERROR_BASE + 3. The sum stays negative, so it
			// still reads as a failure.
			return B_POSIX_ERROR_BASE + error;
	}
}

namespace {

struct StatusText
{
	int status;
	const char* text;
};

// Searched from the top by value, so the order of rows does not matter. A new status code needs a
// row here, or strerror_status answers "Unknown error" for it.
const StatusText kStatusTexts[] = {
    {B_OK, "No error"},
    {B_ERROR, "General error"},
    {B_NO_MEMORY, "Out of memory"},
    {B_IO_ERROR, "I/O error"},
    {B_PERMISSION_DENIED, "Permission denied"},
    {B_BAD_INDEX, "Index out of range"},
    {B_BAD_TYPE, "Bad type"},
    {B_BAD_VALUE, "Invalid argument"},
    {B_MISMATCHED_VALUES, "Mismatched values"},
    {B_NAME_NOT_FOUND, "Name not found"},
    {B_NAME_IN_USE, "Name in use"},
    {B_TIMED_OUT, "Timed out"},
    {B_INTERRUPTED, "Interrupted"},
    {B_WOULD_BLOCK, "Operation would block"},
    {B_CANCELED, "Operation canceled"},
    {B_NO_INIT, "Not initialised"},
    {B_BUSY, "Device or resource busy"},
    {B_NOT_ALLOWED, "Operation not allowed"},
    {B_BAD_DATA, "Bad data"},
    {B_DONT_DO_THAT, "Operation not permitted here"},
    {B_BAD_THREAD_ID, "Bad thread id"},
    {B_BAD_THREAD_STATE, "Bad thread state"},
    {B_NO_MORE_THREADS, "No more threads"},
    {B_BAD_PORT_ID, "Bad port ID"},
    {B_BAD_HANDLER, "Bad handler"},
    {B_DUPLICATE_REPLY, "Duplicate reply"},
    {B_BAD_REPLY, "Bad reply"},
    {B_MESSAGE_TO_SELF, "Message to self"},
    {B_ALREADY_RUNNING, "Already running"},
    {B_LAUNCH_FAILED, "Launch failed"},
    {B_LAUNCH_FAILED_EXECUTABLE, "Launch failed: not an executable"},
    {B_LAUNCH_FAILED_APP_NOT_FOUND, "Launch failed: application not found"},
    {B_LAUNCH_FAILED_NO_PREFERRED_APP, "Launch failed: no preferred application"},
    {B_UNKNOWN_MIME_TYPE, "Unknown MIME type"},
    {B_NOT_A_MESSAGE, "Not a message"},
    {B_FILE_ERROR, "File error"},
    {B_FILE_EXISTS, "File exists"},
    {B_ENTRY_NOT_FOUND, "No such file or directory"},
    {B_NAME_TOO_LONG, "Name too long"},
    {B_NOT_A_DIRECTORY, "Not a directory"},
    {B_DIRECTORY_NOT_EMPTY, "Directory not empty"},
    {B_DEVICE_FULL, "No space left on device"},
    {B_READ_ONLY_DEVICE, "Read-only file system"},
    {B_IS_A_DIRECTORY, "Is a directory"},
    {B_NO_MORE_FDS, "Too many open files"},
    {B_CROSS_DEVICE_LINK, "Cross-device link"},
    {B_LINK_LIMIT, "Too many levels of symbolic links"},
    {B_BUSTED_PIPE, "Broken pipe"},
    {B_UNSUPPORTED, "Not supported"},
    {B_NOT_A_REGULAR_FILE, "Not a regular file"},
    {B_ATTRIBUTES_INCOMPLETE, "Attributes incomplete (the data is whole)"},
};

}  // namespace

const char* strerror_status(int status)
{
	for (const StatusText& entry : kStatusTexts) {
		if (entry.status == status)
			return entry.text;
	}
	// Undoes the default case of status_from_errno: B_POSIX_ERROR_BASE + 3 asks strerror for 3.
	// That text belongs to the C library and a later strerror call may overwrite it, whereas the
	// table's texts are constant.
	if (status >= B_POSIX_ERROR_BASE && status < B_POSIX_ERROR_BASE + 0x1000)
		return strerror(status - B_POSIX_ERROR_BASE);
	return "Unknown error";
}
