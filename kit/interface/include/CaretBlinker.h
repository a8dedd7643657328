#ifndef _CARET_BLINKER_H
#define _CARET_BLINKER_H

// Private to the interface kit: the blinking of a text view's caret. While
// it runs, a timer posts kMsgBlink to the view at every interval; the view
// passes each one to Blink() and redraws only the caret when it says the
// caret changed. After the caret moves (Restart) it stays lit through the
// next tick, so it never blinks out while the user types.
//
// The interval is 500 ms; tests and benchmarks may set another for the
// process (SetInterval), which takes effect at the next Start.
//
// Lifetime: Stop (or the destructor) before the view leaves its window.
// Thread: the view's window's; the timer's own thread only posts.

#include <atomic>

#include <SupportDefs.h>

#include "RepeatTimer.h"

class BHandler;

namespace BPrivate {

class CaretBlinker
{
public:
	static constexpr uint32 kMsgBlink = '_tCB';

	static void SetInterval(bigtime_t interval);
	static bigtime_t Interval() { return sInterval.load(); }

	// Lights the caret and starts the timer, unless it runs already.
	void Start(BHandler* view);
	// Ends the timer; the caret is out.
	void Stop();
	// The caret is lit now and stays so through the next tick.
	void Restart();
	bool IsRunning() const { return fTimer.IsRunning(); }
	bool IsOn() const { return fOn; }
	// For each kMsgBlink: true when the caret went on or off.
	bool Blink();

private:
	static std::atomic<bigtime_t> sInterval;

	RepeatTimer fTimer;
	bool fOn = false;
	bool fHeld = false;
};

}  // namespace BPrivate

#endif  // _CARET_BLINKER_H
