#ifndef SILENT_NAME_SERVER_H
#define SILENT_NAME_SERVER_H

// A name server that never answers, for as long as the object lives: every
// host name the alert data looks up waits in the stand-in lookup until the
// object goes, and then finds nothing. AwaitAsked() says when a lookup has
// begun. The lookups run on threads of their own (HostResolver), so the
// stand-in holds nothing but those threads.
//
// Owner: the test. Thread: the test's; the lookup from the resolver's.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HostResolver.h"
#include "support/Deadlines.h"

class SilentNameServer
{
public:
	SilentNameServer()
	{
		HostResolver::SetLookup([gate = fGate](const std::string&) {
			std::unique_lock<std::mutex> hold(gate->lock);
			gate->asked = true;
			gate->changed.notify_all();
			gate->changed.wait(hold, [&] { return gate->released; });
			return std::vector<std::string>();
		});
	}

	~SilentNameServer()
	{
		HostResolver::SetLookup(nullptr);
		std::lock_guard<std::mutex> hold(fGate->lock);
		fGate->released = true;
		fGate->changed.notify_all();
	}

	SilentNameServer(const SilentNameServer&) = delete;
	SilentNameServer& operator=(const SilentNameServer&) = delete;

	// A watchdog: false if no name was looked up by the deadline.
	bool AwaitAsked()
	{
		std::unique_lock<std::mutex> hold(fGate->lock);
		return fGate->changed.wait_for(hold, std::chrono::microseconds(kThreadDeadline),
		                               [&] { return fGate->asked; });
	}

private:
	struct Gate
	{
		std::mutex lock;
		std::condition_variable changed;
		bool asked = false;
		bool released = false;
	};

	std::shared_ptr<Gate> fGate = std::make_shared<Gate>();
};

#endif  // SILENT_NAME_SERVER_H
