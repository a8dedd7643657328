#include <Looper.h>

#include <algorithm>
#include <cstdlib>

#include <AppDefs.h>
#include <Autolock.h>
#include <LineWriter.h>
#include <Log.h>
#include <Message.h>
#include <OS.h>

#include <Messenger.h>

#include "LooperList.h"
#include "ReplyRoute.h"

using BPrivate::LooperList;
using BPrivate::LooperState;

BLooper::BLooper(const char* name)
    : BHandler(name),
      fState(std::make_shared<LooperState>()),
      fPreferred(NULL),
      fCurrent(NULL),
      fThread(B_ERROR),
      fPulseRate(0),
      fNextPulse(0),
      fRunning(false)
{
	_SetLooper(this);
	fHandlers.push_back(this);
	fState->AddHandler(fToken);
	fState->name = Name();
	// Registered last, so whoever finds the looper in the list sees its token and name already
	// filled in.
	LooperList::Default().Add(this, fState);
}

BLooper::~BLooper()
{
	if (fRunning && fState->alive) {
		// Another thread may be dispatching right now: nothing safe is left.
		log_error("BLooper \"%s\" deleted while it runs; use Quit()", Name());
		// The line goes out from a thread of its own; it must be out first.
		LineWriter::Standard().Finish(LineWriter::kExitWait);
		abort();
	}
	for (BHandler* handler : fHandlers) {
		if (handler != this)
			handler->_SetLooper(NULL);
	}
	LooperList::Default().Remove(this);
	delete fCurrent;
}

thread_id BLooper::Run()
{
	if (fRunning)
		return B_ALREADY_RUNNING;
	// Set before Start, since the new thread may begin at once; taken back if Start returns a
	// negative error.
	fRunning = true;
	thread_id thread = LooperList::Default().Start(this, fState);
	if (thread < 0)
		fRunning = false;
	return thread;
}

void BLooper::Quit()
{
	// A looper that never ran has no thread to end it, so it is deleted here, after every nested
	// lock is released.
	if (!fRunning) {
		if (!IsLocked())
			Lock();
		_Retire();
		_UnlockFully();
		delete this;
	} else if (find_thread(NULL) == fThread) {
		// The loop's own thread only sets the flag, because the current handler is still running
		// on this object.
		RequestQuit();
	} else {
		_QuitFromOtherThread();
	}
}

bool BLooper::QuitRequested()
{
	return true;
}

status_t BLooper::PostMessage(uint32 what)
{
	BMessage message(what);
	return PostMessage(&message, NULL);
}

status_t BLooper::PostMessage(uint32 what, BHandler* target)
{
	BMessage message(what);
	return PostMessage(&message, target);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* target, BHandler* replyTo)
{
	if (message == NULL)
		return B_BAD_VALUE;
	if (target != NULL && target->Looper() != this)
		return B_MISMATCHED_VALUES;
	// The queue gets its own copy, so the caller keeps the message passed in.
	BMessage* copy = new BMessage(*message);
	copy->fTarget = target;
	copy->fTargetToken = target != NULL ? target->fToken : 0;
	copy->fPreferredTarget = target == NULL;
	if (replyTo != NULL)
		copy->fReplyRoute = BPrivate::ReplyRoute::To(BMessenger(replyTo));
	if (!fState->queue._Post(copy))
		return B_BAD_PORT_ID;
	return B_OK;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Only a quit request aimed at the looper itself starts the quit sequence; for another handler
	// it is an ordinary message.
	if (message->what == B_QUIT_REQUESTED && handler == this)
		_HandleQuitRequested();
	else
		handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

status_t BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL)
		return B_BAD_VALUE;
	if (handler->Looper() == this)
		return B_OK;
	if (handler->Looper() != NULL)
		return B_MISMATCHED_VALUES;
	fHandlers.push_back(handler);
	handler->_SetLooper(this);
	fState->AddHandler(handler->fToken);
	return B_OK;
}

bool BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this || handler->Looper() != this)
		return false;
	// The find cannot miss, as Looper() was just checked to be this looper.
	fHandlers.erase(std::find(fHandlers.begin(), fHandlers.end(), handler));
	handler->_SetLooper(NULL);
	fState->RemoveHandler(handler->fToken);
	if (fPreferred == handler)
		fPreferred = NULL;
	return true;
}

int32 BLooper::CountHandlers() const
{
	return int32(fHandlers.size());
}

BHandler* BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || size_t(index) >= fHandlers.size())
		return NULL;
	return fHandlers[size_t(index)];
}

void BLooper::SetPreferredHandler(BHandler* handler)
{
	if (handler != NULL && !_HasHandler(handler)) {
		log_error("BLooper \"%s\": preferred handler belongs to another looper", Name());
		return;
	}
	fPreferred = handler;
}

BMessage* BLooper::DetachCurrentMessage()
{
	BMessage* message = fCurrent;
	// Cleared so that the caller now owns the message and the destructor does not delete it.
	fCurrent = NULL;
	return message;
}

bool BLooper::Lock()
{
	return _LockLooper(this, B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLooper::LockWithTimeout(bigtime_t timeout)
{
	return _LockLooper(this, timeout);
}

// The looper may be gone: only the registry is asked about its address,
// and nothing of it is read (not even through a member call).
status_t BLooper::_LockLooper(const BLooper* looper, bigtime_t timeout)
{
	// The shared pointer keeps the lock itself alive while this thread waits, even if the looper
	// is deleted meanwhile.
	std::shared_ptr<LooperState> state = LooperList::Default().StateOf(looper);
	if (state == NULL)
		return B_BAD_VALUE;
	status_t status = state->Lock(timeout);
	return status == B_BAD_PORT_ID ? B_BAD_VALUE : status;
}

void BLooper::Unlock()
{
	fState->locker.Unlock();
}

bool BLooper::IsLocked() const
{
	return fState->locker.IsLocked();
}

thread_id BLooper::LockingThread() const
{
	return fState->locker.LockingThread();
}

int32 BLooper::CountLocks() const
{
	return fState->locker.CountLocks();
}

BMessageQueue* BLooper::MessageQueue() const
{
	return &fState->queue;
}

void BLooper::SetPulseRate(bigtime_t rate)
{
	// Zero and negative rates are both stored as 0.
	fPulseRate = rate > 0 ? rate : 0;
	fState->queue._Wake();
}

void BLooper::SetName(const char* name)
{
	BHandler::SetName(name);
	std::lock_guard<std::mutex> hold(fState->busyLock);
	fState->name = Name();
}

void BLooper::QuitRequestedWhileBusy() {}

void BLooper::ThreadStarted() {}

void BLooper::ThreadEnding() {}

bool BLooper::IsQuitting() const
{
	return fState->quitting.load();
}

void BLooper::RequestQuit()
{
	// Set before the wake, so that a loop roused by it finds the flag.
	fState->quitting = true;
	fState->queue._Wake();
}

BAutolock::BAutolock(BLooper* looper) : fLocker(NULL), fLocked(false)
{
	// Lock() first: a looper that is gone is not touched.
	if (looper != NULL && looper->Lock()) {
		fLocker = &looper->fState->locker;
		fLocked = true;
	}
}
