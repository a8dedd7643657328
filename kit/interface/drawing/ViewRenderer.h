#ifndef _VIEW_RENDERER_H
#define _VIEW_RENDERER_H

// Draws a view tree onto a canvas: the non-virtual wrappers around Draw and
// DrawAfterChildren that fill the view colour, clip to the view's visible
// part and the damage, and save and restore the drawing state around the
// hook. Thread: the window's, with the window locked.

#include <vector>

#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

class BView;

namespace BPrivate {

class Canvas;

class ViewRenderer
{
public:
	// damage is in window coordinates; views outside it are not visited.
	static void DrawTree(BView* view, Canvas& canvas, const std::vector<BRect>& damage,
	                     BRect parentVisible);
	// The window's background as opaque ARGB32: the view colour of the
	// deepest visible view that covers the whole window (a form's own view),
	// or root's. The display paints it where a resize shows more of the
	// window than was drawn.
	static uint32 Background(BView* root);

private:
	static BView* _CoveringChild(BView* view, BRect window);
	static BRect _UpdateRect(const std::vector<BRect>& damage, BRect visible);
	static void _CallDraw(BView* view, Canvas& canvas, BPoint origin, BRect visible, BRect update,
	                      bool afterChildren);
};

}  // namespace BPrivate

#endif  // _VIEW_RENDERER_H
