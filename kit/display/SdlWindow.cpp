#include "SdlWindow.h"

#include <algorithm>

#include <AppDefs.h>
#include <Log.h>

#include "EventMessages.h"
#include "SdlKeys.h"
#include "X11WindowTitle.h"

namespace display {

namespace {

// SDL sets the X11 window type from these flags (a pop-up menu is made
// override-redirect too), so they must be there when the window is made.
Uint32 window_flags(const WindowSpec& spec)
{
	Uint32 flags = SDL_WINDOW_HIDDEN;
	if (spec.resizable && spec.kind != WindowKind::kPopupMenu)
		flags |= SDL_WINDOW_RESIZABLE;
	if (!spec.bordered || spec.kind == WindowKind::kPopupMenu)
		flags |= SDL_WINDOW_BORDERLESS;
	if (spec.kind == WindowKind::kUtility)
		flags |= SDL_WINDOW_UTILITY;
	else if (spec.kind == WindowKind::kPopupMenu)
		flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
	return flags;
}

SDL_Rect sdl_rect(const PixelRect& rect)
{
	return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

// Copies one rectangle, inside both the picture and the surface, from the
// picture to the surface.
bool convert_rect(const Picture& picture, const PixelRect& area, SDL_Surface* surface)
{
	const uint32* source =
	    picture.pixels.data() + static_cast<size_t>(area.y) * picture.width + area.x;
	auto* target = static_cast<Uint8*>(surface->pixels) + area.y * surface->pitch +
	               area.x * surface->format->BytesPerPixel;
	if (SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_ARGB8888, source,
	                      picture.width * 4, surface->format->format, target,
	                      surface->pitch) != 0) {
		log_error("display: cannot convert a frame: %s", SDL_GetError());
		return false;
	}
	return true;
}

void fill_rect(SDL_Surface* surface, const PixelRect& area, uint32 argb)
{
	SDL_Rect rect = sdl_rect(area);
	Uint32 colour =
	    SDL_MapRGB(surface->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
	if (SDL_FillRect(surface, &rect, colour) != 0)
		log_error("display: cannot fill a window's new area: %s", SDL_GetError());
}

bool same_rect(const PixelRect& a, const PixelRect& b)
{
	return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

PixelRect screen_bounds(int displayIndex)
{
	SDL_Rect bounds;
	if (displayIndex < 0 || SDL_GetDisplayBounds(displayIndex, &bounds) != 0) {
		log_error("display: cannot read the screen's size: %s", SDL_GetError());
		return PixelRect{};
	}
	return PixelRect{bounds.x, bounds.y, bounds.w, bounds.h};
}

SdlWindow::SdlWindow(const WindowSpec& spec, EventSink* sink,
                     std::shared_ptr<SharedPicture> picture, SdlWindow* parent)
    : fWindow(SDL_CreateWindow("", spec.frame.x, spec.frame.y, spec.frame.width, spec.frame.height,
                               window_flags(spec))),
      fKind(spec.kind),
      fTransientFor(parent != nullptr ? spec.transientFor : 0),
      fFixedSize(!spec.resizable),
      fShown(false),
      fShowWanted(false),
      fActive(false),
      fSink(sink),
      fPicture(std::move(picture)),
      fPaintedWidth(0),
      fPaintedHeight(0),
      fResizeRequests(0),
      fMinimized(false),
      fMaximized(false)
{
	if (fWindow == nullptr)
		return;
	// Not through SDL_CreateWindow: SDL's way of setting a title loses
	// some on X11 (see X11WindowTitle.h).
	SetTitle(spec.title);
	fScreen = ScreenFrame();
	// On X11 this is WM_TRANSIENT_FOR, which keeps the window above its
	// parent and out of the taskbar as a window of its own.
	if (parent != nullptr && SDL_SetWindowModalFor(fWindow, parent->fWindow) != 0)
		log_error("display: cannot make \"%s\" a window of its parent: %s", spec.title.c_str(),
		          SDL_GetError());
	if (fFixedSize)
		_FixSize(spec.frame.width, spec.frame.height);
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

// A window without a frame yet is shown with its first one, so the
// desktop never shows it unpainted.
bool SdlWindow::Show()
{
	fShowWanted = true;
	if (!fPicture->HasFrame())
		return false;
	_Map();
	return true;
}

void SdlWindow::Hide()
{
	fShowWanted = false;
	SDL_HideWindow(fWindow);
	fShown = false;
}

void SdlWindow::_Map()
{
	SDL_ShowWindow(fWindow);
	fShown = true;
}

// SDL returns once the window is mapped, so the picture is on the screen
// with this copy, without waiting for the desktop's expose.
void SdlWindow::PaintMapped()
{
	SDL_Surface* surface = SDL_GetWindowSurface(fWindow);
	if (surface != nullptr)
		fPicture->Repaint([&](const Picture& picture) { _PaintWhole(picture, surface); });
}

void SdlWindow::SetTitle(const std::string& title)
{
	if (set_x11_window_title(fWindow, title) == B_UNSUPPORTED)
		SDL_SetWindowTitle(fWindow, title.c_str());
}

void SdlWindow::MoveTo(int32 x, int32 y)
{
	SDL_SetWindowPosition(fWindow, x, y);
}

void SdlWindow::ResizeTo(int32 width, int32 height)
{
	fResizeRequests++;
	// SDL keeps a size within the limits, so a fixed size moves first.
	if (fFixedSize)
		_FixSize(width, height);
	SDL_SetWindowSize(fWindow, width, height);
}

void SdlWindow::SetSizeLimits(int32 minWidth, int32 minHeight, int32 maxWidth, int32 maxHeight)
{
	if (fFixedSize)
		return;
	// SDL refuses a minimum above the maximum it has, and a maximum below
	// its minimum: the old minimum goes first.
	SDL_SetWindowMinimumSize(fWindow, 1, 1);
	SDL_SetWindowMaximumSize(fWindow, std::max(maxWidth, 1), std::max(maxHeight, 1));
	SDL_SetWindowMinimumSize(fWindow, std::max(minWidth, 1), std::max(minHeight, 1));
}

// The desktop learns that the window cannot be resized from its limits:
// the minimum and the maximum are its size (X11 WM_NORMAL_HINTS).
void SdlWindow::_FixSize(int32 width, int32 height)
{
	SDL_SetWindowMinimumSize(fWindow, 1, 1);
	SDL_SetWindowMaximumSize(fWindow, std::max(width, 1), std::max(height, 1));
	SDL_SetWindowMinimumSize(fWindow, std::max(width, 1), std::max(height, 1));
	SDL_SetWindowResizable(fWindow, SDL_FALSE);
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

// A hidden window keeps its damage: showing it paints the whole picture.
bool SdlWindow::ShowDamage()
{
	if (!fShown) {
		if (fShowWanted)
			_Map();
		return fShown;
	}
	SDL_Surface* surface = SDL_GetWindowSurface(fWindow);
	if (surface == nullptr) {
		log_error("display: no window surface: %s", SDL_GetError());
		return false;
	}
	if (surface->w != fPaintedWidth || surface->h != fPaintedHeight) {
		_Repaint();
		return false;
	}
	fPicture->TakeDamage([&](const Picture& picture, const std::vector<PixelRect>& damage) {
		_Blit(picture, damage, surface);
	});
	return false;
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event)
{
	switch (event.event) {
		case SDL_WINDOWEVENT_EXPOSED:
			_Repaint();
			break;
		case SDL_WINDOWEVENT_MOVED:
			Send(make_moved_message(event.data1, event.data2));
			break;
		case SDL_WINDOWEVENT_SIZE_CHANGED:
			Send(make_resized_message(event.data1, event.data2, fResizeRequests));
			// The window's thread may be busy: the new size is shown now,
			// and drawn properly when the thread gets to it.
			_Repaint();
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
			_Activated(true);
			break;
		case SDL_WINDOWEVENT_FOCUS_LOST:
			_Activated(false);
			break;
		case SDL_WINDOWEVENT_LEAVE:
			_PointerLeft();
			break;
		case SDL_WINDOWEVENT_CLOSE:
			Send(make_plain_message(B_QUIT_REQUESTED));
			break;
		case SDL_WINDOWEVENT_DISPLAY_CHANGED:
			CheckScreen();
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

// The whole window from the picture; without one yet, the window is asked.
void SdlWindow::_Repaint()
{
	SDL_Surface* surface = SDL_GetWindowSurface(fWindow);
	if (surface == nullptr) {
		log_error("display: no window surface: %s", SDL_GetError());
		return;
	}
	if (!fPicture->Repaint([&](const Picture& picture) { _PaintWhole(picture, surface); }))
		Send(make_plain_message(kMsgExposed));
}

// The picture where it covers the surface, its background in the rest (a
// window made larger than its last frame), then all of it to the desktop.
void SdlWindow::_PaintWhole(const Picture& picture, SDL_Surface* surface)
{
	PixelRect shared =
	    clip_rect(PixelRect{0, 0, picture.width, picture.height}, surface->w, surface->h);
	if (shared.width > 0 && !convert_rect(picture, shared, surface))
		return;
	if (surface->w > shared.width)
		fill_rect(surface, {shared.width, 0, surface->w - shared.width, surface->h},
		          picture.background);
	if (surface->h > shared.height)
		fill_rect(surface, {0, shared.height, shared.width, surface->h - shared.height},
		          picture.background);
	if (SDL_UpdateWindowSurface(fWindow) != 0) {
		log_error("display: cannot show a frame: %s", SDL_GetError());
		return;
	}
	fPaintedWidth = surface->w;
	fPaintedHeight = surface->h;
}

// Copies rects of the picture to the window and shows them.
void SdlWindow::_Blit(const Picture& picture, const std::vector<PixelRect>& rects,
                      SDL_Surface* surface)
{
	std::vector<SDL_Rect> updated;
	for (const PixelRect& rect : rects) {
		PixelRect area = clip_rect(rect, std::min(picture.width, surface->w),
		                           std::min(picture.height, surface->h));
		if (area.width == 0)
			continue;
		if (!convert_rect(picture, area, surface))
			return;
		updated.push_back(sdl_rect(area));
	}
	if (!updated.empty() && SDL_UpdateWindowSurfaceRects(fWindow, updated.data(),
	                                                     static_cast<int>(updated.size())) != 0)
		log_error("display: cannot show a frame: %s", SDL_GetError());
}

// A pop-up is never the active window; see DisplayBackend.h.
void SdlWindow::_Activated(bool active)
{
	if (fKind == WindowKind::kPopupMenu || active == fActive)
		return;
	fActive = active;
	Send(make_activated_message(active));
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

PixelRect SdlWindow::ScreenFrame() const
{
	return screen_bounds(SDL_GetWindowDisplayIndex(fWindow));
}

void SdlWindow::CheckScreen()
{
	PixelRect screen = ScreenFrame();
	if (screen.width == 0 || same_rect(screen, fScreen))
		return;
	fScreen = screen;
	Send(make_screen_message(screen));
}

}  // namespace display
