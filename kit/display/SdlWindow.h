#ifndef _SDL_WINDOW_H
#define _SDL_WINDOW_H

// One desktop window of the SDL backend. It shows the window's picture,
// which the backend keeps whole, so an expose or a resize is repainted at
// once without asking the window's thread, busy or not: what the picture
// does not cover yet is painted in its background.
//
// Thread: the display thread only, like every SDL call. Owned by SdlBackend;
// the picture is shared with the threads that present.

#include <memory>

#include <SDL.h>

#include <DisplayBackend.h>
#include <Message.h>

#include "SharedPicture.h"

namespace display {

// The bounds of an SDL display; 0 x 0 (reported) when SDL cannot tell.
PixelRect screen_bounds(int displayIndex);

class SdlWindow
{
public:
	// parent is the window spec.transientFor names, or nullptr; it is only
	// told to the desktop, not kept.
	SdlWindow(const WindowSpec& spec, EventSink* sink, std::shared_ptr<SharedPicture> picture,
	          SdlWindow* parent);
	~SdlWindow();
	SdlWindow(const SdlWindow&) = delete;
	SdlWindow& operator=(const SdlWindow&) = delete;

	// B_ERROR when SDL could not create the window; SDL_GetError() says why.
	status_t InitCheck() const { return fWindow != nullptr ? B_OK : B_ERROR; }
	Uint32 SdlId() const;
	SDL_Window* Handle() const { return fWindow; }
	WindowKind Kind() const { return fKind; }
	WindowId TransientFor() const { return fTransientFor; }
	bool IsShown() const { return fShown; }
	EventSink* Sink() const { return fSink; }

	// Shown once it has a frame: at once (true), or with the first one
	// presented (ShowDamage says when). The caller then has the picture
	// painted (PaintMapped).
	bool Show();
	void Hide();
	void SetTitle(const std::string& title);
	void MoveTo(int32 x, int32 y);
	void ResizeTo(int32 width, int32 height);
	void SetSizeLimits(int32 minWidth, int32 minHeight, int32 maxWidth, int32 maxHeight);
	void Minimize(bool minimize);
	void Zoom();
	void Activate();

	// Shows the damage presented since the last call; true when that was
	// the first frame of a window shown before it, mapped now.
	bool ShowDamage();
	void PaintMapped();
	// The screen the window is on.
	PixelRect ScreenFrame() const;
	// Tells the window's sink when its screen is no longer the one it last
	// reported.
	void CheckScreen();
	void HandleWindowEvent(const SDL_WindowEvent& event);
	// Hands a message to the window's sink; a nullptr (out of memory) is
	// reported and dropped.
	void Send(std::unique_ptr<BMessage> message);

private:
	void _Map();
	void _Repaint();
	void _Blit(const Picture& picture, const std::vector<PixelRect>& rects, SDL_Surface* surface);
	void _PaintWhole(const Picture& picture, SDL_Surface* surface);
	void _Restored();
	void _PointerLeft();
	void _Activated(bool active);
	void _FixSize(int32 width, int32 height);

	SDL_Window* fWindow;
	WindowKind fKind;
	WindowId fTransientFor;
	// The size cannot change but through ResizeTo.
	bool fFixedSize;
	// Mapped on the desktop.
	bool fShown;
	// Shown as far as the window knows; mapped once there is a frame.
	bool fShowWanted;
	// What the sink was last told, so a focus handed to a pop-up and back
	// tells it nothing.
	bool fActive;
	EventSink* fSink;
	std::shared_ptr<SharedPicture> fPicture;
	// The size of the surface last painted whole. SDL makes a new surface
	// when the size changes, and a new one is painted whole before any
	// damage goes on it.
	int fPaintedWidth;
	int fPaintedHeight;
	// The window's ResizeTo calls carried out, reported with each resize.
	int32 fResizeRequests;
	PixelRect fScreen;
	bool fMinimized;
	bool fMaximized;
};

}  // namespace display

#endif  // _SDL_WINDOW_H
