#ifndef SHARED_DESKTOP_H
#define SHARED_DESKTOP_H

// One Xvfb and one X client for a whole benchmark program, started at the
// first use and left running to the process's end, so that every run of
// every case meets the same display. client is null when the server did
// not start.
//
// Thread: the benchmark's.

#include <memory>

#include "support/XClient.h"
#include "support/XvfbServer.h"

struct SharedDesktop
{
	XvfbServer server;
	std::unique_ptr<XClient> client;
};

inline SharedDesktop& shared_desktop()
{
	static SharedDesktop* shared = [] {
		auto* created = new SharedDesktop;
		if (created->server.InitCheck() == B_OK)
			created->client = std::make_unique<XClient>(created->server.DisplayName());
		return created;
	}();
	return *shared;
}

#endif  // SHARED_DESKTOP_H
