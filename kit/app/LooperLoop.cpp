// The message loop of BLooper and how a looper ends.

#include <Looper.h>

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>

#include "LooperList.h"

using BPrivate::LooperList;
using BPrivate::LooperState;

// The loop takes its own lock directly: it knows its looper is alive, and a
// look-up in the registry for every message would make all loopers share
// the registry's mutex.
void BLooper::Loop()
{
	BLocker& locker = fState->locker;
	locker.Lock();
	ThreadStarted();
	bigtime_t lastRate = 0;
	while (!IsQuitting()) {
		bigtime_t deadline = _NextDeadline(&lastRate);
		locker.Unlock();
		BMessage* message = fState->queue._WaitForMessage(deadline);
		locker.Lock();
		if (IsQuitting()) {
			delete message;
			break;
		}
		if (message != NULL)
			_DispatchNext(message);
		_PulseIfDue();
	}
	ThreadEnding();
}

void BLooper::_ThreadMain(BLooper* looper)
{
	looper->Loop();
	thread_id thread = looper->fThread;
	looper->_Retire();
	looper->_UnlockFully();
	delete looper;
	LooperList::Default().ThreadDone(thread);
}

void BLooper::_DispatchNext(BMessage* message)
{
	message->fWasDelivered = true;
	BHandler* handler = _ResolveTarget(message);
	fCurrent = message;
	// A target removed since the message was posted gets nothing.
	if (handler != NULL) {
		_SetDispatching(true);
		DispatchMessage(message, handler);
		_SetDispatching(false);
	}
	delete fCurrent;
	fCurrent = NULL;
}

void BLooper::_SetDispatching(bool dispatching)
{
	std::lock_guard<std::mutex> hold(fState->busyLock);
	fState->dispatching = dispatching;
}

void BLooper::TellQuitRequestedIfBusy()
{
	_TellIfBusy(this, *fState);
}

void BLooper::_TellIfBusy(BLooper* looper, LooperState& state)
{
	if (state.locker.IsLocked())
		return;
	std::lock_guard<std::mutex> hold(state.busyLock);
	// Dispatching, the looper cannot end before this lock is let go.
	if (state.dispatching)
		looper->QuitRequestedWhileBusy();
}

BHandler* BLooper::_ResolveTarget(const BMessage* message) const
{
	if (message->fPreferredTarget)
		return fPreferred != NULL ? fPreferred : const_cast<BLooper*>(this);
	// The token tells a handler from a newer one at the same address.
	BHandler* target = message->fTarget;
	return _HasHandler(target) && target->fToken == message->fTargetToken ? target : NULL;
}

bool BLooper::_HasHandler(const BHandler* handler) const
{
	for (const BHandler* candidate : fHandlers) {
		if (candidate == handler)
			return true;
	}
	return false;
}

bigtime_t BLooper::_NextDeadline(bigtime_t* lastRate)
{
	bigtime_t rate = fPulseRate.load();
	if (rate != *lastRate) {
		*lastRate = rate;
		fNextPulse = system_time() + rate;
	}
	return rate > 0 ? fNextPulse : B_INFINITE_TIMEOUT;
}

void BLooper::_PulseIfDue()
{
	bigtime_t rate = fPulseRate.load();
	if (rate <= 0 || IsQuitting())
		return;
	bigtime_t now = system_time();
	if (now < fNextPulse)
		return;
	// A slow pulse skips the ticks it missed instead of piling them up.
	fNextPulse = now + rate;
	BMessage* pulse = new BMessage(B_PULSE);
	pulse->fPreferredTarget = false;
	pulse->fTarget = this;
	pulse->fTargetToken = fToken;
	_DispatchNext(pulse);
}

void BLooper::_HandleQuitRequested()
{
	if (QuitRequested())
		Quit();
}

void BLooper::_QuitFromOtherThread()
{
	// Only the state is touched once the lock is ours: the looper may be
	// gone already if another thread quit it first.
	std::shared_ptr<LooperState> state = fState;
	thread_id thread = fThread;
	if (!state->locker.IsLocked())
		state->locker.Lock();
	state->quitting = true;
	state->queue._Wake();
	while (state->locker.IsLocked())
		state->locker.Unlock();
	LooperList::Default().WaitFor(thread);
}

void BLooper::_Retire()
{
	fState->alive = false;
	LooperList::Default().Remove(this);
	// Messages still queued, or sent from now on, are deleted unread, so a
	// sender waiting for a reply hears B_NO_REPLY at once.
	fState->queue._Close();
}

void BLooper::_UnlockFully()
{
	while (fState->locker.IsLocked())
		fState->locker.Unlock();
}
