#ifndef HOST_RESOLVER_H
#define HOST_RESOLVER_H

// Looks up the server's host names before libpq connects, on a thread of
// its own: libpq's non-blocking connect still resolves names with a
// blocking call, which a name server that never answers holds for as long
// as the resolver's own retries take, deaf to any time-out or interrupt.
// The caller waits here instead, on a descriptor, together with its
// wake-up and under the connection's time-out; a lookup it stops waiting
// for finishes on its own thread and is thrown away.
//
// What it gives libpq is the host list with each name's addresses as
// hostaddr (a name with three addresses becomes three entries of the list,
// as libpq would have tried them in turn), so libpq resolves nothing. A
// socket directory, an entry that is already an address and a name whose
// lookup failed keep an empty hostaddr: libpq then reads the entry itself,
// and reports a failed name in its own words, as it always has.
//
// Owner: none (static functions). Thread: any; the lookup runs on a
// detached thread that shares nothing with the caller but a block of its
// own.

#include <functional>
#include <string>
#include <vector>

#include <SupportDefs.h>

#include "WakeSignal.h"

class HostResolver
{
public:
	// A name's addresses in numeric form; empty when it has none.
	typedef std::function<std::vector<std::string>(const std::string& name)> Lookup;

	struct Hosts
	{
		std::string host;
		std::string hostaddr;
		std::string port;
	};

	// B_OK with hosts filled, B_TIMED_OUT, B_INTERRUPTED (wake raised).
	// hostList and portList: libpq's settings (comma-separated lists); a
	// port list as long as the host list is repeated with it.
	[[nodiscard]] static status_t Resolve(const std::string& hostList, const std::string& portList,
	                                      const WakeSignal& wake, WakeSignal::Deadline deadline,
	                                      Hosts* hosts);

	// libpq's message about an attempt as libpq words it when it looked the
	// names up itself: a server it names by address is named as the entry
	// it was found for, "connection to server at "name" (address), ...".
	static std::string Named(const std::string& message, const Hosts& hosts);

	// The system's resolver (getaddrinfo), or a stand-in for tests.
	static void SetLookup(Lookup lookup);

	// Whether entry is a name to look up (not a socket path, not empty).
	static bool IsName(const std::string& entry);
};

#endif  // HOST_RESOLVER_H
