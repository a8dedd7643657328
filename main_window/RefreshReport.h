#ifndef REFRESH_REPORT_H
#define REFRESH_REPORT_H

// One thing the refresh looper tells the main window, in the order it
// happened: a status text, a trace line, a bar's text or value, the box
// label, the lists emptied, rows for a list (or taken back), the lists
// sorted again, a piece of work ended, or the looper gone.
//
// Owner: moved from the looper through RefreshReports to the window.

#include <string>
#include <utility>

#include <SupportDefs.h>

#include "RowBatch.h"

struct RefreshReport
{
	enum Kind {
		kStatus,      // text
		kOutput,      // text, as written
		kError,       // text, as written
		kBarText,     // index: the bar; text: the hour as the server wrote it
		kBarValue,    // index: the bar; value, total
		kBoxLabel,    // text
		kEmptyLists,  // a refresh began
		kRows,        // index: the list; rows
		kWithdraw,    // index: the list, whose fetch failed part way
		kSortKeyed,   // the rows are in: lists the user sorted sort again
		kWorkDone,    // a Connect or a refresh has ended
		kStopped      // the looper has ended; nothing more comes
	};

	// The lists, as index of kRows and kWithdraw.
	enum List { kSources, kDetections, kDates, kAlerts };

	explicit RefreshReport(Kind what, int32 at = 0, std::string words = std::string())
	    : kind(what), index(at), text(std::move(words))
	{
	}
	RefreshReport(Kind what, std::string words) : RefreshReport(what, 0, std::move(words)) {}

	Kind kind;
	int32 index = 0;
	int32 value = 0;
	int32 total = 0;
	std::string text;
	RowBatch rows;
};

#endif  // REFRESH_REPORT_H
