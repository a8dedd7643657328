// Error codes: errno values map to the platform's codes, and every code a
// kit call can return has a text for messages on standard error.

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include <Errors.h>

namespace {

// Sends each errno value through status_from_errno() and the expected code through
// strerror_status(). The mapping cannot be reversed, because some values share a code: EACCES and
// EPERM both become B_PERMISSION_DENIED.
TEST(ErrorsTest, ErrnoValuesMapToNamedCodesWithTexts)
{
	struct Case
	{
		int error;
		int status;
	};
	const Case cases[] = {
	    {ENOMEM, B_NO_MEMORY},
	    {EIO, B_IO_ERROR},
	    {EACCES, B_PERMISSION_DENIED},
	    {EPERM, B_PERMISSION_DENIED},
	    {EINVAL, B_BAD_VALUE},
	    {ETIMEDOUT, B_TIMED_OUT},
	    {EINTR, B_INTERRUPTED},
	    {EAGAIN, B_WOULD_BLOCK},
	    {EBUSY, B_BUSY},
	    {EEXIST, B_FILE_EXISTS},
	    {ENOENT, B_ENTRY_NOT_FOUND},
	    {ENODATA, B_ENTRY_NOT_FOUND},
	    {ENAMETOOLONG, B_NAME_TOO_LONG},
	    {ENOTDIR, B_NOT_A_DIRECTORY},
	    {ENOTEMPTY, B_DIRECTORY_NOT_EMPTY},
	    {ENOSPC, B_DEVICE_FULL},
	    {EROFS, B_READ_ONLY_DEVICE},
	    {EISDIR, B_IS_A_DIRECTORY},
	    {EMFILE, B_NO_MORE_FDS},
	    {ENFILE, B_NO_MORE_FDS},
	    {EXDEV, B_CROSS_DEVICE_LINK},
	    {ELOOP, B_LINK_LIMIT},
	    {EPIPE, B_BUSTED_PIPE},
	    {ENOTSUP, B_UNSUPPORTED},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(strerror(c.error));
		EXPECT_EQ(status_from_errno(c.error), c.status);
		// Codes must be negative because calls such as Read() return a byte count or a status in
		// the same value.
		EXPECT_LT(c.status, 0);
		EXPECT_STRNE(strerror_status(c.status), "Unknown error");
	}
	// Zero stands outside the table, since its result is not an error and would fail the sign
	// check.
	EXPECT_EQ(status_from_errno(0), B_OK);
}

// EDOM has no row in the table above. Its status must still be negative and carry enough to find
// the system's own text again.
TEST(ErrorsTest, OtherErrnoValuesKeepTheSystemsText)
{
	int status = status_from_errno(EDOM);
	EXPECT_LT(status, 0);
	EXPECT_STREQ(strerror_status(status), strerror(EDOM));
}

// None of these codes is the result of a row in the errno table, so their texts need a check of
// their own.
TEST(ErrorsTest, KitCodesHaveTexts)
{
	const int codes[] = {B_ERROR,
	                     B_BAD_INDEX,
	                     B_BAD_TYPE,
	                     B_MISMATCHED_VALUES,
	                     B_NAME_NOT_FOUND,
	                     B_NAME_IN_USE,
	                     B_NO_INIT,
	                     B_NOT_ALLOWED,
	                     B_BAD_DATA,
	                     B_NO_MORE_THREADS,
	                     B_BAD_PORT_ID,
	                     B_BAD_HANDLER,
	                     B_DUPLICATE_REPLY,
	                     B_MESSAGE_TO_SELF,
	                     B_ALREADY_RUNNING,
	                     B_LAUNCH_FAILED,
	                     B_LAUNCH_FAILED_NO_PREFERRED_APP,
	                     B_NOT_A_MESSAGE,
	                     B_NOT_A_REGULAR_FILE,
	                     B_ATTRIBUTES_INCOMPLETE};
	for (int code : codes) {
		SCOPED_TRACE(code);
		EXPECT_STRNE(strerror_status(code), "Unknown error");
	}
	EXPECT_STREQ(strerror_status(B_OK), "No error");
	// A code without a text gives the very string that the loops compare against; if the fallback
	// text changed, those loops would pass without proving anything.
	EXPECT_STREQ(strerror_status(B_GENERAL_ERROR_BASE + 0x0FFF), "Unknown error");
}

}  // namespace
