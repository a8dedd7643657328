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

	// Moves the pixels in source (window coordinates) by offset, whole
	// pixels, at once; the next frame tells the display of the move, so
	// its damage need not carry the moved pixels.
	void MovePixels(BRect source, BPoint offset);
	bool HasMovedPixels() const { return !fMoves.empty(); }

	// Draws root's tree where damage (window coordinates) says and returns
	// the frame to present: the window's own pixels, lent until the next
	// Render or Resize, with only the damage to copy.
	const display::Frame& Render(BView* root, const std::vector<BRect>& damage);

private:
	void _AddMoves(display::Frame& frame) const;

	std::unique_ptr<Surface> fSurface;
	display::Frame fFrame;
	std::vector<display::PixelMove> fMoves;
	bool fWhole;
};

}  // namespace BPrivate

#endif  // _WINDOW_RENDERER_H
