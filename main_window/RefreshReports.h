#ifndef REFRESH_REPORTS_H
#define REFRESH_REPORTS_H

// The road from the refresh looper to the main window: the looper pushes
// reports, the window takes them in the same order on its own thread. The
// first report pushed into an empty road wakes the window with one
// message (kMsgReports); the window takes what it has time for and wakes
// itself again for the rest, so a million rows never hold its thread and
// its queue carries one message however many reports wait.
//
// Once the window has gone (Close), Push refuses and drops the report,
// and a trace line pushed with PushOr goes to its other writer instead, so
// none is lost; Close hands the lines the window had not taken to the
// same writer, under the same lock, so they keep their order.
//
// Owner: shared by the window and its looper (std::shared_ptr). Thread:
// Push from the looper, Take and Close from the window; all locked.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include <Messenger.h>

#include "RefreshReport.h"

class RefreshReports
{
public:
	static constexpr uint32 kMsgReports = 'rfRP';

	explicit RefreshReports(const BMessenger& window) : fWindow(window) {}

	typedef std::function<void(const RefreshReport& report)> Writer;

	// False once the window has gone.
	bool Push(RefreshReport report);
	// The same; once the window has gone, otherwise(report) instead.
	void PushOr(RefreshReport report, const Writer& otherwise);
	std::optional<RefreshReport> Take();
	// No more reports; each one not taken goes to leftover, in order.
	void Close(const Writer& leftover);

private:
	bool _Push(RefreshReport& report);

	std::mutex fLock;
	std::deque<RefreshReport> fReports;
	bool fClosed = false;
	BMessenger fWindow;
};

#endif  // REFRESH_REPORTS_H
