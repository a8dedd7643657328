/*
 * Passes unhandled messages along a handler's chain, and locks its looper by reading the looper
 * pointer, waiting for that lock and then checking that the pointer is unchanged.
 */
#include <Handler.h>

#include <atomic>

#include <Looper.h>
#include <Message.h>
#include <OS.h>

namespace {

// Starts at 1 because PostMessage uses token 0 for a message without a target.
std::atomic<int32> sNextToken(1);

}  // namespace

BHandler::BHandler(const char* name)
    : fName(name != NULL ? name : ""), fLooper(NULL), fNextHandler(NULL), fToken(sNextToken++)
{
}

BHandler::~BHandler()
{
	BLooper* looper = Looper();
	// A looper is its own handler, and its handler list is already gone when this base destructor
	// runs.
	if (looper != NULL && looper != this)
		looper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* message)
{
	// The end of the chain drops what nobody handled.
	if (fNextHandler != NULL && fNextHandler != this)
		fNextHandler->MessageReceived(message);
}

bool BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	BLooper* looper = Looper();
	if (looper == NULL)
		return B_BAD_VALUE;
	status_t status = looper->LockWithTimeout(timeout);
	if (status != B_OK)
		return status;
	// The handler may have moved to another looper while this thread waited.
	if (Looper() != looper) {
		looper->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return B_OK;
}

void BHandler::UnlockLooper()
{
	if (BLooper* looper = Looper())
		looper->Unlock();
}

void BHandler::SetName(const char* name)
{
	fName = name != NULL ? name : "";
}

void BHandler::SetNextHandler(BHandler* handler)
{
	fNextHandler = handler;
}
