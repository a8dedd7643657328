#include <Roster.h>

#include <signal.h>
#include <spawn.h>

#include <cerrno>
#include <string>
#include <vector>

#include <Log.h>

#include "ChildReaper.h"
#include "OpenerSearch.h"

extern char** environ;

namespace {

BRoster sRoster;

// Documents and addresses only: one that starts with "-" would reach the
// opener as an option ("--help", or a browser's "-P profile"), and neither
// xdg-open nor the browsers share an end-of-options marker to put before it.
bool acceptable_arguments(int argc, const char* const* args)
{
	if (argc < 1 || args == NULL)
		return false;
	for (int i = 0; i < argc; i++) {
		if (args[i] == NULL || args[i][0] == '\0' || args[i][0] == '-')
			return false;
	}
	return true;
}

// Starts the opener with args as its arguments; an errno code when it could
// not be started.
int spawn(const BPrivate::Opener& opener, int argc, const char* const* args, pid_t* child)
{
	std::vector<char*> argv;
	argv.push_back(const_cast<char*>(opener.name.c_str()));
	for (int i = 0; i < argc; i++)
		argv.push_back(const_cast<char*>(args[i]));
	argv.push_back(NULL);

	// The child starts with no blocked signals, whatever this thread blocks,
	// and with the default action for SIGPIPE, which this process ignores.
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	sigset_t none;
	sigemptyset(&none);
	posix_spawnattr_setsigmask(&attributes, &none);
	sigset_t pipe;
	sigemptyset(&pipe);
	sigaddset(&pipe, SIGPIPE);
	posix_spawnattr_setsigdefault(&attributes, &pipe);
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
	int error = posix_spawn(child, opener.path.c_str(), NULL, &attributes, argv.data(), environ);
	posix_spawnattr_destroy(&attributes);
	return error;
}

void report_no_opener(const char* mimeType)
{
	if (BPrivate::uses_browser_variable(mimeType))
		log_error(
		    "no web browser to open the page: xdg-open is not on PATH, nor is any "
		    "program that BROWSER names");
	else
		log_error("no program to open the document: xdg-open is not on PATH");
}

}  // namespace

const BRoster* be_roster = &sRoster;

BRoster::BRoster() = default;

BRoster::~BRoster() = default;

status_t BRoster::Launch(const char* mimeType, int argc, const char* const* args,
                         team_id* team) const
{
	if (mimeType == NULL || mimeType[0] == '\0' || !acceptable_arguments(argc, args))
		return B_BAD_VALUE;
	std::vector<BPrivate::Opener> openers = BPrivate::find_openers(mimeType);
	if (openers.empty()) {
		report_no_opener(mimeType);
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	}
	// A program found a moment ago may still fail to start (gone since, or
	// not a format the system runs); the next one is tried then.
	for (const BPrivate::Opener& opener : openers) {
		pid_t child;
		int error = spawn(opener, argc, args, &child);
		if (error != 0) {
			log_error("cannot start %s: %s", opener.path.c_str(),
			          strerror_status(status_from_errno(error)));
			continue;
		}
		BPrivate::ChildReaper::Default().Watch(child);
		if (team != NULL)
			*team = child;
		return B_OK;
	}
	return B_LAUNCH_FAILED;
}
