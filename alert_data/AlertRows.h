#ifndef ALERT_ROWS_H
#define ALERT_ROWS_H

// An alert list row from a row of the alert query (sensor, event number,
// signature, protocol, source, source port, destination, destination port,
// time stamp): the eight cells "SID", "Description", "Type", "Source",
// "Port", "Destination", "Port", "Date/Time", each value whole and as the
// server wrote it, except the two addresses in dotted form. The event
// number is not shown.
//
// Owner: none (static functions). Thread: the fetch's.

#include <SupportDefs.h>

class AlertResult;
class RowSink;

class AlertRows
{
public:
	static constexpr int32 kCells = 8;

	static void Add(const AlertResult& result, int32 row, RowSink& rows);
};

#endif  // ALERT_ROWS_H
