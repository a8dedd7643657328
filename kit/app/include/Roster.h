#ifndef _ROSTER_H
#define _ROSTER_H

// The roster starts other programs. be_roster exists for the whole process
// and may be used from any thread.

#include <SupportDefs.h>

class BMessage;

// Longest MIME type, with the terminating NUL.
#define B_MIME_TYPE_LENGTH 256

// Application flags of app_info.
enum {
	B_SINGLE_LAUNCH = 0x0,
	B_MULTIPLE_LAUNCH = 0x1,
	B_EXCLUSIVE_LAUNCH = 0x2,
};

struct app_info
{
	thread_id thread;
	team_id team;
	uint32 flags;
	char signature[B_MIME_TYPE_LENGTH];
};

class BRoster
{
public:
	BRoster();
	~BRoster();

	BRoster(const BRoster&) = delete;
	BRoster& operator=(const BRoster&) = delete;

	// Starts the user's preferred program for the type with args as its
	// arguments, one argv element each; no shell is involved. A web page
	// ("text/html") goes to the first program of BROWSER that is installed,
	// else to xdg-open; other types go to xdg-open (OpenerSearch.h says what a
	// BROWSER entry may be). The program is not waited for; the roster reaps
	// it when it ends. Returns B_OK once started (*team receives its process
	// id); B_BAD_VALUE for a NULL or empty type, no arguments, or an argument
	// that is NULL, empty or starts with "-" (it would be read as an option);
	// B_LAUNCH_FAILED_NO_PREFERRED_APP when no such program is installed, or
	// B_LAUNCH_FAILED when none could be started. The first writes one line
	// to standard error, the second one line for each program that failed.
	[[nodiscard]] status_t Launch(const char* mimeType, int argc, const char* const* args,
	                              team_id* team = NULL) const;
};

extern const BRoster* be_roster;

#endif  // _ROSTER_H
