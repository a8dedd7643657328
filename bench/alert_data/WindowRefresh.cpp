/*
 * Times one complete refresh in the real main window and reports it with the row count, the rows'
 * bytes, the time to free them and the peak memory. The main thread fills in the fields, clicks to
 * connect, presses Enter and polls the status text, while a display hook records the frames under
 * a mutex. The end time is then chosen from those frames. Memory is read before the rows are
 * released, and the process ends without returning to its caller.
 */
#include "WindowRefresh.h"

#include <CheckBox.h>
#include <ColumnListView.h>
#include <TextControl.h>
#include <TextView.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "Form1.h"
#include "ListRows.h"
#include "support/Deadlines.h"
#include "support/WatchedDisplay.h"

namespace {

typedef std::chrono::steady_clock Clock;

// A frame this soon after the handler returned is the one that draws what
// the handler left; the caret's blinking comes much later.
constexpr auto kAfterHandler = std::chrono::milliseconds(100);

long PeakKilobytes()
{
	std::ifstream status("/proc/self/status");
	for (std::string line; std::getline(status, line);) {
		// "VmHWM:" is the kernel's figure for peak resident memory, in kilobytes. The number
		// starts after those six characters, and atol skips the blanks before it: "VmHWM:   20480
		// kB" gives 20480. Without such a line the result is 0.
		if (line.rfind("VmHWM:", 0) == 0)
			return std::atol(line.c_str() + 6);
	}
	return 0;
}

BPoint Center(BView* view)
{
	BRect bounds = view->Bounds();
	return view->ConvertToWindow(
	    BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
}

// What the frames showed, noted in the presenting thread.
struct Frames
{
	std::mutex lock;
	// The first frame that showed "Ready."; the clock's zero value means there has been none.
	Clock::time_point ready{};
	Clock::time_point last{};
	int32 count = 0;
};

bool WaitForStatus(TForm1* form, const char* text)
{
	Clock::time_point giveUp = Clock::now() + std::chrono::minutes(10);
	while (Clock::now() < giveUp) {
		// Waits while a handler holds the window, so the text is seen only between handlers or
		// when the handler lets go of the lock. The caller must not rely on an answer at the exact
		// deadline.
		form->Lock();
		bool shown = std::strcmp(form->tvStatus->Text(), text) == 0;
		form->Unlock();
		if (shown)
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}

std::array<ColumnListView*, 4> Lists(TForm1* form)
{
	return {form->clvSources, form->clvAlerts, form->clvDetections, form->clvDates};
}

// Ticks UDP, ICMP and Portscans too when asked.
void TickProtocols(TForm1* form)
{
	// Changes controls of a window already running, so the caller holds its lock.
	const char* protocols = std::getenv("VANTAREL_BENCH_PROTOCOLS");
	if (protocols == nullptr || std::strcmp(protocols, "all") != 0)
		return;
	for (BCheckBox* box :
	     {(BCheckBox*)form->cboxUDP, (BCheckBox*)form->cboxICMP, (BCheckBox*)form->cboxPortScans})
		box->SetValue(B_CONTROL_ON);
}

// The seconds the refresh's rows take to go, list by list in the window's
// order; and the bytes they took.
double ReleaseSeconds(TForm1* form, size_t* rowBytes)
{
	*rowBytes = 0;
	form->Lock();
	// Added up before the clock starts, as the sizes are gone after the release and counting them
	// is no part of its time.
	for (ColumnListView* list : Lists(form))
		*rowBytes += list->RowBytes();
	Clock::time_point start = Clock::now();
	for (ColumnListView* list : Lists(form))
		ReleaseRows(list);
	Clock::time_point end = Clock::now();
	form->Unlock();
	return std::chrono::duration<double>(end - start).count();
}

void Fail(const char* what)
{
	std::printf("RESULT status=failed\n");
	std::fprintf(stderr, "%s\n", what);
	std::fflush(stdout);
	std::_Exit(1);
}

}  // namespace

int RunWindowRefresh(long baseKilobytes)
{
	WatchedDisplay& display = WatchedDisplay::Get();
	auto* form = new TForm1;
	std::string title = form->Title();
	form->Show();
	auto info = display.WaitForWindow(title, kProcessDeadline);
	if (!info.has_value() || !display.WaitForFrames(info->id, 1, kProcessDeadline))
		Fail("the main window did not show");
	display::WindowId id = info->id;

	const char* last = std::getenv("VANTAREL_BENCH_LAST");
	form->Lock();
	form->tcRows->SetText(last != nullptr ? last : "100");
	form->tcServerName->SetText("127.0.0.1");
	TickProtocols(form);
	BPoint connect = Center(form->cbConnect);
	BPoint field = Center(form->tcRows->TextView());
	form->Unlock();
	display.InjectMouseDown(id, connect, B_PRIMARY_MOUSE_BUTTON);
	display.InjectMouseUp(id, connect);
	if (!WaitForStatus(form, "Successfully connected."))
		Fail("no connection");
	display.InjectMouseDown(id, field, B_PRIMARY_MOUSE_BUTTON);
	display.InjectMouseUp(id, field);
	// Nothing is done under the lock; taking it waits out whatever the window is handling at that
	// moment, before the hook is set.
	form->Lock();
	form->Unlock();

	Frames frames;
	// Runs in the window's own thread with the window locked, so it may read the status text
	// directly. Frames of other windows are ignored.
	display.SetHook([&](display::WindowId presented) {
		if (presented != id)
			return;
		Clock::time_point now = Clock::now();
		bool ready = std::strcmp(form->tvStatus->Text(), "Ready.") == 0;
		std::lock_guard<std::mutex> hold(frames.lock);
		frames.last = now;
		frames.count++;
		if (ready && frames.ready == Clock::time_point{})
			frames.ready = now;
	});
	Clock::time_point start = Clock::now();
	display.InjectKey(id, "\n");
	// The status still reads "Successfully connected." when Enter is sent, so "Ready." can only
	// come from this refresh.
	bool ended = WaitForStatus(form, "Ready.");
	// The handler is done once the window can be locked.
	form->Lock();
	Clock::time_point handlerDone = Clock::now();
	int32 rows = form->clvAlerts->CountItems();
	int32 framesBefore;
	{
		// Counted while the window is locked and cannot present, so a higher count later means a
		// frame drawn after the handler was done.
		std::lock_guard<std::mutex> hold(frames.lock);
		framesBefore = frames.count;
	}
	form->Unlock();
	// Twice the limit, so that a frame falling within it has been noted by the time the frames are
	// read.
	std::this_thread::sleep_for(kAfterHandler * 2);
	Clock::time_point end;
	{
		std::lock_guard<std::mutex> hold(frames.lock);
		end = frames.ready;
		// With the handler done at 5.000 s and "Ready." first shown at 4.990, a last frame at
		// 5.020 becomes the end, as it drew what the handler left. One at 5.150 is past the 100
		// ms, and the end stays 4.990.
		if (frames.count > framesBefore && frames.last - handlerDone < kAfterHandler)
			end = frames.last;
	}
	// The hook refers to local variables, so it is removed before anything else is done with the
	// window.
	display.SetHook(nullptr);
	if (!ended || end == Clock::time_point{})
		Fail("the refresh did not end with \"Ready.\" on the screen");
	// Read before the rows are released, so the figure covers the refresh and not the work that
	// follows.
	long peak = PeakKilobytes();
	size_t rowBytes = 0;
	double release = ReleaseSeconds(form, &rowBytes);
	std::printf(
	    "RESULT status=ready total=%.6f rows=%d row_kb=%zu release=%.6f peak_kb=%ld base_kb=%ld\n",
	    std::chrono::duration<double>(end - start).count(), rows, rowBytes / 1024, release, peak,
	    baseKilobytes);
	std::fflush(stdout);
	// The process ends here, as the program would keep its rows.
	std::_Exit(0);
}
