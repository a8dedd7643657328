// Refresh after refresh on the demo's 50,000 alerts: what the program holds
// must stay flat once it has warmed up, so that it can run all day. Its
// resident memory, threads, file descriptors and X resources are read after
// refreshes 1, 10, 100, 500 and 1,000 (as far as the run goes) and printed.
//
// VANTAREL_SOAK_REFRESHES sets how many (50 by default; 1000 is the long
// run).

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DashboardFixture.h"
#include "ProcessUsage.h"

namespace {

const int64 kDemoAlerts = 50000;
const int32 kDefaultRefreshes = 50;
// After this many refreshes the caches are warm: what the program holds
// then is what it should hold for good.
const int32 kWarm = 10;
const int32 kSamples[] = {1, 10, 100, 500, 1000};
// Resident memory may move by this much once warm (the allocator keeps and
// returns pages as it likes), but not grow with the refreshes.
const int64 kResidentAllowanceKiB = 2048;

int32 Refreshes()
{
	const char* count = getenv("VANTAREL_SOAK_REFRESHES");
	return count != nullptr && atoi(count) > 0 ? atoi(count) : kDefaultRefreshes;
}

struct Sample
{
	int32 refresh;
	ProcessUsage usage;
	std::map<std::string, int64> resources;
	int32 clients;
};

std::string Describe(const std::map<std::string, int64>& resources)
{
	std::string text;
	for (const auto& [type, count] : resources)
		text += (text.empty() ? "" : " ") + type + "=" + std::to_string(count);
	return text;
}

class SoakTest : public DashboardFixture
{
protected:
	Sample Take(int32 refresh)
	{
		return Sample{refresh, ProcessUsage::Of(fProgram->Pid()),
		              fProgram->Windows().ResourceCounts(), fProgram->Windows().ClientCount()};
	}

	static void Print(const std::vector<Sample>& samples)
	{
		std::cout << "refresh   RSS (KiB)  threads  fds  X clients  X resources\n";
		for (const Sample& sample : samples)
			std::cout << std::setw(7) << sample.refresh << std::setw(12) << sample.usage.residentKiB
			          << std::setw(9) << sample.usage.threads << std::setw(5)
			          << sample.usage.descriptors << std::setw(11) << sample.clients << "  "
			          << Describe(sample.resources) << "\n";
	}
};

TEST_F(SoakTest, WhatTheProgramHoldsStaysFlatOverManyRefreshes)
{
	ASSERT_EQ(fServer.Generate(kDemoAlerts), B_OK) << fServer.Error();
	StartProgram();
	ASSERT_TRUE(fProgram->Windows().HasResourceCounts()) << "Xvfb without X-Resource";
	ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	int32 refreshes = Refreshes();
	std::vector<Sample> samples;
	for (int32 refresh = 1; refresh <= refreshes; refresh++) {
		ASSERT_TRUE(fProgram->Refresh(kLongDeadline)) << "refresh " << refresh << " did not end";
		bool sampled = refresh == refreshes;
		for (int32 at : kSamples)
			sampled = sampled || refresh == at;
		if (sampled)
			samples.push_back(Take(refresh));
	}
	EXPECT_TRUE(fProgram->WaitForStatus("Ready.", kLongDeadline));
	Print(samples);

	const Sample* warm = nullptr;
	for (const Sample& sample : samples) {
		if (sample.refresh == kWarm)
			warm = &sample;
	}
	ASSERT_NE(warm, nullptr) << "fewer than " << kWarm << " refreshes";
	const Sample& last = samples.back();
	EXPECT_LE(last.usage.threads, warm->usage.threads);
	EXPECT_LE(last.usage.descriptors, warm->usage.descriptors);
	EXPECT_LE(last.clients, warm->clients);
	for (const auto& [type, count] : last.resources) {
		auto before = warm->resources.find(type);
		EXPECT_LE(count, before != warm->resources.end() ? before->second : 0) << type;
	}
#ifndef VANTAREL_SANITIZED
	// The sanitizers keep freed memory aside for a while (and LeakSanitizer
	// checks for leaks at the end instead).
	EXPECT_LE(last.usage.residentKiB, warm->usage.residentKiB + kResidentAllowanceKiB);
#endif
	ExpectCleanEnd();
}

}  // namespace
