/*
 * Redraws the damaged views into a surface that persists between frames, then lends its pixels to
 * the caller as a frame. Resize and ForceWholeFrame set fWhole, and MovePixels queues moves; the
 * next Render turns both into the frame's contents and resets them.
 */
#include "WindowRenderer.h"

#include <View.h>

#include "Canvas.h"
#include "Surface.h"
#include "ViewRenderer.h"

namespace BPrivate {

WindowRenderer::WindowRenderer() : fSurface(new Surface), fWhole(true) {}

WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::Resize(int32 width, int32 height)
{
	if (width == fSurface->Width() && height == fSurface->Height())
		return;
	fSurface->Resize(width, height);
	fWhole = true;
}

const display::Frame& WindowRenderer::Render(BView* root, const std::vector<BRect>& damage)
{
	// BRect edges are inclusive: a width of 100 gives a right edge of 99.
	BRect bounds(0, 0, fSurface->Width() - 1, fSurface->Height() - 1);
	{
		Canvas canvas(*fSurface, damage);
		ViewRenderer::DrawTree(root, canvas, damage, bounds);
	}
	fSurface->LendFrame(fWhole ? std::vector<BRect>() : damage, &fFrame);
	fFrame.background = ViewRenderer::Background(root);
	fFrame.moves.clear();
	// A whole frame carries the moved pixels already, so its moves are dropped.
	if (!fWhole)
		_AddMoves(fFrame);
	fMoves.clear();
	fWhole = false;
	return fFrame;
}

void WindowRenderer::MovePixels(BRect source, BPoint offset)
{
	display::PixelMove move{Surface::PixelsOf(source), (int32)offset.x, (int32)offset.y};
	if (fSurface->Move(move))
		fMoves.push_back(move);
}

// A frame of moves alone still lists what changed: an empty damage list
// would mean the whole frame.
void WindowRenderer::_AddMoves(display::Frame& frame) const
{
	if (!frame.damage.empty()) {
		frame.moves = fMoves;
		return;
	}
	for (const display::PixelMove& move : fMoves)
		frame.damage.push_back(move.Destination());
}

}  // namespace BPrivate
