/*
 * Stalled() bypasses fShown, so Resumed() can put the earlier text back.
 */
#include "WaitingStatus.h"

void WaitingStatus::SetStatus(const char* text)
{
	fShown = text;
	fLine.SetStatus(text);
}

void WaitingStatus::Stalled()
{
	fLine.SetStatus(("Waiting for the server (" + std::string(fQuery) + ")").c_str());
}

void WaitingStatus::Resumed()
{
	fLine.SetStatus(fShown.c_str());
}
