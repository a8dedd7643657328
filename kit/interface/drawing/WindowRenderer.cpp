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
	BRect bounds(0, 0, fSurface->Width() - 1, fSurface->Height() - 1);
	{
		Canvas canvas(*fSurface, damage);
		ViewRenderer::DrawTree(root, canvas, damage, bounds);
	}
	fSurface->LendFrame(fWhole ? std::vector<BRect>() : damage, &fFrame);
	fFrame.background = ViewRenderer::Background(root);
	fWhole = false;
	return fFrame;
}

}  // namespace BPrivate
