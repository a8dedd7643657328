#include "SdlBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <future>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <LineWriter.h>
#include <Log.h>

#include "SdlInput.h"
#include "SdlWindow.h"
#include "X11PointerGrab.h"

namespace display {

namespace {

// The desktops the environment names, in SDL's own order; with none, x11
// alone, so SDL's error names the missing display. SDL's offscreen and
// dummy drivers would start the program with no window anyone can see.
std::string desktop_drivers()
{
	const char* x11 = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	std::string drivers;
	if (x11 != nullptr && x11[0] != '\0')
		drivers = "x11";
	if (wayland != nullptr && wayland[0] != '\0')
		drivers += drivers.empty() ? "wayland" : ",wayland";
	return drivers.empty() ? "x11" : drivers;
}

// Xlib's own handler calls exit() on the display thread when the X server
// goes away, and exit() then waits for window threads that wait for the
// display thread. The process ends at once instead, with one line.
int display_lost(Display*)
{
	// SDL has more than one connection; only the first to notice speaks,
	// the others wait for the end it brings.
	static std::atomic<bool> reported(false);
	if (reported.exchange(true)) {
		for (;;)
			pause();
	}
	log_error("lost the connection to the display (DISPLAY=%s)",
	          std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
	LineWriter::Standard().Finish(LineWriter::kExitWait);
	_exit(EXIT_FAILURE);
}

// Xlib's own handler ends the process on any protocol error, yet the errors
// that reach us come from races the program must outlive:
// - SDL 2.26 sends events with XSendEvent to windows that may be going at
//   the same moment: its own wake-up (to one of its windows, from whichever
//   thread pushed an event into SDL_WaitEvent's queue) and the answer to a
//   clipboard request (to the requestor's window). The send then fails with
//   BadWindow, which is dropped without a word: the event was meant for a
//   window nobody shows any more.
// - A client that asks for the clipboard and destroys its window before the
//   answer makes the rest of the answer fail.
// Any other failed request is reported in one line and left undone.
int report_x_error(Display* display, XErrorEvent* error)
{
	if (error->request_code == X_SendEvent && error->error_code == BadWindow)
		return 0;
	char text[128] = "";
	XGetErrorText(display, error->error_code, text, sizeof text);
	log_error("display: an X request (%d.%d) failed: %s (resource 0x%lx)", error->request_code,
	          error->minor_code, text, error->resourceid);
	return 0;
}

// Events for windows that are already gone are dropped.
template <typename Action>
void with(SdlWindow* window, Action action)
{
	if (window != nullptr)
		action(*window);
}

}  // namespace

std::atomic<bool> SdlBackend::sOpen(false);

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* error)
{
	// SDL's state is global: two backends would share one display.
	if (sOpen.exchange(true)) {
		*error = "SDL is already open in this process";
		return nullptr;
	}
	std::unique_ptr<SdlBackend> backend(new SdlBackend);
	if (backend->_Start(error) != B_OK)
		return nullptr;
	return backend;
}

SdlBackend::SdlBackend()
    : fWakeEventType(0),
      fX11Display(nullptr),
      fWakePending(false),
      fStopped(false),
      fNextId(1),
      fAnchor(nullptr),
      fQuitting(false),
      fOnX11(false),
      fGrabWindow(0),
      fPointerGrabFailed(false),
      fKeyWindow(0)
{
}

SdlBackend::~SdlBackend()
{
	_Shutdown();
	sOpen = false;
}

std::string SdlBackend::Name() const
{
	return fName;
}

WindowId SdlBackend::CreateWindow(const WindowSpec& spec, EventSink* sink)
{
	WindowId id;
	{
		std::lock_guard<std::mutex> lock(fIdLock);
		id = fNextId++;
	}
	auto picture = std::make_shared<SharedPicture>();
	bool created = false;
	_Call([&] {
		_AddWindow(id, spec, sink, picture);
		created = fWindows.count(id) != 0;
	});
	if (!created)
		return 0;
	std::lock_guard<std::mutex> lock(fPictureLock);
	fPictures[id] = std::move(picture);
	return id;
}

void SdlBackend::DestroyWindow(WindowId id)
{
	{
		std::lock_guard<std::mutex> lock(fPictureLock);
		fPictures.erase(id);
	}
	_Call([this, id] { _DestroyWindow(id); });
}

void SdlBackend::ShowWindow(WindowId id)
{
	_OnWindow(id, [this](SdlWindow& window) { _ShowWindow(window); });
}

void SdlBackend::HideWindow(WindowId id)
{
	_OnWindow(id, [this](SdlWindow& window) { _HideWindow(window); });
}

void SdlBackend::SetTitle(WindowId id, const std::string& title)
{
	_OnWindow(id, [title](SdlWindow& window) { window.SetTitle(title); });
}

void SdlBackend::MoveTo(WindowId id, int32 x, int32 y)
{
	_OnWindow(id, [x, y](SdlWindow& window) { window.MoveTo(x, y); });
}

void SdlBackend::ResizeTo(WindowId id, int32 width, int32 height)
{
	_OnWindow(id, [width, height](SdlWindow& window) { window.ResizeTo(width, height); });
}

void SdlBackend::SetSizeLimits(WindowId id, int32 minWidth, int32 minHeight, int32 maxWidth,
                               int32 maxHeight)
{
	_OnWindow(id, [=](SdlWindow& window) {
		window.SetSizeLimits(minWidth, minHeight, maxWidth, maxHeight);
	});
}

void SdlBackend::Minimize(WindowId id, bool minimize)
{
	_OnWindow(id, [minimize](SdlWindow& window) { window.Minimize(minimize); });
}

void SdlBackend::Zoom(WindowId id)
{
	_OnWindow(id, [](SdlWindow& window) { window.Zoom(); });
}

void SdlBackend::Activate(WindowId id)
{
	_OnWindow(id, [](SdlWindow& window) { window.Activate(); });
}

void SdlBackend::Present(WindowId id, const Frame& frame)
{
	std::shared_ptr<SharedPicture> picture = _PictureOf(id);
	if (picture != nullptr && picture->Present(frame))
		_OnWindow(id, [this](SdlWindow& window) {
			if (window.ShowDamage())
				_Mapped(window);
		});
}

PixelRect SdlBackend::ScreenFrame(WindowId id)
{
	PixelRect frame;
	_Call([&] {
		auto found = fWindows.find(id);
		frame = found != fWindows.end() ? found->second->ScreenFrame() : screen_bounds(0);
	});
	return frame;
}

void SdlBackend::SetClipboardText(const std::string& text)
{
	_Post([text] {
		if (SDL_SetClipboardText(text.c_str()) != 0)
			log_error("display: cannot set the clipboard: %s", SDL_GetError());
	});
}

std::string SdlBackend::ClipboardText()
{
	std::string text;
	_Call([&text] {
		char* clipboard = SDL_GetClipboardText();
		if (clipboard != nullptr)
			text = clipboard;
		SDL_free(clipboard);
	});
	return text;
}

// SDL starts on the calling thread, before the display thread exists; every
// later SDL call is the display thread's. Called from main before any
// thread starts, SDL_Init runs with glibc's stdio taking no locks: SDL's
// input method reads the 512 KB Compose file a character at a time, in
// half the time.
status_t SdlBackend::_Start(std::string* error)
{
	std::string failure = _Init();
	// SDL frees a thread's own data (its error text) only for threads of
	// its own; the opener may end long before SDL does.
	SDL_TLSCleanup();
	if (!failure.empty()) {
		*error = failure;
		return B_ERROR;
	}
	fThread = std::thread([this] { _Loop(); });
	// Before any task is posted, so every task sees it.
	fThreadId = fThread.get_id();
	return B_OK;
}

std::string SdlBackend::_Init()
{
	// SIGINT and SIGTERM are the program's own (QuitSignals), not SDL's.
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	// A dashboard left open must not keep the screen saver away.
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	// Without this SDL backs each window surface with an OpenGL renderer and a
	// streaming texture, which costs about 100 ms at start-up; the desktop's
	// own shared-memory image is what we want.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	// SDL drops a click that comes just after the window gained focus. On
	// a Linux desktop the click that activates a window reaches it too, so
	// every window takes its first click (acceptsFirstClick asks no more).
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	// A driver the user names in SDL_VIDEODRIVER wins over this hint.
	SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop_drivers().c_str());
	// Each SDL_PollEvent reads the connection, so one that finds nothing
	// means nothing is left before the thread sleeps.
	SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
	// Desktops group windows under the entry whose StartupWMClass (X11
	// WM_CLASS) or file name (Wayland app id) is their class. SDL 2.26 takes
	// both from these variables at SDL_Init, else from the executable's file
	// name; a class the user set stays. No window exists yet.
	setenv("SDL_VIDEO_X11_WMCLASS", DISPLAY_WINDOW_CLASS, 0);
	setenv("SDL_VIDEO_WAYLAND_WMCLASS", DISPLAY_WINDOW_CLASS, 0);
	// Before SDL_Init: SDL keeps the handler it finds and puts it back when
	// it quits, before it closes the connection where a late error is
	// read. A backend opened again in the same process finds its own.
	XSetErrorHandler(report_x_error);
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return SDL_GetError();
	fWakeEventType = SDL_RegisterEvents(1);
	if (fWakeEventType == static_cast<uint32>(-1)) {
		std::string failure = SDL_GetError();
		SDL_Quit();
		return failure;
	}
	std::string driver = SDL_GetCurrentVideoDriver();
	fName = "sdl2 (" + driver + ")";
	fOnX11 = driver == "x11";
	if (fOnX11) {
		XSetIOErrorHandler(display_lost);
		XSetErrorHandler(report_x_error);
		// The X server's state of each key, which the input checks SDL's
		// modifiers against.
		SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
	}
	fInput = std::make_unique<SdlInput>();
	SDL_StartTextInput();
	return std::string();
}

// Made before the thread first sleeps, after the tasks that waited for the
// display to open (the first window), so it costs the first frame nothing.
// Without it the thread sleeps in SDL_WaitEvent, polling where no window
// exists.
void SdlBackend::_MakeAnchor()
{
	fAnchor = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
	if (fAnchor == nullptr) {
		log_error("display: cannot make the display thread's hidden window: %s", SDL_GetError());
		return;
	}
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!fOnX11 || fWake.InitCheck() != B_OK || SDL_GetWindowWMInfo(fAnchor, &info) != SDL_TRUE ||
	    info.subsystem != SDL_SYSWM_X11)
		return;
	// Under the task lock: a task posted from now on wakes the poll, and
	// one posted before is in the queue the loop runs before it sleeps.
	std::lock_guard<std::mutex> lock(fTaskLock);
	fX11Display = info.info.x11.display;
}

// Tasks first, then every event; sleeps only when neither is left.
void SdlBackend::_Loop()
{
	bool anchored = false;
	while (!fQuitting) {
		_RunTasks();
		_DispatchEvents();
		if (fQuitting)
			break;
		if (!anchored) {
			_MakeAnchor();
			anchored = true;
			continue;
		}
		_WaitForWork();
	}
	fPointerGrab.reset();
	fWindows.clear();
	if (fAnchor != nullptr)
		SDL_DestroyWindow(fAnchor);
	fInput.reset();
	std::deque<std::function<void()>> unrun;
	{
		// Another thread may be inside SDL_PushEvent: SDL must not go away
		// under it, and nothing may be queued for a loop that has ended.
		std::lock_guard<std::mutex> lock(fTaskLock);
		fStopped = true;
		unrun.swap(fTasks);
		SDL_Quit();
	}
	// Dropping the tasks breaks the promises of any caller still waiting in
	// _Call, so it returns instead of hanging.
	unrun.clear();
}

void SdlBackend::_DispatchEvents()
{
	SDL_Event event;
	while (!fQuitting && SDL_PollEvent(&event) != 0)
		_Dispatch(event);
}

// X11: Xlib may hold events it read while a task ran; those are taken
// first, since the connection would not wake the poll for them.
void SdlBackend::_WaitForWork()
{
	if (fX11Display != nullptr) {
		if (XEventsQueued(fX11Display, QueuedAlready) == 0)
			fWake.Sleep(ConnectionNumber(fX11Display));
		return;
	}
	SDL_Event event;
	if (SDL_WaitEvent(&event) != 0)
		_Dispatch(event);
}

void SdlBackend::_Post(std::function<void()> task)
{
	std::lock_guard<std::mutex> lock(fTaskLock);
	if (fStopped)
		return;
	fTasks.push_back(std::move(task));
	if (!fWakePending)
		fWakePending = _Wake();
}

// Under the task lock, so the display thread cannot shut SDL down in the
// middle of a push. SDL takes only its own queue lock there, and the
// display thread never holds that one while waiting for ours. A push fails
// only when SDL's queue is full or memory is out; the task stays queued,
// and the loop runs the queue each time an event wakes it.
bool SdlBackend::_Wake()
{
	if (fX11Display != nullptr) {
		fWake.Wake();
		return true;
	}
	SDL_Event event = {};
	event.type = fWakeEventType;
	if (SDL_PushEvent(&event) >= 0)
		return true;
	log_error("display: cannot wake the display thread: %s", SDL_GetError());
	return false;
}

void SdlBackend::_Call(std::function<void()> task)
{
	if (std::this_thread::get_id() == fThreadId) {
		task();
		return;
	}
	// Only the task owns the promise, so a task dropped unrun, after the
	// loop has ended, breaks it and still wakes this caller.
	auto done = std::make_shared<std::promise<void>>();
	std::future<void> finished = done->get_future();
	_Post([&task, done = std::move(done)] {
		task();
		done->set_value();
	});
	finished.wait();
}

void SdlBackend::_OnWindow(WindowId id, std::function<void(SdlWindow&)> action)
{
	_Post([this, id, action = std::move(action)] {
		auto found = fWindows.find(id);
		if (found != fWindows.end())
			action(*found->second);
	});
}

void SdlBackend::_RunTasks()
{
	std::deque<std::function<void()>> tasks;
	{
		std::lock_guard<std::mutex> lock(fTaskLock);
		tasks.swap(fTasks);
		fWakePending = false;
	}
	for (std::function<void()>& task : tasks)
		task();
}

void SdlBackend::_Dispatch(const SDL_Event& event)
{
	if (event.type == fWakeEventType) {
		_RunTasks();
		return;
	}
	if (_PointerEventOfTheGrab(event))
		return;
	switch (event.type) {
		case SDL_WINDOWEVENT:
			with(_WindowForSdlId(event.window.windowID),
			     [&](SdlWindow& window) { _HandleWindowEvent(window, event.window); });
			break;
		case SDL_KEYDOWN:
			with(_KeyWindowForSdlId(event.key.windowID),
			     [&](SdlWindow& window) { fInput->KeyDown(*window.Sink(), event.key); });
			break;
		case SDL_KEYUP:
			with(_KeyWindowForSdlId(event.key.windowID),
			     [&](SdlWindow& window) { fInput->KeyUp(*window.Sink(), event.key); });
			break;
		case SDL_TEXTINPUT:
			with(_KeyWindowForSdlId(event.text.windowID),
			     [&](SdlWindow& window) { fInput->TextInput(*window.Sink(), event.text); });
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
			with(_WindowForSdlId(event.button.windowID),
			     [&](SdlWindow& window) { fInput->MouseButton(*window.Sink(), event.button); });
			break;
		case SDL_MOUSEMOTION:
			with(_WindowForSdlId(event.motion.windowID),
			     [&](SdlWindow& window) { fInput->MouseMoved(*window.Sink(), event.motion); });
			break;
		case SDL_SYSWMEVENT:
			_FollowKeys(*event.syswm.msg);
			fInput->SystemEvent(*event.syswm.msg);
			break;
		case SDL_DISPLAYEVENT:
			// A screen came, went or turned: each window looks at its own.
			for (auto& [id, window] : fWindows)
				window->CheckScreen();
			break;
		case SDL_MOUSEWHEEL:
			with(_WindowForSdlId(event.wheel.windowID),
			     [&](SdlWindow& window) { fInput->MouseWheel(*window.Sink(), event.wheel); });
			break;
		default:
			break;
	}
}

SdlWindow* SdlBackend::_WindowForSdlId(uint32 sdlId)
{
	for (auto& [id, window] : fWindows) {
		if (window->SdlId() == sdlId)
			return window.get();
	}
	return nullptr;
}

void SdlBackend::_AddWindow(WindowId id, const WindowSpec& spec, EventSink* sink,
                            std::shared_ptr<SharedPicture> picture)
{
	SdlWindow* parent = spec.transientFor != 0 ? _Find(spec.transientFor) : nullptr;
	auto window = std::make_unique<SdlWindow>(spec, sink, std::move(picture), parent);
	if (window->InitCheck() != B_OK) {
		log_error("display: cannot create the window \"%s\": %s", spec.title.c_str(),
		          SDL_GetError());
		return;
	}
	fWindows[id] = std::move(window);
}

SdlWindow* SdlBackend::_Find(WindowId id)
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? found->second.get() : nullptr;
}

std::shared_ptr<SharedPicture> SdlBackend::_PictureOf(WindowId id)
{
	std::lock_guard<std::mutex> lock(fPictureLock);
	auto found = fPictures.find(id);
	return found != fPictures.end() ? found->second : nullptr;
}

void SdlBackend::_Shutdown()
{
	if (!fThread.joinable())
		return;
	// Xlib ends the process from the display thread when the X server goes
	// away; the thread cannot wait for itself then.
	if (std::this_thread::get_id() == fThreadId) {
		fThread.detach();
		return;
	}
	_Post([this] { fQuitting = true; });
	fThread.join();
}

}  // namespace display
