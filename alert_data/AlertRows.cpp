/*
 * Turns one row of the alert query into a list row, passing both addresses through DottedAddress
 * on the way.
 */
#include "AlertRows.h"

#include <string_view>

#include "AlertResult.h"
#include "DottedAddress.h"
#include "RowSink.h"

namespace {

// The result's fields, by position.
enum {
	kSensor = 0,
	kSignature = 2,
	kProtocol = 3,
	kSource = 4,
	kSourcePort = 5,
	kDestination = 6,
	kDestinationPort = 7,
	kTime = 8,
};

}  // namespace

void AlertRows::Add(const AlertResult& result, int32 row, RowSink& rows)
{
	// The cells are views that own no text, so both address objects and the result must last until
	// AddRow returns.
	DottedAddress source(result.Value(row, kSource));
	DottedAddress destination(result.Value(row, kDestination));
	std::string_view cells[kCells] = {
	    result.View(row, kSensor),          result.View(row, kSignature),
	    result.View(row, kProtocol),        source.View(),
	    result.View(row, kSourcePort),      destination.View(),
	    result.View(row, kDestinationPort), result.View(row, kTime),
	};
	rows.AddRow(cells);
}
