#ifndef _SDL_BACKEND_H
#define _SDL_BACKEND_H

// The desktop display through SDL2 (X11 or Wayland). SDL is not thread-safe,
// so one display thread of the backend's own makes every SDL call: calls from
// window threads become tasks on its queue and wake it; calls that return
// something wait for their task. The thread sleeps until an event or a task
// comes, never on a timer: on X11 in one poll() on SDL's X connection and a
// DisplayWake, elsewhere in SDL_WaitEvent, woken by an SDL user event (SDL
// always has the backend's hidden anchor window to wake). On X11 a shown
// pop-up menu holds the pointer grab through an X11PointerGrab, whose
// thread reads the pointer while it does.
//
// Lifetime: display::Current() opens the process's backend and a static
// destructor closes it at exit (windows, SDL and the thread); every window
// must be destroyed by then. Threads: every Backend call from any thread.

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <DisplayBackend.h>

#include "DisplayWake.h"

union SDL_Event;
struct SDL_SysWMmsg;
struct SDL_WindowEvent;
struct SDL_Window;
struct _XDisplay;

namespace display {

class SdlInput;
class SdlWindow;
class SharedPicture;
class X11PointerGrab;

class SdlBackend : public Backend
{
public:
	// Starts SDL's video subsystem on the calling thread, then the display
	// thread; nullptr with SDL's reason in *error when no display can be
	// opened. One backend at a time per process: SDL's state is global.
	static std::unique_ptr<SdlBackend> Open(std::string* error);
	~SdlBackend() override;

	std::string Name() const override;
	WindowId CreateWindow(const WindowSpec& spec, EventSink* sink) override;
	void DestroyWindow(WindowId id) override;
	void ShowWindow(WindowId id) override;
	void HideWindow(WindowId id) override;
	void SetTitle(WindowId id, const std::string& title) override;
	void MoveTo(WindowId id, int32 x, int32 y) override;
	void ResizeTo(WindowId id, int32 width, int32 height) override;
	void SetSizeLimits(WindowId id, int32 minWidth, int32 minHeight, int32 maxWidth,
	                   int32 maxHeight) override;
	void Minimize(WindowId id, bool minimize) override;
	void Zoom(WindowId id) override;
	void Activate(WindowId id) override;
	void Present(WindowId id, const Frame& frame) override;
	PixelRect ScreenFrame(WindowId id) override;
	void SetClipboardText(const std::string& text) override;
	std::string ClipboardText() override;

private:
	SdlBackend();

	[[nodiscard]] status_t _Start(std::string* error);
	std::string _Init();
	void _MakeAnchor();
	void _Loop();
	void _DispatchEvents();
	void _WaitForWork();
	// Once the display thread has ended, the task is dropped unrun.
	void _Post(std::function<void()> task);
	[[nodiscard]] bool _Wake();
	void _Call(std::function<void()> task);
	void _OnWindow(WindowId id, std::function<void(SdlWindow&)> action);
	void _RunTasks();
	void _Dispatch(const SDL_Event& event);
	SdlWindow* _WindowForSdlId(uint32 sdlId);
	void _FollowKeys(const SDL_SysWMmsg& message);
	SdlWindow* _KeyWindowForSdlId(uint32 sdlId);
	void _AddWindow(WindowId id, const WindowSpec& spec, EventSink* sink,
	                std::shared_ptr<SharedPicture> picture);
	SdlWindow* _Find(WindowId id);
	void _HandleWindowEvent(SdlWindow& window, const SDL_WindowEvent& event);
	bool _FocusWentToPopupOf(const SdlWindow& window);
	void _ShowWindow(SdlWindow& window);
	void _Mapped(SdlWindow& window);
	void _HideWindow(SdlWindow& window);
	void _DestroyWindow(WindowId id);
	void _ReturnKeyboard(const SdlWindow& popup);
	void _UpdateGrab();
	bool _PointerEventOfTheGrab(const SDL_Event& event) const;
	X11PointerGrab* _PointerGrab();
	std::shared_ptr<SharedPicture> _PictureOf(WindowId id);
	void _Shutdown();

	std::thread fThread;
	std::thread::id fThreadId;
	std::string fName;
	uint32 fWakeEventType;

	// SDL's X connection, where the thread sleeps with fWake; nullptr until
	// the anchor is made, and when the driver is not x11: SDL_WaitEvent
	// sleeps then. Set by the display thread under fTaskLock, and read
	// under it by the others.
	_XDisplay* fX11Display;
	DisplayWake fWake;

	// Tasks for the display thread; fWakePending while a wake-up is on its
	// way, so a burst of calls sends one.
	std::mutex fTaskLock;
	std::deque<std::function<void()>> fTasks;
	bool fWakePending;
	// Set, under fTaskLock, once the loop has ended and SDL is shut down.
	bool fStopped;

	// Each window's picture, for the threads that present to it.
	std::mutex fPictureLock;
	std::map<WindowId, std::shared_ptr<SharedPicture>> fPictures;

	std::mutex fIdLock;
	WindowId fNextId;

	// Display thread only.
	// A window never shown, made before the thread first sleeps and
	// destroyed last: its X connection is the one the thread sleeps on, and
	// SDL_WaitEvent always has a window to send its wake-up to (without one
	// it polls every millisecond).
	SDL_Window* fAnchor;
	std::map<WindowId, std::unique_ptr<SdlWindow>> fWindows;
	std::unique_ptr<SdlInput> fInput;
	bool fQuitting;
	bool fOnX11;
	// The pop-up holding the pointer grab, 0 for none.
	WindowId fGrabWindow;
	std::unique_ptr<X11PointerGrab> fPointerGrab;
	bool fPointerGrabFailed;
	// The SDL id of the window X sent the last key event to, 0 for none.
	uint32 fKeyWindow;

	static std::atomic<bool> sOpen;
};

}  // namespace display

#endif  // _SDL_BACKEND_H
