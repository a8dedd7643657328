#include <Handler.h>

#include <Looper.h>
#include <Message.h>

BHandler::BHandler(const char* name)
    : fName(name != NULL ? name : ""), fLooper(NULL), fNextHandler(NULL)
{
}

BHandler::~BHandler()
{
	if (fLooper != NULL && fLooper != this)
		fLooper->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage* message)
{
	// The end of the chain drops what nobody handled.
	if (fNextHandler != NULL && fNextHandler != this)
		fNextHandler->MessageReceived(message);
}

void BHandler::SetName(const char* name)
{
	fName = name != NULL ? name : "";
}

void BHandler::SetNextHandler(BHandler* handler)
{
	fNextHandler = handler;
}
