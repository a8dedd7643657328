#ifndef STANDARD_TRACE_H
#define STANDARD_TRACE_H

// The program's trace writer: trace lines to standard output and failure
// lines to standard error, each flushed as it is written, so that the two
// streams keep their order on a terminal and nothing is lost if the
// process ends without running its static destructors.
//
// Owner: the caller. Thread: any; each line is written with one call.

#include "TraceWriter.h"

class StandardTrace : public TraceWriter
{
protected:
	void Write(Stream stream, std::string_view text) override;
};

#endif  // STANDARD_TRACE_H
