// Host names looked up before libpq connects, where the wait can be cut
// short and limited: the lists libpq is given, the words of its messages,
// and a name server that never answers, played by a stand-in lookup that
// blocks until the test lets it go.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "AlertDataTest.h"
#include "HostResolver.h"
#include "support/EnvironmentGuard.h"

namespace {

// A lookup that answers from a table, or, for a name not in it, waits
// until released and then finds nothing.
class StandInLookup
{
public:
	explicit StandInLookup(std::map<std::string, std::vector<std::string>> table)
	    : fShared(std::make_shared<Shared>())
	{
		fShared->table = std::move(table);
		std::shared_ptr<Shared> shared = fShared;
		HostResolver::SetLookup([shared](const std::string& name) {
			std::unique_lock<std::mutex> hold(shared->lock);
			shared->asked.push_back(name);
			shared->changed.notify_all();
			auto found = shared->table.find(name);
			if (found != shared->table.end())
				return found->second;
			shared->changed.wait(hold, [&] { return shared->released; });
			return std::vector<std::string>();
		});
	}

	~StandInLookup()
	{
		HostResolver::SetLookup(nullptr);
		std::lock_guard<std::mutex> hold(fShared->lock);
		fShared->released = true;
		fShared->changed.notify_all();
	}

	// Waits, with a watchdog, until name has been asked for.
	bool AwaitAsked(const std::string& name)
	{
		std::unique_lock<std::mutex> hold(fShared->lock);
		return fShared->changed.wait_for(hold, std::chrono::seconds(20), [&] {
			return std::find(fShared->asked.begin(), fShared->asked.end(), name) !=
			       fShared->asked.end();
		});
	}

private:
	struct Shared
	{
		std::mutex lock;
		std::condition_variable changed;
		std::map<std::string, std::vector<std::string>> table;
		std::vector<std::string> asked;
		bool released = false;
	};

	std::shared_ptr<Shared> fShared;
};

TEST(HostResolverTest, EachNameBecomesAnEntryForEachOfItsAddresses)
{
	StandInLookup lookup({{"two.example", {"192.0.2.1", "2001:db8::1"}},
	                      {"one.example", {"192.0.2.7"}},
	                      {"none.example", {}}});
	struct Case
	{
		const char* hosts;
		const char* ports;
		HostResolver::Hosts expected;
	};
	const Case cases[] = {
	    {"two.example", "5432", {"two.example,two.example", "192.0.2.1,2001:db8::1", "5432"}},
	    // A port for each host goes with its host's entries.
	    {"two.example,one.example",
	     "1,2",
	     {"two.example,two.example,one.example", "192.0.2.1,2001:db8::1,192.0.2.7", "1,1,2"}},
	    // A socket directory and a name that has no address are libpq's.
	    {"/run/postgresql,none.example,one.example",
	     "",
	     {"/run/postgresql,none.example,one.example", ",,192.0.2.7", ""}},
	};
	WakeSignal wake;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.hosts);
		HostResolver::Hosts hosts;
		ASSERT_EQ(HostResolver::Resolve(c.hosts, c.ports, wake, std::nullopt, &hosts), B_OK);
		EXPECT_EQ(hosts.host, c.expected.host);
		EXPECT_EQ(hosts.hostaddr, c.expected.hostaddr);
		EXPECT_EQ(hosts.port, c.expected.port);
	}
}

TEST(HostResolverTest, LibpqsMessagesNameTheServerAsTheEntryItWasFoundFor)
{
	HostResolver::Hosts hosts = {"db.example,127.0.0.1", "192.0.2.1,127.0.0.1", ""};
	const std::string said =
	    "connection to server at \"192.0.2.1\", port 5432 failed: Connection refused\n"
	    "connection to server at \"127.0.0.1\", port 5432 failed: Connection refused\n";
	EXPECT_EQ(HostResolver::Named(said, hosts),
	          "connection to server at \"db.example\" (192.0.2.1), port 5432 failed: "
	          "Connection refused\n"
	          "connection to server at \"127.0.0.1\", port 5432 failed: Connection refused\n");
}

using AlertResolveTest = AlertDataTest;

TEST_F(AlertResolveTest, ANameServerThatNeverAnswersTimesOutAfterTheSetLimit)
{
	StandInLookup lookup({});
	EnvironmentGuard environment({"PGCONNECT_TIMEOUT"});
	EnvironmentGuard::Set("PGCONNECT_TIMEOUT", "2");
	fData.Connect("never.example", DatabaseName().c_str());
	std::vector<std::string> expected = {
	    "err: Connection to database '" + DatabaseName() + "' failed.\n", "err: timeout expired\n",
	    "status: Connection to " + DatabaseName() + " on never.example timed out after 2 seconds."};
	EXPECT_EQ(fRecorder.log, expected);
}

TEST_F(AlertResolveTest, AConnectWaitingForANameIsAbandoned)
{
	StandInLookup lookup({});
	EnvironmentGuard environment({"PGCONNECT_TIMEOUT"});
	EnvironmentGuard::Set("PGCONNECT_TIMEOUT", "0");
	std::thread interrupter([&] {
		EXPECT_TRUE(lookup.AwaitAsked("never.example"));
		fData.Interrupt();
	});
	fData.Connect("never.example", DatabaseName().c_str());
	interrupter.join();
	std::vector<std::string> expected = {
	    "err: Connection to database '" + DatabaseName() + "' failed.\n",
	    "err: connection attempt abandoned\n",
	    "status: Connection to " + DatabaseName() + " on never.example abandoned."};
	EXPECT_EQ(fRecorder.log, expected);
}

// libpq is given the address that was found, and looks nothing up itself:
// it could not find this name.
TEST_F(AlertResolveTest, ANameFoundOffTheThreadIsWhereAllFiveConnectionsGo)
{
	StandInLookup lookup({{"alerts.example", std::vector<std::string>{PgServer::kHost}}});
	// The reader's password for any host, since the file names the server
	// by its address.
	std::ifstream passwords(std::getenv("PGPASSFILE"));
	std::string line;
	ASSERT_TRUE(std::getline(passwords, line));
	char path[] = "/tmp/alert-pgpass.XXXXXX";
	int file = mkstemp(path);
	ASSERT_GE(file, 0);
	const std::string anyHost = "*" + line.substr(line.find(':')) + "\n";
	ASSERT_EQ(write(file, anyHost.data(), anyHost.size()), static_cast<ssize_t>(anyHost.size()));
	close(file);
	EnvironmentGuard environment({"PGPASSFILE"});
	EnvironmentGuard::Set("PGPASSFILE", path);

	fData.Connect("alerts.example", DatabaseName().c_str());
	EXPECT_EQ(fRecorder.status, AlertDatabase::kConnected) << fRecorder.Lines("err: ").back();
	Refresh();
	EXPECT_EQ(fRecorder.status, "Ready.");
	std::string sessions;
	ASSERT_EQ(Connection().QueryValue("SELECT count(*) FROM pg_stat_activity WHERE usename = $1",
	                                  &sessions, {PgServer::kReaderUser}),
	          B_OK);
	EXPECT_EQ(sessions, "5");
	unlink(path);
}

}  // namespace
