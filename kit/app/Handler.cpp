#include <Handler.h>

#include <atomic>

#include <Looper.h>
#include <Message.h>

namespace {

std::atomic<int32> sNextToken(1);

}  // namespace

BHandler::BHandler(const char* name)
    : fName(name != NULL ? name : ""), fLooper(NULL), fNextHandler(NULL), fToken(sNextToken++)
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
