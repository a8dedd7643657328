#ifndef STANDARD_TRACE_H
#define STANDARD_TRACE_H

// The program's trace writer: trace lines to standard output and failure
// lines to standard error, handed to the process's LineWriter. So the two
// streams keep their order between them, a reader that does not keep up
// costs lines (counted on standard error) but never holds up the window,
// and one that has gone ends that output without ending the program.
//
// Owner: the caller. Thread: any; each line is handed over with one call.

#include "TraceWriter.h"

class StandardTrace : public TraceWriter
{
protected:
	void Write(Stream stream, std::string_view text) override;
	void Take(Stream stream, std::string text) override;
};

#endif  // STANDARD_TRACE_H
