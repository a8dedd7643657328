#ifndef _WINDOW_RENDERER_H
#define _WINDOW_RENDERER_H

// Keeps a window's picture and redraws the damaged parts of its view tree
// into it, producing the frames the display shows. Lifetime: its window's.
// Thread: the window's, with the window locked.

#include <memory>
#include <vector>

#include <DisplayBackend.h>
#include <Point.h>
#include <Rect.h>

class BView;

namespace BPrivate {

class Surface;

class WindowRenderer
{
public:
	WindowRenderer();
	~WindowRenderer();

	// Keeps the pixels both sizes share; the next frame is a whole one.
	void Resize(int32 width, int32 height);
	// The display lost the picture: the next frame is a whole one.
	void ForceWholeFrame() { fWhole = true; }

	// Draws root's tree where damage (window coordinates) says and returns
	// the frame to present: the window's own pixels, lent until the next
	// Render or Resize, with only the damage to copy.
	const display::Frame& Render(BView* root, const std::vector<BRect>& damage);

private:
	std::unique_ptr<Surface> fSurface;
	display::Frame fFrame;
	bool fWhole;
};

}  // namespace BPrivate

#endif  // _WINDOW_RENDERER_H
