#ifndef WATCHED_DISPLAY_H
#define WATCHED_DISPLAY_H

// The headless display with a hook on every presented frame, called in the
// presenting thread (a window's own, with the window locked) right after
// the frame is on the "screen": a test reads there what a view showed at
// that moment. Installed once for the process, before its first window.
//
// Thread: SetHook from the test's thread; the hook from windows' threads.

#include <HeadlessDisplay.h>

#include <functional>
#include <memory>
#include <mutex>

class WatchedDisplay : public display::HeadlessDisplay
{
public:
	typedef std::function<void(display::WindowId)> Hook;

	// The process's display, installed on first use.
	static WatchedDisplay& Get()
	{
		static WatchedDisplay* watched = [] {
			auto owned = std::make_unique<WatchedDisplay>();
			WatchedDisplay* raw = owned.get();
			display::Install(std::move(owned));
			return raw;
		}();
		return *watched;
	}

	// Null for none. Once SetHook returns, the old hook no longer runs.
	void SetHook(Hook hook)
	{
		std::lock_guard<std::mutex> hold(fHookLock);
		fHook = std::move(hook);
	}

	void Present(display::WindowId id, const display::Frame& frame) override
	{
		HeadlessDisplay::Present(id, frame);
		std::lock_guard<std::mutex> hold(fHookLock);
		if (fHook)
			fHook(id);
	}

private:
	std::mutex fHookLock;
	Hook fHook;
};

#endif  // WATCHED_DISPLAY_H
