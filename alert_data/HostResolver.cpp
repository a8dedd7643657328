/*
 * Resolve splits the host list, starts a detached thread on LookUp and waits for the event that
 * LookUp writes once the addresses are stored. Lists then turns entries and addresses into
 * parallel lists, one position per address. Named uses those same lists the other way, to put
 * names back into libpq's messages. The shared Answer keeps the event and the addresses alive for
 * whichever side finishes last.
 */
#include "HostResolver.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

std::vector<std::string> SystemLookup(const std::string& name)
{
	// As libpq asks: any family, stream sockets.
	addrinfo hints = {};
	hints.ai_family = AF_UNSPEC;
	// Without a socket type getaddrinfo would return the same address once for each type.
	hints.ai_socktype = SOCK_STREAM;
	addrinfo* found = nullptr;
	std::vector<std::string> addresses;
	if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0)
		return addresses;
	for (addrinfo* each = found; each != nullptr; each = each->ai_next) {
		char text[NI_MAXHOST];
		if (getnameinfo(each->ai_addr, each->ai_addrlen, text, sizeof(text), nullptr, 0,
		                NI_NUMERICHOST) == 0)
			addresses.push_back(text);
	}
	freeaddrinfo(found);
	return addresses;
}

// Guards sLookup, and is held only to copy or replace it, not while a lookup runs.
std::mutex sLookupLock;
HostResolver::Lookup sLookup = SystemLookup;

// What the lookup's thread and the waiting caller share; whichever lets go
// last frees it.
struct Answer
{
	std::mutex lock;
	std::vector<std::vector<std::string>> addresses;
	int event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

	~Answer()
	{
		if (event >= 0)
			close(event);
	}
};

// Empty entries are kept, so positions stay comparable between lists: "a,,b" gives three entries
// and an empty text gives one.
std::vector<std::string> Split(const std::string& list)
{
	std::vector<std::string> entries;
	size_t start = 0;
	for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
		entries.push_back(list.substr(start, comma - start));
	entries.push_back(list.substr(start));
	return entries;
}

void Append(std::string& list, const std::string& entry, bool first)
{
	if (!first)
		list += ',';
	list += entry;
}

// Everything is taken by value, since this thread may still run after Resolve has returned.
void LookUp(std::shared_ptr<Answer> answer, std::vector<std::string> entries,
            HostResolver::Lookup lookup)
{
	std::vector<std::vector<std::string>> addresses;
	for (const std::string& entry : entries) {
		// Entries that need no lookup get an empty vector, which keeps the index equal to that of
		// entries.
		addresses.push_back(HostResolver::IsName(entry) ? lookup(entry)
		                                                : std::vector<std::string>());
	}
	// Locked only after the slow lookups. The addresses are stored before the event is written, so
	// a woken caller finds them complete.
	std::lock_guard<std::mutex> hold(answer->lock);
	answer->addresses = std::move(addresses);
	uint64_t one = 1;
	static_cast<void>(write(answer->event, &one, sizeof(one)));
}

// The lists for libpq from the entries and what their lookups found.
HostResolver::Hosts Lists(const std::vector<std::string>& entries,
                          const std::vector<std::vector<std::string>>& addresses,
                          const std::string& portList)
{
	std::vector<std::string> ports = Split(portList);
	// Hosts "a,b" with ports "1,2", where a has two addresses, become "a,a,b" and "1,1,2". A port
	// list of another length is passed on unchanged.
	bool portEach = entries.size() > 1 && ports.size() == entries.size();
	HostResolver::Hosts hosts;
	hosts.port = portEach ? "" : portList;
	bool first = true;
	for (size_t entry = 0; entry < entries.size(); entry++) {
		std::vector<std::string> found = addresses[entry];
		// One empty address keeps the entry in the list.
		if (found.empty())
			found.push_back("");
		for (const std::string& address : found) {
			Append(hosts.host, entries[entry], first);
			Append(hosts.hostaddr, address, first);
			if (portEach)
				Append(hosts.port, ports[entry], first);
			first = false;
		}
	}
	return hosts;
}

}  // namespace

std::string HostResolver::Named(const std::string& message, const Hosts& hosts)
{
	std::vector<std::string> names = Split(hosts.host);
	std::vector<std::string> addresses = Split(hosts.hostaddr);
	std::string named = message;
	for (size_t entry = 0; entry < names.size() && entry < addresses.size(); entry++) {
		const std::string& address = addresses[entry];
		if (address.empty() || address == names[entry])
			continue;
		const std::string asAddress = "connection to server at \"" + address + "\", port ";
		const std::string asName =
		    "connection to server at \"" + names[entry] + "\" (" + address + "), port ";
		// The search resumes behind the inserted text, so a replacement is not itself searched
		// again.
		for (size_t at = named.find(asAddress); at != std::string::npos;
		     at = named.find(asAddress, at + asName.size()))
			named.replace(at, asAddress.size(), asName);
	}
	return named;
}

bool HostResolver::IsName(const std::string& entry)
{
	return !entry.empty() && entry[0] != '/' && entry[0] != '@';
}

void HostResolver::SetLookup(Lookup lookup)
{
	std::lock_guard<std::mutex> hold(sLookupLock);
	sLookup = lookup ? std::move(lookup) : SystemLookup;
}

status_t HostResolver::Resolve(const std::string& hostList, const std::string& portList,
                               const WakeSignal& wake, WakeSignal::Deadline deadline, Hosts* hosts)
{
	std::vector<std::string> entries = Split(hostList);
	// Without a thread to wait on, libpq looks the names up itself.
	*hosts = Hosts{hostList, "", portList};
	auto answer = std::make_shared<Answer>();
	// This and the later B_OK returns before the lists are built leave hosts as the unresolved
	// settings put there above.
	if (answer->event < 0)
		return B_OK;
	Lookup lookup;
	{
		std::lock_guard<std::mutex> hold(sLookupLock);
		lookup = sLookup;
	}
	try {
		std::thread(LookUp, answer, entries, std::move(lookup)).detach();
	} catch (const std::system_error&) {
		return B_OK;
	}
	// On an interrupt or time-out the thread still holds its own reference to answer, so its late
	// write goes to a live block.
	switch (wake.WaitFor(answer->event, POLLIN, deadline)) {
		case WakeSignal::kRaised:
			return B_INTERRUPTED;
		case WakeSignal::kTimedOut:
			return B_TIMED_OUT;
		case WakeSignal::kFailed:
			return B_OK;
		case WakeSignal::kReady:
			break;
	}
	std::lock_guard<std::mutex> hold(answer->lock);
	*hosts = Lists(entries, answer->addresses, portList);
	return B_OK;
}
