#ifndef _SDL_WINDOW_H
#define _SDL_WINDOW_H

// One desktop window of the SDL backend. It keeps the last frame it showed,
// so an expose is repaired without asking the window's thread.
//
// Thread: the display thread only, like every SDL call. Owned by SdlBackend.

#include <memory>

#include <SDL.h>

#include <DisplayBackend.h>
#include <Message.h>

namespace display {

class SdlWindow
{
public:
	SdlWindow(const WindowSpec& spec, EventSink* sink);
	~SdlWindow();
	SdlWindow(const SdlWindow&) = delete;
	SdlWindow& operator=(const SdlWindow&) = delete;

	// B_ERROR when SDL could not create the window; SDL_GetError() says why.
	status_t InitCheck() const { return fWindow != nullptr ? B_OK : B_ERROR; }
	Uint32 SdlId() const;

	void Show();
	void Hide();
	void SetTitle(const std::string& title);
	void MoveTo(int32 x, int32 y);
	void ResizeTo(int32 width, int32 height);
	void SetSizeLimits(int32 minWidth, int32 minHeight, int32 maxWidth, int32 maxHeight);
	void Minimize(bool minimize);
	void Zoom();
	void Activate();

	void Present(std::unique_ptr<Frame> frame);
	void HandleWindowEvent(const SDL_WindowEvent& event);
	// Hands a message to the window's sink; a nullptr (out of memory) is
	// reported and dropped.
	void Send(std::unique_ptr<BMessage> message);

private:
	void _Redraw();
	void _Blit(const std::vector<PixelRect>& rects);
	void _Restored();
	void _PointerLeft();
	void _ScreenChanged(int displayIndex);

	SDL_Window* fWindow;
	EventSink* fSink;
	std::unique_ptr<Frame> fLastFrame;
	bool fMinimized;
	bool fMaximized;
};

}  // namespace display

#endif  // _SDL_WINDOW_H
