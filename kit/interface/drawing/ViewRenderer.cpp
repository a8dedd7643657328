/*
 * Paints a view and its descendants in tree order: a parent first, then its children from first to
 * last, so that later siblings end on top. DrawTree narrows the visible area at each level, skips
 * views with no damage in it and hands the rest to _CallDraw, which lends the view the canvas and
 * a throwaway drawing state for one hook. Background is separate and draws nothing; it looks down
 * the same tree for a colour.
 */
#include "ViewRenderer.h"

#include <View.h>

#include "../ViewState.h"
#include "Canvas.h"

namespace BPrivate {

void ViewRenderer::DrawTree(BView* view, Canvas& canvas, const std::vector<BRect>& damage,
                            BRect parentVisible)
{
	// A hidden view ends the walk here, so its children are not drawn either.
	if (view->fShowLevel > 0)
		return;
	BPoint origin = view->_WindowOrigin();
	BRect visible = view->Bounds().OffsetByCopy(origin.x, origin.y) & parentVisible;
	if (!visible.IsValid())
		return;
	BRect update = _UpdateRect(damage, visible);
	if (!update.IsValid())
		return;
	_CallDraw(view, canvas, origin, visible, update, false);
	for (size_t i = 0; i < view->fChildren.size(); i++)
		DrawTree(view->fChildren[i], canvas, damage, visible);
	if ((view->fFlags & B_DRAW_ON_CHILDREN) != 0)
		_CallDraw(view, canvas, origin, visible, update, true);
}

uint32 ViewRenderer::Background(BView* root)
{
	BRect window = root->Bounds();
	BView* background = root;
	while (BView* covering = _CoveringChild(background, window))
		background = covering;
	rgb_color color = background->fViewColor;
	return 0xFF000000u | (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
}

// The topmost visible child that covers the whole window with a colour of
// its own; NULL when none does.
BView* ViewRenderer::_CoveringChild(BView* view, BRect window)
{
	// Runs from the back because children drawn later lie on top.
	for (auto child = view->fChildren.rbegin(); child != view->fChildren.rend(); ++child) {
		BView* candidate = *child;
		if (candidate->fShowLevel > 0 || candidate->fViewColor == B_TRANSPARENT_COLOR)
			continue;
		BPoint origin = candidate->_WindowOrigin();
		BRect covered = candidate->Bounds().OffsetByCopy(origin.x, origin.y);
		if (covered.Contains(window))
			return candidate;
	}
	return NULL;
}

// The bounding box of the damage inside the visible part; invalid when the
// view has nothing to redraw.
BRect ViewRenderer::_UpdateRect(const std::vector<BRect>& damage, BRect visible)
{
	// Damage of (0, 0, 9, 9) and (50, 50, 59, 59) gives (0, 0, 59, 59), so the result can hold
	// undamaged pixels.
	BRect update;
	for (const BRect& rect : damage) {
		BRect part = rect & visible;
		if (!part.IsValid())
			continue;
		update = update.IsValid() ? update | part : part;
	}
	return update;
}

void ViewRenderer::_CallDraw(BView* view, Canvas& canvas, BPoint origin, BRect visible,
                             BRect update, bool afterChildren)
{
	canvas.BeginView(origin, visible);
	view->fCanvas = &canvas;
	// With one state on the stack depth is 1; the copy makes it 2 and the floor becomes 2. Cutting
	// back to 1 then also removes states the hook left pushed.
	size_t depth = view->fStates.size();
	size_t floor = view->fStateFloor;
	view->fStates.push_back(std::make_unique<BView::State>(*view->fStates.back()));
	view->fStateFloor = depth + 1;
	view->_ApplyClipping();
	BRect local = update.OffsetByCopy(-origin.x, -origin.y);
	if (afterChildren) {
		view->DrawAfterChildren(local);
	} else {
		rgb_color color = view->fViewColor;
		if (color != B_TRANSPARENT_COLOR)
			canvas.FillRect(view->Bounds(), Paint{color, color, B_SOLID_HIGH, B_OP_COPY});
		if ((view->fFlags & B_WILL_DRAW) != 0)
			view->Draw(local);
	}
	// Whatever the hook changed or pushed is dropped with its copy.
	view->fStates.resize(depth);
	view->fStateFloor = floor;
	view->fCanvas = NULL;
}

}  // namespace BPrivate
