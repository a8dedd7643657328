#include <Application.h>

#include <unistd.h>
#include <algorithm>
#include <cstring>

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>

#include "ChildReaper.h"
#include "LooperList.h"

BApplication* be_app = NULL;

namespace {

const char kAppPrefix[] = "application/";

// How long the default QuitRequested waits to ask a looper busy in a
// handler; the application's end then waits LooperList::kStopGrace.
constexpr bigtime_t kAskGrace = 500000;

// Characters a MIME subtype may not hold (RFC 2045 "tspecials").
bool is_type_char(char c)
{
	return c > ' ' && c < 127 && strchr("()<>@,;:\\\"/[]?=", c) == NULL;
}

}  // namespace

BApplication::BApplication(const char* signature) : BLooper(signature)
{
	_Init(signature);
}

BApplication::BApplication(const char* signature, status_t* error) : BLooper(signature)
{
	_Init(signature);
	if (error != NULL)
		*error = fInitStatus;
}

BApplication::~BApplication()
{
	// Loopers started after Run returned must not outlive the object either.
	_QuitOtherLoopers();
	if (!IsLocked())
		Lock();
	_Retire();
	_UnlockFully();
	if (be_app == this)
		be_app = NULL;
	// Programs the roster started keep running; only the waiting thread ends.
	BPrivate::ChildReaper::Default().Stop();
}

thread_id BApplication::Run()
{
	if (fInitStatus != B_OK)
		return B_NO_INIT;
	if (fRunning)
		return B_ALREADY_RUNNING;
	fRunning = true;
	fThread = find_thread(NULL);
	Loop();
	_UnlockFully();
	_QuitOtherLoopers();
	return fThread;
}

void BApplication::Quit()
{
	// The object lives on the caller's stack, so quitting only ends Run.
	RequestQuit();
}

bool BApplication::QuitRequested()
{
	bigtime_t deadline = system_time() + kAskGrace;
	for (const BPrivate::LooperEntry& entry : BPrivate::LooperList::Default().Others(this)) {
		BPrivate::LooperState& state = *entry.second;
		if (state.abandoned)
			continue;
		_TellIfBusy(entry.first, state);
		// One that cannot be asked in time is told to quit with the rest
		// when Run ends.
		if (state.Lock(std::max<bigtime_t>(deadline - system_time(), 0)) != B_OK)
			continue;
		if (state.quitting) {
			state.locker.Unlock();
			continue;
		}
		if (!entry.first->QuitRequested()) {
			state.locker.Unlock();
			return false;
		}
		// Quit releases the lock and returns once the looper is gone.
		entry.first->Quit();
	}
	return true;
}

void BApplication::ReadyToRun() {}

void BApplication::Pulse() {}

void BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_PULSE:
			Pulse();
			break;
		case B_READY_TO_RUN:
			ReadyToRun();
			break;
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}

status_t BApplication::GetAppInfo(app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	memset(info, 0, sizeof(*info));
	info->thread = fRunning ? fThread : fCreator;
	info->team = getpid();
	info->flags = B_MULTIPLE_LAUNCH;
	static_assert(sizeof(info->signature) == sizeof(fSignature));
	memcpy(info->signature, fSignature, sizeof(fSignature));
	return B_OK;
}

void BApplication::ThreadStarted()
{
	ReadyToRun();
}

void BApplication::_Init(const char* signature)
{
	fCreator = find_thread(NULL);
	fSignature[0] = '\0';
	if (!_IsAppSignature(signature)) {
		fInitStatus = B_BAD_VALUE;
		return;
	}
	strncpy(fSignature, signature, sizeof(fSignature) - 1);
	fSignature[sizeof(fSignature) - 1] = '\0';
	if (be_app != NULL) {
		fInitStatus = B_ALREADY_RUNNING;
		return;
	}
	fInitStatus = B_OK;
	be_app = this;
}

bool BApplication::_IsAppSignature(const char* signature)
{
	if (signature == NULL || strncasecmp(signature, kAppPrefix, strlen(kAppPrefix)) != 0)
		return false;
	size_t length = strlen(signature);
	if (length <= strlen(kAppPrefix) || length >= B_MIME_TYPE_LENGTH)
		return false;
	for (const char* c = signature + strlen(kAppPrefix); *c != '\0'; c++) {
		if (!is_type_char(*c))
			return false;
	}
	return true;
}

void BApplication::_QuitOtherLoopers()
{
	BPrivate::LooperList::Default().QuitAll(BPrivate::LooperList::kStopGrace);
}
