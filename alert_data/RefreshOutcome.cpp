/*
 * Gathers what went wrong in a refresh and words its end; Begin() drops the notes of the one
 * before.
 */
#include "RefreshOutcome.h"

#include "QueryOutcome.h"
#include "RowCount.h"

void RefreshOutcome::Begin()
{
	*this = RefreshOutcome();
}

void RefreshOutcome::NoteFailure(const char* what, const QueryOutcome& outcome)
{
	if (outcome.status == B_INTERRUPTED)
		fInterrupted = true;
	// Only the first failure is worded; later ones are just counted.
	if (fFailures++ > 0)
		return;
	fFirstFailure = std::string(what) + " failed (" + outcome.statusName + ")";
	if (!outcome.summary.empty())
		fFirstFailure += ": " + outcome.summary;
}

std::string RefreshOutcome::Text() const
{
	// An interruption outranks a bad row count, which outranks failed queries.
	if (fInterrupted)
		return kCancelled;
	if (fBadRowCount)
		return RowCount::kNotACount;
	if (fFailures == 0)
		return kReady;
	if (fFailures == 1)
		return fFirstFailure;
	int32 more = fFailures - 1;
	return fFirstFailure + "; " + std::to_string(more) +
	       (more == 1 ? " more query" : " more queries") + " failed";
}
