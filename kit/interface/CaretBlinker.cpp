/*
 * Drives a blinking caret from timer ticks, using a lit flag and a hold flag that makes Blink
 * swallow the first tick after Restart.
 */
#include "CaretBlinker.h"

namespace BPrivate {

namespace {

constexpr bigtime_t kDefaultInterval = 500 * 1000;

}  // namespace

std::atomic<bigtime_t> CaretBlinker::sInterval(kDefaultInterval);

void CaretBlinker::SetInterval(bigtime_t interval)
{
	sInterval = interval > 0 ? interval : kDefaultInterval;
}

void CaretBlinker::Start(BHandler* view)
{
	// Done before the running check, so Start on a running blinker still relights the caret.
	Restart();
	if (IsRunning())
		return;
	bigtime_t interval = Interval();
	fTimer.Start(view, kMsgBlink, interval, interval);
}

void CaretBlinker::Stop()
{
	fTimer.Stop();
	fOn = false;
	fHeld = false;
}

void CaretBlinker::Restart()
{
	fOn = true;
	fHeld = true;
}

bool CaretBlinker::Blink()
{
	// A tick posted before Stop may still arrive.
	if (!IsRunning())
		return false;
	if (fHeld) {
		fHeld = false;
		return false;
	}
	fOn = !fOn;
	return true;
}

}  // namespace BPrivate
