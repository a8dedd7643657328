/*
 * Keeps a generation count and a borrowed database pointer under one mutex, so cancelling and
 * starting work exclude each other.
 */
#include "RefreshControl.h"

#include "AlertDatabase.h"

int32 RefreshControl::Generation()
{
	std::lock_guard<std::mutex> hold(fLock);
	return fGeneration;
}

void RefreshControl::Cancel()
{
	std::lock_guard<std::mutex> hold(fLock);
	fGeneration++;
	if (fDatabase != nullptr)
		fDatabase->Interrupt();
}

void RefreshControl::Attach(AlertDatabase* database)
{
	std::lock_guard<std::mutex> hold(fLock);
	fDatabase = database;
}

bool RefreshControl::Begin(int32 generation)
{
	std::lock_guard<std::mutex> hold(fLock);
	// After one Cancel, work asked in generation 0 meets 1 and is refused, with the interrupt left
	// as it was.
	if (generation != fGeneration)
		return false;
	if (fDatabase != nullptr)
		fDatabase->ClearInterrupt();
	return true;
}
