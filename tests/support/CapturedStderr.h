#ifndef _CAPTURED_STDERR_H
#define _CAPTURED_STDERR_H

// GoogleTest's capture of standard error, for a process whose lines go out
// from the LineWriter's thread: each call first waits until the lines
// written before it are out, so the capture holds what was written between
// the two calls.
//
// Thread: the test's.

#include <string>

#include <gtest/gtest.h>

#include <LineWriter.h>
#include "support/Deadlines.h"

inline void CaptureStderr()
{
	LineWriter::Standard().Flush(kThreadDeadline);
	testing::internal::CaptureStderr();
}

inline std::string GetCapturedStderr()
{
	LineWriter::Standard().Flush(kThreadDeadline);
	return testing::internal::GetCapturedStderr();
}

#endif  // _CAPTURED_STDERR_H
