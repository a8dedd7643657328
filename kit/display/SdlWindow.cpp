#include "SdlWindow.h"

#include <algorithm>

#include <AppDefs.h>
#include <Log.h>

#include "EventMessages.h"
#include "SdlKeys.h"

namespace display {

namespace {

Uint32 window_flags(const WindowSpec& spec)
{
	Uint32 flags = SDL_WINDOW_HIDDEN;
	if (spec.resizable)
		flags |= SDL_WINDOW_RESIZABLE;
	if (!spec.bordered)
		flags |= SDL_WINDOW_BORDERLESS;
	return flags;
}

// The part of rect that lies inside both the frame and the surface.
SDL_Rect clipped(const PixelRect& rect, const Frame& frame, const SDL_Surface* surface)
{
	int32 right = std::min({rect.x + rect.width, frame.width, surface->w});
	int32 bottom = std::min({rect.y + rect.height, frame.height, surface->h});
	int32 x = std::max(rect.x, 0);
	int32 y = std::max(rect.y, 0);
	return SDL_Rect{x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
}

}  // namespace

SdlWindow::SdlWindow(const WindowSpec& spec, EventSink* sink)
    : fWindow(SDL_CreateWindow(spec.title.c_str(), spec.frame.x, spec.frame.y, spec.frame.width,
                               spec.frame.height, window_flags(spec))),
      fSink(sink),
      fMinimized(false),
      fMaximized(false)
{
}

SdlWindow::~SdlWindow()
{
	if (fWindow != nullptr)
		SDL_DestroyWindow(fWindow);
}

Uint32 SdlWindow::SdlId() const
{
	return SDL_GetWindowID(fWindow);
}

void SdlWindow::Show()
{
	SDL_ShowWindow(fWindow);
}

void SdlWindow::Hide()
{
	SDL_HideWindow(fWindow);
}

void SdlWindow::SetTitle(const std::string& title)
{
	SDL_SetWindowTitle(fWindow, title.c_str());
}

void SdlWindow::MoveTo(int32 x, int32 y)
{
	SDL_SetWindowPosition(fWindow, x, y);
}

void SdlWindow::ResizeTo(int32 width, int32 height)
{
	SDL_SetWindowSize(fWindow, width, height);
}

void SdlWindow::SetSizeLimits(int32 minWidth, int32 minHeight, int32 maxWidth, int32 maxHeight)
{
	SDL_SetWindowMinimumSize(fWindow, std::max(minWidth, 1), std::max(minHeight, 1));
	SDL_SetWindowMaximumSize(fWindow, std::max(maxWidth, 0), std::max(maxHeight, 0));
}

void SdlWindow::Minimize(bool minimize)
{
	if (minimize)
		SDL_MinimizeWindow(fWindow);
	else
		SDL_RestoreWindow(fWindow);
}

void SdlWindow::Zoom()
{
	if (fMaximized)
		SDL_RestoreWindow(fWindow);
	else
		SDL_MaximizeWindow(fWindow);
}

void SdlWindow::Activate()
{
	SDL_RaiseWindow(fWindow);
}

void SdlWindow::Present(std::unique_ptr<Frame> frame)
{
	if (frame->pixels.size() != static_cast<size_t>(frame->width) * frame->height) {
		log_error("display: a %dx%d frame with %zu pixels is dropped", frame->width, frame->height,
		          frame->pixels.size());
		return;
	}
	fLastFrame = std::move(frame);
	_Blit(fLastFrame->damage);
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event)
{
	switch (event.event) {
		case SDL_WINDOWEVENT_EXPOSED:
			_Redraw();
			break;
		case SDL_WINDOWEVENT_MOVED:
			Send(make_moved_message(event.data1, event.data2));
			break;
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			Send(make_resized_message(event.data1, event.data2));
			break;
		case SDL_WINDOWEVENT_MINIMIZED:
			fMinimized = true;
			Send(make_minimize_message(true));
			break;
		case SDL_WINDOWEVENT_MAXIMIZED:
			fMaximized = true;
			Send(make_plain_message(B_ZOOM));
			break;
		case SDL_WINDOWEVENT_RESTORED:
			_Restored();
			break;
		case SDL_WINDOWEVENT_FOCUS_GAINED:
			Send(make_activated_message(true));
			break;
		case SDL_WINDOWEVENT_FOCUS_LOST:
			Send(make_activated_message(false));
			break;
		case SDL_WINDOWEVENT_LEAVE:
			_PointerLeft();
			break;
		case SDL_WINDOWEVENT_CLOSE:
			Send(make_plain_message(B_QUIT_REQUESTED));
			break;
		case SDL_WINDOWEVENT_DISPLAY_CHANGED:
			_ScreenChanged(event.data1);
			break;
		default:
			break;
	}
}

void SdlWindow::Send(std::unique_ptr<BMessage> message)
{
	if (message == nullptr) {
		log_error("display: out of memory, an event is lost");
		return;
	}
	fSink->DisplayEvent(message.release());
}

void SdlWindow::_Redraw()
{
	if (fLastFrame == nullptr) {
		Send(make_plain_message(kMsgExposed));
		return;
	}
	_Blit({});
}

// Copies rects of the last frame to the window; no rects copy all of it.
void SdlWindow::_Blit(const std::vector<PixelRect>& rects)
{
	SDL_Surface* surface = SDL_GetWindowSurface(fWindow);
	if (surface == nullptr) {
		log_error("display: no window surface: %s", SDL_GetError());
		return;
	}
	const Frame& frame = *fLastFrame;
	std::vector<PixelRect> whole{PixelRect{0, 0, frame.width, frame.height}};
	std::vector<SDL_Rect> updated;
	for (const PixelRect& rect : rects.empty() ? whole : rects) {
		SDL_Rect area = clipped(rect, frame, surface);
		if (area.w == 0 || area.h == 0)
			continue;
		const uint32* source =
		    frame.pixels.data() + static_cast<size_t>(area.y) * frame.width + area.x;
		auto* target = static_cast<Uint8*>(surface->pixels) + area.y * surface->pitch +
		               area.x * surface->format->BytesPerPixel;
		if (SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, source, frame.width * 4,
		                      surface->format->format, target, surface->pitch) != 0) {
			log_error("display: cannot convert a frame: %s", SDL_GetError());
			return;
		}
		updated.push_back(area);
	}
	if (!updated.empty() && SDL_UpdateWindowSurfaceRects(fWindow, updated.data(),
	                                                     static_cast<int>(updated.size())) != 0)
		log_error("display: cannot show a frame: %s", SDL_GetError());
}

void SdlWindow::_Restored()
{
	if (fMinimized)
		Send(make_minimize_message(false));
	else if (fMaximized)
		Send(make_plain_message(B_ZOOM));
	fMinimized = false;
	fMaximized = false;
}

// SDL says only that the pointer left; a last move to where it went lets the
// window tell the view under it that the pointer is gone.
void SdlWindow::_PointerLeft()
{
	int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
	Uint32 state = SDL_GetGlobalMouseState(&screenX, &screenY);
	SDL_GetWindowPosition(fWindow, &windowX, &windowY);
	BPoint where(screenX - windowX, screenY - windowY);
	Send(make_mouse_message(B_MOUSE_MOVED, where, buttons_from_sdl_state(state),
	                        modifiers_from_sdl(static_cast<Uint16>(SDL_GetModState()))));
}

void SdlWindow::_ScreenChanged(int displayIndex)
{
	SDL_Rect bounds;
	if (SDL_GetDisplayBounds(displayIndex, &bounds) != 0) {
		log_error("display: cannot read the screen's size: %s", SDL_GetError());
		return;
	}
	auto message = std::make_unique<BMessage>(B_SCREEN_CHANGED);
	BRect frame(bounds.x, bounds.y, bounds.x + bounds.w - 1, bounds.y + bounds.h - 1);
	if (message->AddRect("frame", frame) != B_OK)
		message.reset();
	Send(std::move(message));
}

}  // namespace display
