#ifndef SUMMARY_ROWS_H
#define SUMMARY_ROWS_H

// The rows of a summary list (top sources, detections or dates) from its
// query's result, in the result's order: field 0 is the key, field 1 the
// count, as the server wrote them, except that a source's key is its dotted
// address. Each detection and date key is also written as a trace line.
//
// Owner: none (static functions). Thread: the fetch's.

#include <SupportDefs.h>

class AlertResult;
class RowSink;
class TraceWriter;

class SummaryRows
{
public:
	// kind: sqlTopSources, sqlTopDetections or sqlTopDates.
	static void Add(int32 kind, const AlertResult& result, RowSink& rows, TraceWriter& trace);
};

#endif  // SUMMARY_ROWS_H
