/*
 * Pairs an owned message with a target and posts it on Invoke. SetTarget checks handler and looper
 * together and stores both, and Invoke uses the stored looper without asking the handler again, so
 * a handler that moves to another looper must be set again.
 */
#include <Invoker.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

BInvoker::BInvoker() : fMessage(NULL), fHandler(NULL), fLooper(NULL) {}

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
    : fMessage(message), fHandler(NULL), fLooper(NULL)
{
	// A refused target leaves none; Invoke reports it then.
	(void)SetTarget(handler, looper);
}

BInvoker::~BInvoker()
{
	delete fMessage;
}

status_t BInvoker::SetMessage(BMessage* message)
{
	// Setting the same message again must not delete it.
	if (message != fMessage)
		delete fMessage;
	fMessage = message;
	return B_OK;
}

uint32 BInvoker::Command() const
{
	return fMessage != NULL ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	BLooper* handlerLooper = handler != NULL ? handler->Looper() : NULL;
	// Both checks come before any assignment, so a refused target leaves the previous one in
	// place.
	if (handler != NULL && looper == NULL && handlerLooper == NULL)
		return B_BAD_VALUE;
	if (handler != NULL && looper != NULL && handlerLooper != looper)
		return B_MISMATCHED_VALUES;
	fHandler = const_cast<BHandler*>(handler);
	fLooper = handler != NULL ? handlerLooper : const_cast<BLooper*>(looper);
	return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const
{
	if (looper != NULL)
		*looper = fLooper;
	return fHandler;
}

status_t BInvoker::Invoke(BMessage* message)
{
	if (message == NULL)
		message = fMessage;
	// The message is checked first, so having neither message nor target gives B_BAD_VALUE.
	if (message == NULL)
		return B_BAD_VALUE;
	if (fLooper == NULL)
		return B_BAD_HANDLER;
	return fLooper->PostMessage(message, fHandler);
}
