#include "RefreshReports.h"

bool RefreshReports::Push(RefreshReport report)
{
	bool wake = false;
	{
		std::lock_guard<std::mutex> hold(fLock);
		if (fClosed)
			return false;
		wake = _Push(report);
	}
	// The window may be closing; Close() then takes what it left.
	if (wake)
		static_cast<void>(fWindow.SendMessage(kMsgReports));
	return true;
}

void RefreshReports::PushOr(RefreshReport report, const Writer& otherwise)
{
	bool wake = false;
	{
		std::lock_guard<std::mutex> hold(fLock);
		if (fClosed) {
			otherwise(report);
			return;
		}
		wake = _Push(report);
	}
	if (wake)
		static_cast<void>(fWindow.SendMessage(kMsgReports));
}

// True when the window is to be woken: it had nothing left to take.
bool RefreshReports::_Push(RefreshReport& report)
{
	bool wasEmpty = fReports.empty();
	fReports.push_back(std::move(report));
	return wasEmpty;
}

std::optional<RefreshReport> RefreshReports::Take()
{
	std::lock_guard<std::mutex> hold(fLock);
	if (fReports.empty())
		return std::nullopt;
	RefreshReport report = std::move(fReports.front());
	fReports.pop_front();
	return report;
}

void RefreshReports::Close(const Writer& leftover)
{
	std::lock_guard<std::mutex> hold(fLock);
	fClosed = true;
	for (const RefreshReport& report : fReports)
		leftover(report);
	fReports.clear();
}
