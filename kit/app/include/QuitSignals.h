#ifndef _QUIT_SIGNALS_H
#define _QUIT_SIGNALS_H

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C, a closed terminal, a logout)
// end the application as its main window's close box does: the first
// becomes B_QUIT_REQUESTED to the target (the application), so Run ends,
// a window busy in a handler hears of it through QuitRequestedWhileBusy
// (the query it runs is cancelled) and main returns with its own status. A
// second signal ends the process at once, by the signal's default action.
//
// The signals are taken from a signalfd by a thread of the watcher's own,
// so they must be blocked in every thread: Block() is called in main before
// any thread starts, and every thread started later inherits the mask. A
// program the process starts gets an empty mask (BRoster::Launch).
//
// Owner: main, on its stack after the application object, whose end it
// does not outlive. Thread: its own; made and destroyed in main's thread.

#include <thread>

#include <Messenger.h>
#include <SupportDefs.h>

class QuitSignals
{
public:
	// Blocks the three signals in the calling thread.
	static void Block();

	explicit QuitSignals(const BMessenger& target);
	~QuitSignals();
	QuitSignals(const QuitSignals&) = delete;
	QuitSignals& operator=(const QuitSignals&) = delete;

	[[nodiscard]] status_t InitCheck() const { return fThread.joinable() ? B_OK : B_ERROR; }

private:
	void _Run();
	void _Received(int signal);

	BMessenger fTarget;
	int fSignals;
	int fStop;
	int32 fReceived = 0;
	std::thread fThread;
};

#endif  // _QUIT_SIGNALS_H
