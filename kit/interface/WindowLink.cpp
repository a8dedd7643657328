/*
 * Forwards a window's requests to the display backend and carries the display's events back to the
 * window's message queue. Open picks the backend that later calls go to until Close, and a NULL
 * fBackend marks the link as closed. DisplayEvent records mouse state and reported sizes under
 * their own locks before it posts the event, so LastMouse and TakeReportedSize can answer ahead of
 * the queue. Open normal windows stand in one list shared by the links, from which MainWindowId
 * answers.
 */
#include "WindowLink.h"

#include <AppDefs.h>
#include <Log.h>
#include <Message.h>
#include <Window.h>

#include <vector>

namespace BPrivate {

namespace {

// The display windows of the normal windows open now, in the order they
// opened, with the links that opened them.
std::mutex sNormalLock;
std::vector<std::pair<const WindowLink*, display::WindowId>> sNormalLinks;

}  // namespace

display::WindowId WindowLink::MainWindowId()
{
	std::lock_guard<std::mutex> hold(sNormalLock);
	// Entries keep their opening order when others are erased: with windows 5 and 7 open this
	// gives 5, and 7 once 5 has closed.
	return sNormalLinks.empty() ? 0 : sNormalLinks.front().second;
}

WindowLink::WindowLink(BWindow* window)
    : fWindow(window),
      fBackend(NULL),
      fId(0),
      fButtons(0),
      fResizeRequests(0),
      fSizeReported(false),
      fReportedWidth(0),
      fReportedHeight(0),
      fReportedRequests(0)
{
}

WindowLink::~WindowLink()
{
	Close();
}

void WindowLink::Open(const display::WindowSpec& spec)
{
	if (fBackend != NULL)
		return;
	display::Backend& backend = display::Current();
	fId = backend.CreateWindow(spec, this);
	fBackend = &backend;
	fResizeRequests = 0;
	// An id of 0 stays off the list, since MainWindowId returns 0 to say there is no window.
	if (spec.kind == display::WindowKind::kNormal && fId != 0) {
		std::lock_guard<std::mutex> hold(sNormalLock);
		sNormalLinks.emplace_back(this, fId);
	}
}

void WindowLink::Close()
{
	if (fBackend == NULL)
		return;
	{
		// The entry goes before the display window does, so MainWindowId cannot hand out an id
		// that is already destroyed.
		std::lock_guard<std::mutex> hold(sNormalLock);
		std::erase_if(sNormalLinks, [this](const auto& open) { return open.first == this; });
	}
	fBackend->HideWindow(fId);
	fBackend->DestroyWindow(fId);
	fBackend = NULL;
}

void WindowLink::Show()
{
	if (fBackend != NULL)
		fBackend->ShowWindow(fId);
}

void WindowLink::Hide()
{
	if (fBackend != NULL)
		fBackend->HideWindow(fId);
}

void WindowLink::SetTitle(const std::string& title)
{
	if (fBackend != NULL)
		fBackend->SetTitle(fId, title);
}

void WindowLink::MoveTo(int32 x, int32 y)
{
	if (fBackend != NULL)
		fBackend->MoveTo(fId, x, y);
}

void WindowLink::ResizeTo(int32 width, int32 height)
{
	if (fBackend == NULL)
		return;
	// TakeReportedSize compares this count with the one a resize event carries.
	fResizeRequests++;
	fBackend->ResizeTo(fId, width, height);
}

void WindowLink::SetSizeLimits(int32 minWidth, int32 minHeight, int32 maxWidth, int32 maxHeight)
{
	if (fBackend != NULL)
		fBackend->SetSizeLimits(fId, minWidth, minHeight, maxWidth, maxHeight);
}

void WindowLink::Minimize(bool minimize)
{
	if (fBackend != NULL)
		fBackend->Minimize(fId, minimize);
}

void WindowLink::Activate()
{
	if (fBackend != NULL)
		fBackend->Activate(fId);
}

void WindowLink::Present(const display::Frame& frame)
{
	if (fBackend != NULL)
		fBackend->Present(fId, frame);
}

display::PixelRect WindowLink::ScreenFrame() const
{
	if (fBackend == NULL)
		return display::Current().ScreenFrame(0);
	return fBackend->ScreenFrame(fId);
}

void WindowLink::DisplayEvent(BMessage* event)
{
	// Ownership is taken first, so the event is freed on every way out.
	std::unique_ptr<BMessage> owned(event);
	if (event == NULL)
		return;
	bool mouse =
	    event->what == B_MOUSE_DOWN || event->what == B_MOUSE_UP || event->what == B_MOUSE_MOVED;
	if (mouse) {
		std::lock_guard<std::mutex> hold(fMouseLock);
		BPoint where;
		int32 buttons = 0;
		// An event without one of the fields leaves the value from the last event that had it.
		if (event->FindPoint("where", &where) == B_OK)
			fMouse = where;
		if (event->FindInt32("buttons", &buttons) == B_OK)
			fButtons = (uint32)buttons;
	}
	// Noted before the post, so the size is ready by the time the message can be handled.
	if (event->what == B_WINDOW_RESIZED)
		_NoteResize(*event);
	status_t status = fWindow->PostMessage(event, fWindow);
	// The title is the window thread's to change, so it is not read here.
	if (status != B_OK)
		log_error("a window lost a display event: %s", strerror_status(status));
	// A window busy in a handler hears of its close box at once, here.
	if (event->what == B_QUIT_REQUESTED)
		fWindow->TellQuitRequestedIfBusy();
}

void WindowLink::LastMouse(BPoint* where, uint32* buttons) const
{
	std::lock_guard<std::mutex> hold(fMouseLock);
	*where = fMouse;
	*buttons = fButtons;
}

bool WindowLink::TakeReportedSize(int32* width, int32* height)
{
	std::lock_guard<std::mutex> hold(fResizeLock);
	// After two ResizeTo calls, a report carrying request count 1 is stale and gives false; one
	// carrying 2 is current.
	bool current = fSizeReported && fReportedRequests >= fResizeRequests;
	// A stale report is used up as well, so the next true needs a new event.
	fSizeReported = false;
	*width = fReportedWidth;
	*height = fReportedHeight;
	return current;
}

void WindowLink::_NoteResize(const BMessage& event)
{
	int32 width = 0, height = 0, requests = 0;
	if (event.FindInt32("width", &width) != B_OK || event.FindInt32("height", &height) != B_OK)
		return;
	// Without a count the report is current only if no ResizeTo has been sent since Open.
	if (event.FindInt32("requests", &requests) != B_OK)
		requests = 0;
	std::lock_guard<std::mutex> hold(fResizeLock);
	fSizeReported = true;
	fReportedWidth = width;
	fReportedHeight = height;
	fReportedRequests = requests;
}

}  // namespace BPrivate
