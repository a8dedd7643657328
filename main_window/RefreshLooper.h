#ifndef REFRESH_LOOPER_H
#define REFRESH_LOOPER_H

// The main window's database work on a thread of its own: Connect and the
// steps of each refresh (RefreshRequest) run here, one after another in
// the order the window asked for them, so a refresh asked for after a
// Connect waits for it and a click on Refresh while one runs queues one
// more. Everything they report goes back to the window as RefreshReports
// (RefreshSinks, BatchedRows); the window's thread never waits on the
// server or a name server.
//
// Work asked in a generation that has since been cancelled is passed over
// (RefreshControl); the steps of a refresh that has begun still run, and
// find the interrupt, so a cancelled refresh ends saying so.
//
// Lifetime: made and run by Start; it ends when asked to quit (the window
// going, or the application's end: QuitRequested cancels what runs) and
// then tells the window kStopped. It owns the AlertDatabase, which closes
// its connections as the looper ends. Thread: its own; Start from the
// window's.

#include <memory>

#include <Looper.h>
#include <Messenger.h>

#include "AlertDatabase.h"
#include "RefreshSinks.h"

class RefreshControl;

class RefreshLooper : public BLooper
{
public:
	// The looper, running; an invalid messenger when it could not start.
	static BMessenger Start(std::shared_ptr<RefreshReports> reports,
	                        std::shared_ptr<RefreshControl> control);

	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;
	void QuitRequestedWhileBusy() override;

protected:
	~RefreshLooper() override;
	void ThreadEnding() override;

private:
	RefreshLooper(std::shared_ptr<RefreshReports> reports, std::shared_ptr<RefreshControl> control);

	void _Connect(const BMessage& message);
	void _Begin(const BMessage& message);
	void _Fetch(const BMessage& message);
	void _End();
	void _Trace(const BMessage& message);
	void _Done();

	RefreshSinks fSinks;
	std::shared_ptr<RefreshControl> fControl;
	AlertDatabase fDatabase;
	// Between a Begin that went ahead and its End.
	bool fRefreshing = false;
};

#endif  // REFRESH_LOOPER_H
