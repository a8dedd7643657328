#ifndef COVERING_WINDOW_H
#define COVERING_WINDOW_H

// A black window of the test's own laid over part of the screen, as another
// program's window would be; when it goes, the X server asks the windows
// below to draw again what it covered.
//
// Thread: the test's.

#include <string>

#include <SupportDefs.h>

typedef struct _XDisplay Display;

class CoveringWindow
{
public:
	CoveringWindow(const std::string& displayName, int32 x, int32 y, int32 width, int32 height);
	~CoveringWindow();
	CoveringWindow(const CoveringWindow&) = delete;
	CoveringWindow& operator=(const CoveringWindow&) = delete;

	status_t InitCheck() const { return fDisplay != nullptr ? B_OK : B_ERROR; }
	// Takes the window away at once.
	void Remove();

private:
	Display* fDisplay;
	unsigned long fWindow = 0;
};

#endif  // COVERING_WINDOW_H
