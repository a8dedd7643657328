#include <Roster.h>

#include <signal.h>
#include <spawn.h>

#include <cerrno>
#include <vector>

#include <Log.h>

#include "ChildReaper.h"

extern char** environ;

namespace {

// The desktop's own opener picks the user's preferred program for a URL or file.
const char kOpener[] = "xdg-open";

BRoster sRoster;

}  // namespace

const BRoster* be_roster = &sRoster;

BRoster::BRoster() = default;

BRoster::~BRoster() = default;

status_t BRoster::Launch(const char* mimeType, int argc, const char* const* args,
                         team_id* team) const
{
	if (mimeType == NULL || mimeType[0] == '\0' || argc < 1 || args == NULL)
		return B_BAD_VALUE;
	std::vector<char*> argv;
	argv.push_back(const_cast<char*>(kOpener));
	for (int i = 0; i < argc; i++) {
		if (args[i] == NULL || args[i][0] == '\0')
			return B_BAD_VALUE;
		argv.push_back(const_cast<char*>(args[i]));
	}
	argv.push_back(NULL);

	// The child starts with no blocked signals, whatever this thread blocks.
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	sigset_t none;
	sigemptyset(&none);
	posix_spawnattr_setsigmask(&attributes, &none);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
	pid_t child;
	int error = posix_spawnp(&child, kOpener, NULL, &attributes, argv.data(), environ);
	posix_spawnattr_destroy(&attributes);
	if (error == ENOENT)
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	if (error != 0) {
		log_error("cannot start %s: %s", kOpener, strerror_status(status_from_errno(error)));
		return B_LAUNCH_FAILED;
	}
	BPrivate::ChildReaper::Default().Watch(child);
	if (team != NULL)
		*team = child;
	return B_OK;
}
