#ifndef REFRESH_OUTCOME_H
#define REFRESH_OUTCOME_H

// What a refresh ends with in the status line: "Ready." when every fetch
// went through; otherwise what went wrong, so that a failure never ends as
// if all were well: the first failed fetch with its outcome's name and the
// server's message (and how many more failed), the "Last" field's problem,
// or the cancellation.
//
// Owner: the caller. Thread: the refresh's.

#include <string>

#include <SupportDefs.h>

struct QueryOutcome;

class RefreshOutcome
{
public:
	static constexpr const char* kReady = "Ready.";
	static constexpr const char* kCancelled = "Refresh cancelled.";

	void Begin();
	// what: the fetch, as "Top Sources".
	void NoteFailure(const char* what, const QueryOutcome& outcome);
	void NoteBadRowCount() { fBadRowCount = true; }
	void NoteInterrupted() { fInterrupted = true; }

	std::string Text() const;

private:
	std::string fFirstFailure;
	int32 fFailures = 0;
	bool fBadRowCount = false;
	bool fInterrupted = false;
};

#endif  // REFRESH_OUTCOME_H
