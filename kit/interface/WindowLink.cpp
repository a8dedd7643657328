#include "WindowLink.h"

#include <AppDefs.h>
#include <Log.h>
#include <Message.h>
#include <Window.h>

namespace BPrivate {

WindowLink::WindowLink(BWindow* window) : fWindow(window), fBackend(NULL), fId(0), fButtons(0) {}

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
}

void WindowLink::Close()
{
	if (fBackend == NULL)
		return;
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
	if (fBackend != NULL)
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

void WindowLink::DisplayEvent(BMessage* event)
{
	std::unique_ptr<BMessage> owned(event);
	if (event == NULL)
		return;
	bool mouse =
	    event->what == B_MOUSE_DOWN || event->what == B_MOUSE_UP || event->what == B_MOUSE_MOVED;
	if (mouse) {
		std::lock_guard<std::mutex> hold(fMouseLock);
		BPoint where;
		int32 buttons = 0;
		if (event->FindPoint("where", &where) == B_OK)
			fMouse = where;
		if (event->FindInt32("buttons", &buttons) == B_OK)
			fButtons = (uint32)buttons;
	}
	status_t status = fWindow->PostMessage(event, fWindow);
	// The title is the window thread's to change, so it is not read here.
	if (status != B_OK)
		log_error("a window lost a display event: %s", strerror_status(status));
}

void WindowLink::LastMouse(BPoint* where, uint32* buttons) const
{
	std::lock_guard<std::mutex> hold(fMouseLock);
	*where = fMouse;
	*buttons = fButtons;
}

}  // namespace BPrivate
