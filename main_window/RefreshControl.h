#ifndef REFRESH_CONTROL_H
#define REFRESH_CONTROL_H

// How the main window stops what its refresh looper is doing. Work is
// posted with the generation it was asked in; Cancel() starts a new
// generation, so every Connect and refresh still waiting in the looper's
// queue is passed over, and interrupts the one running (libpq's cancel
// for a query, an abandoned attempt for a Connect).
//
// The looper starts each piece of work through Begin(), which clears the
// interrupt a cancelled piece left behind, under the same lock as
// Cancel(): a Cancel() that comes while a piece starts either passes it
// over or interrupts it, never neither.
//
// Owner: shared by the window and the looper (std::shared_ptr), which
// outlive each other either way. Thread: Cancel() from any thread; Attach,
// Detach and Begin from the looper's.

#include <mutex>

#include <SupportDefs.h>

class AlertDatabase;

class RefreshControl
{
public:
	int32 Generation();
	void Cancel();

	void Attach(AlertDatabase* database);
	void Detach() { Attach(nullptr); }
	// True when work asked in generation should run.
	bool Begin(int32 generation);

private:
	std::mutex fLock;
	int32 fGeneration = 0;
	AlertDatabase* fDatabase = nullptr;
};

#endif  // REFRESH_CONTROL_H
