#ifndef X_CLIPBOARD_H
#define X_CLIPBOARD_H

// The X clipboard (the CLIPBOARD selection) as another program on the
// desktop sees it: Offer() makes the test its owner, handing any bytes at
// all, valid UTF-8 or not, to whoever pastes; Read() asks the owner of the
// moment (the program, after it copied) for its text.
//
// A thread of its own answers the requests of other clients over a
// connection of its own. Open the test's XClient first, so that Xlib's
// thread support is on. Thread: any; the calls are serialised.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <SupportDefs.h>

typedef struct _XDisplay Display;

class XClipboard
{
public:
	explicit XClipboard(const std::string& displayName);
	~XClipboard();
	XClipboard(const XClipboard&) = delete;
	XClipboard& operator=(const XClipboard&) = delete;

	status_t InitCheck() const { return fDisplay != nullptr ? B_OK : B_ERROR; }

	// Owns the clipboard with these bytes, as UTF8_STRING and STRING,
	// until another client takes it. False when the server refused.
	bool Offer(const std::string& bytes);
	// Waits until another client has taken the clipboard (the program, on
	// a copy).
	bool AwaitOtherOwner(bigtime_t timeout);
	// How often the offered bytes have been handed to a client that pasted;
	// a paste has ended once this grows past what it was before the paste.
	int32 HandedOver();
	bool AwaitHandedOver(int32 before, bigtime_t timeout);
	// The clipboard's text as UTF8_STRING; nullopt when it is empty or the
	// owner did not answer within timeout.
	std::optional<std::string> Read(bigtime_t timeout);

private:
	void _Serve();
	void _HandleEvents();
	void _Answer(const void* requestEvent);

	Display* fDisplay;
	unsigned long fWindow;
	std::mutex fLock;
	std::condition_variable fChanged;
	std::string fOffered;
	bool fOwner = false;
	int32 fHandedOver = 0;
	bool fReadPending = false;
	std::optional<std::string> fReadResult;
	int fStopPipe[2] = {-1, -1};
	std::thread fThread;
};

#endif  // X_CLIPBOARD_H
