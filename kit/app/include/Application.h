#ifndef _APPLICATION_H
#define _APPLICATION_H

// The application object: one per process, made on main's stack. Its loop
// runs in the thread that calls Run() (the main thread). be_app points to it
// from construction until destruction.
//
// When Run() returns, every other looper still running has been told to quit
// (without QuitRequested) and its thread has ended. The destructor does the
// same for loopers started after Run, so nothing keeps running once the
// object is gone. A looper busy in a handler hears of it at once through
// QuitRequestedWhileBusy (called from this thread) and gets a second to
// stop; one that would not is named on standard error and left running, so
// Run still returns, and the process's exit then ends it without running
// the static destructors it may still rely on (the exit status stays).

#include <Looper.h>
#include <Roster.h>

class BApplication : public BLooper
{
public:
	// signature must be a MIME type "application/<subtype>"; otherwise
	// InitCheck() gives B_BAD_VALUE. A second application object while one
	// exists gives B_ALREADY_RUNNING and does not replace be_app.
	explicit BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	~BApplication() override;

	[[nodiscard]] status_t InitCheck() const { return fInitStatus; }

	// Runs the loop in the calling thread until the application quits;
	// ReadyToRun() is called before the first message. Returns the thread's
	// id, or B_NO_INIT when InitCheck() failed.
	thread_id Run() override;
	// In the loop's thread: Run returns after the current message. From
	// another thread: tells the loop to end and returns at once (the object
	// lives on the stack and is never deleted by Quit).
	void Quit() override;
	// Default: asks every other looper in turn (locked, QuitRequested) and
	// quits those that agree; false as soon as one refuses. One busy in a
	// handler hears of the request (QuitRequestedWhileBusy); if it still
	// cannot be asked within half a second it is not asked, and is told to
	// quit when Run ends.
	bool QuitRequested() override;
	virtual void ReadyToRun();
	// Called every pulse rate (BLooper::SetPulseRate); default does nothing.
	virtual void Pulse();
	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	// signature, thread (the loop's thread, or the creating thread before
	// Run), team (the process id) and flags (B_MULTIPLE_LAUNCH).
	[[nodiscard]] status_t GetAppInfo(app_info* info) const;

protected:
	// Calls ReadyToRun() in the loop's thread before the first message.
	void ThreadStarted() override;

private:
	void _Init(const char* signature);
	static bool _IsAppSignature(const char* signature);
	static void _QuitOtherLoopers();

	char fSignature[B_MIME_TYPE_LENGTH];
	status_t fInitStatus;
	thread_id fCreator;
};

extern BApplication* be_app;

#endif  // _APPLICATION_H
