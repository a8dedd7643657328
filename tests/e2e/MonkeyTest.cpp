// The program used at random for a while, against a generated database:
// it must not crash or draw a sanitizer's report, must still answer a
// Refresh correctly at the end, and must end with status 0 on its close
// box.
//
// VANTAREL_MONKEY_SECONDS sets how long (60 by default), and
// VANTAREL_MONKEY_SEED the seed; a run prints its seed, and a failure
// prints it again with the last actions played, so that the run can be
// replayed.

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "DashboardFixture.h"
#include "Monkey.h"

namespace {

const int64 kAlerts = 3000;
const int64 kDefaultSeconds = 60;
// How often the program is checked for an early end, in actions.
const int64 kCheckEvery = 10;
// Quits by the menu that a late menu may still catch (see below), at most.
const int32 kMostRestarts = 5;
// Times the window is put back to its known state after the play, at most.
const int32 kMostTidyAttempts = 3;
// The trace of Ctrl+A and "100" typed into "Last".
const char* const kLastTookOneHundred =
    "Bytes was a and numb was 1l ok\nBytes was 1 and numb was 1l ok\n"
    "Bytes was 0 and numb was 1l ok\nBytes was 0 and numb was 1l ok\n";
// The end of the alert query's trace line when "Last" read 100.
const char* const kReadOneHundred = ") limit 100 ok\n";
const char* const kLoopback = "127.0.0.1";

int64 MonkeySeconds()
{
	const char* seconds = getenv("VANTAREL_MONKEY_SECONDS");
	return seconds != nullptr && atoll(seconds) > 0 ? atoll(seconds) : kDefaultSeconds;
}

uint64 MonkeySeed()
{
	const char* seed = getenv("VANTAREL_MONKEY_SEED");
	if (seed != nullptr && *seed != '\0')
		return std::strtoull(seed, nullptr, 10);
	return (static_cast<uint64>(std::random_device()()) << 32) | std::random_device()();
}

class MonkeyTest : public DashboardFixture
{
protected:
	void SetUp() override
	{
		DashboardFixture::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_EQ(fServer.Generate(kAlerts), B_OK) << fServer.Error();
		Start();
	}

	// The About window's links start the browser: a harmless one here.
	// The monkey's keys may leave any text in the Server field, which
	// libpq would resolve or read as an address ("10099999" is
	// 0.154.29.31); with hostaddr set libpq connects to the loopback
	// address whatever the field holds, and resolves no name.
	void Start()
	{
		StartProgram(Dashboard::Environment{{"BROWSER", "/bin/true"}, {"PGHOSTADDR", kLoopback}});
		if (HasFatalFailure())
			return;
		ConnectAndRefresh();
	}

	// The monkey never chooses Quit itself, but the program may fall behind
	// the input, and then a click or key meant for the window can reach a
	// menu that opened late and choose Quit. A program that ended with
	// status 0 and no report did just that; it is started again. Anything
	// else is a failure.
	bool RestartAfterAQuit(Monkey& monkey, int32* restarts)
	{
		int status = fProgram->ExitStatus();
		std::string report = fProgram->SanitizerReport();
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && report.empty())
		    << "the program ended early: "
		    << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
		                            : "status " + std::to_string(WEXITSTATUS(status)))
		    << "; " << report << "\nthe last actions:\n"
		    << monkey.History();
		if (HasFailure() || ++*restarts > kMostRestarts)
			return false;
		std::cout << "the program quit after step " << monkey.Steps()
		          << " (a menu caught late input); started again\n";
		Start();
		monkey.SetProgram(*fProgram);
		return !HasFailure();
	}

	// Puts the window back to a known state over the user's own road:
	// menus and other windows closed, its first size, "Last" at 100 and
	// "localhost" connected.
	void Tidy()
	{
		for (int attempt = 0; attempt < 10 && !fProgram->Windows().Popups().empty(); attempt++) {
			fProgram->Key("Escape");
			fProgram->Client().Sync();
		}
		// Keys typed while a closing window still holds the focus would be
		// its own; the typing below waits until they are gone.
		for (const char* title : {Dashboard::kAboutTitle, Dashboard::kPrefsTitle}) {
			for (const ProgramWindows::Window& window : fProgram->Windows().Titled(title))
				fClient->SendDeleteWindow(window.id);
		}
		for (const char* title : {Dashboard::kAboutTitle, Dashboard::kPrefsTitle})
			ASSERT_TRUE(fClient->WaitForNoWindowTitled(title, kProcessDeadline))
			    << title << " stays open";
		// The monkey's last input may still be on its way when the window is
		// put back: a size below the window's limits, which it answers with
		// a size of its own, or a click that lands on a field still moving.
		// So the window is put back until a refresh from "Last" says
		// "Ready.", which only "localhost" connected and 100 in "Last" give.
		// The trace names every key "Last" takes and the row count the
		// refresh read: keys that reached it and a refresh that still did not
		// read 100 would be typed text lost, a fault, never tried again. Each
		// new try says why, with what the program wrote on standard error.
		for (int32 attempt = 1;; attempt++) {
			XClient::Geometry at = fProgram->Geometry();
			fClient->MoveResize(fProgram->Window(), at.x, at.y, Dashboard::kWidth,
			                    Dashboard::kHeight);
			size_t errors = fProgram->Errors().Size();
			fProgram->TypeInto(Dashboard::kServerField, "localhost");
			ASSERT_TRUE(fProgram->Connect(kLongDeadline));
			size_t typed = fProgram->Output().Size();
			fProgram->TypeInto(Dashboard::kLastField, "100");
			// Enter in "Last" answers after everything played before it.
			ASSERT_TRUE(fProgram->Refresh(kLongDeadline)) << "the window no longer answers";
			if (fProgram->WaitForStatus("Ready.", kProcessDeadline))
				break;
			std::string trace = fProgram->Output().Text(typed);
			bool tookKeys = trace.find(kLastTookOneHundred) != std::string::npos;
			bool readHundred = trace.find(kReadOneHundred) != std::string::npos;
			ASSERT_FALSE(tookKeys && !readHundred)
			    << "\"Last\" took Ctrl+A and \"100\", and the refresh did not read 100:\n"
			    << trace;
			ASSERT_LT(attempt, kMostTidyAttempts)
			    << "the window never came back to its known state; the trace:\n"
			    << trace << "standard error:\n"
			    << fProgram->Errors().Text(errors);
			std::cout << "tidying again: "
			          << (readHundred ? "\"localhost\" did not connect" : "\"100\" missed \"Last\"")
			          << "; standard error since:\n"
			          << fProgram->Errors().Text(errors);
		}
		fProgram->TypeInto(Dashboard::kServerField, "localhost");
		ASSERT_TRUE(fProgram->Connect(kLongDeadline));
	}
};

TEST_F(MonkeyTest, SurvivesRandomUseAndStillRefreshes)
{
	uint64 seed = MonkeySeed();
	int64 seconds = MonkeySeconds();
	std::cout << "monkey seed " << seed << " for " << seconds << " s (VANTAREL_MONKEY_SEED=" << seed
	          << " plays it again)\n";
	SCOPED_TRACE("monkey seed " + std::to_string(seed));
	Monkey monkey(*fProgram, seed);
	int32 restarts = 0;
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
	while (std::chrono::steady_clock::now() < deadline) {
		monkey.Step();
		if (monkey.Steps() % kCheckEvery == 0 && !fProgram->IsRunning()) {
			ASSERT_TRUE(RestartAfterAQuit(monkey, &restarts));
		}
	}
	std::cout << monkey.Steps() << " actions, " << restarts << " restarts\n";
	ASSERT_TRUE(fProgram->IsRunning() || RestartAfterAQuit(monkey, &restarts));

	Tidy();
	ASSERT_FALSE(HasFatalFailure()) << "the last actions:\n" << monkey.History();
	ASSERT_TRUE(fProgram->WaitForStatus("Successfully connected.", kLongDeadline));
	size_t output = fProgram->Output().Size();
	fProgram->ClickAt(Dashboard::kRefresh);
	ASSERT_TRUE(fProgram->Output().WaitFor("The SQL was ", output, kLongDeadline))
	    << "the last actions:\n"
	    << monkey.History();
	EXPECT_TRUE(fProgram->WaitForStatus("Ready.", kLongDeadline)) << "the last actions:\n"
	                                                              << monkey.History();
	// The trace comes from the program's writer thread, a moment after the
	// screen may already say "Ready.".
	for (const char* line : {"Total Alerts is ", "Finished updating status ok"})
		EXPECT_TRUE(fProgram->Output().WaitFor(line, output, kLongDeadline))
		    << line << " is missing from:\n"
		    << fProgram->Output().Text(output);
	ExpectCleanEnd();
}

}  // namespace
