/*
 * Turns each result row into two cells for the sink, tracing the key unless it is a source.
 */
#include "SummaryRows.h"

#include <string_view>

#include <EscapedText.h>

#include "AlertResult.h"
#include "DottedAddress.h"
#include "QueryKind.h"
#include "RowSink.h"
#include "TraceWriter.h"

void SummaryRows::Add(int32 kind, const AlertResult& result, RowSink& rows, TraceWriter& trace)
{
	for (int32 row = 0; row < result.RowCount(); row++) {
		std::string_view cells[2] = {result.View(row, 0), result.View(row, 1)};
		if (kind == sqlTopSources) {
			DottedAddress source(result.Value(row, 0));
			// The row is added while source is in scope, as the cell may view its storage.
			cells[0] = source.View();
			rows.AddRow(cells);
			continue;
		}
		trace.Out("Description is %s ok\n", EscapedText(result.Value(row, 0)).c_str());
		rows.AddRow(cells);
	}
}
