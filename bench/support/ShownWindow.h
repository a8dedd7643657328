#ifndef _SHOWN_WINDOW_H
#define _SHOWN_WINDOW_H

// Benchmark support: a window on the process's headless display with one
// view tree in it, shown and drawn once, and a way to time a change through
// to the frame it causes.

#include <View.h>
#include <Window.h>

#include <functional>

#include "support/Deadlines.h"
#include "support/InstalledHeadless.h"

namespace bench {

class ShownWindow
{
public:
	// frame in screen coordinates; the window owns content.
	ShownWindow(BRect frame, const char* title, BView* content, window_look look)
	    : fWindow(new BWindow(frame, title, look, B_NORMAL_WINDOW_FEEL, 0))
	{
		harness::Display();
		fWindow->AddChild(content);
		_Show(title);
	}

	// A window made by the caller, titled title, views and all (make it
	// after harness::Display(), so it finds the headless display); this
	// object quits it.
	ShownWindow(BWindow* window, const char* title) : fWindow(window) { _Show(title); }

	~ShownWindow()
	{
		fWindow->Lock();
		fWindow->Quit();
	}

	ShownWindow(const ShownWindow&) = delete;
	ShownWindow& operator=(const ShownWindow&) = delete;

	// Runs change under the window's lock and waits for the frame it causes.
	bool Present(const std::function<void()>& change)
	{
		int32 before = harness::Display().FrameCount(fId);
		fWindow->Lock();
		change();
		fWindow->Unlock();
		return harness::Display().WaitForFrames(fId, before + 1, kThreadDeadline);
	}

	// The pixels the last frame listed as changed.
	int64 LastDamagePixels() const
	{
		int64 pixels = 0;
		for (const display::PixelRect& rect : harness::Display().LastDamage(fId))
			pixels += (int64)rect.width * rect.height;
		return pixels;
	}

	display::WindowId Id() const { return fId; }

private:
	void _Show(const char* title)
	{
		display::HeadlessDisplay& headless = harness::Display();
		fWindow->Show();
		fId = headless.WaitForWindow(title, kThreadDeadline)->id;
		headless.WaitForFrames(fId, 1, kThreadDeadline);
	}

	BWindow* fWindow;
	display::WindowId fId;
};

}  // namespace bench

#endif  // _SHOWN_WINDOW_H
