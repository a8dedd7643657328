#ifndef _XVFB_SERVER_H
#define _XVFB_SERVER_H

// A private X server for one test: Xvfb on a free display number (it picks
// one itself through -displayfd), one screen of 1280x1024x24 unless the
// test asks for another size, no TCP. The
// destructor stops and reaps it, also when the test failed; the server also
// dies with the test process.
//
// Thread: one owner thread; the server outlives every X client of the test.

#include <sys/types.h>
#include <string>

#include <SupportDefs.h>

class XvfbServer
{
public:
	explicit XvfbServer(int32 width = kScreenWidth, int32 height = kScreenHeight);
	~XvfbServer();
	XvfbServer(const XvfbServer&) = delete;
	XvfbServer& operator=(const XvfbServer&) = delete;

	// B_OK once the server accepts clients; Error() says what went wrong.
	status_t InitCheck() const { return fStatus; }
	const std::string& Error() const { return fError; }

	// ":N", for DISPLAY.
	const std::string& DisplayName() const { return fDisplayName; }
	pid_t Pid() const { return fPid; }

	// Stops the server now, as a display that goes away would; every X
	// client of the test must be closed first.
	void Stop();

	static constexpr int32 kScreenWidth = 1280;
	static constexpr int32 kScreenHeight = 1024;

private:
	status_t _Start(int32 width, int32 height);
	status_t _ReadDisplayNumber(int fd);

	pid_t fPid;
	status_t fStatus;
	std::string fDisplayName;
	std::string fError;
};

#endif  // _XVFB_SERVER_H
