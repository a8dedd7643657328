#ifndef _CANVAS_H
#define _CANVAS_H

// What a view draws on during one redraw of its window: the window's buffer
// seen through the view's origin and clipping. Coordinates are the view's;
// whole numbers name pixel centres and rectangles include their right and
// bottom edges, as in BView.
//
// Lifetime: one redraw; made by the window's renderer. Thread: the window's.

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>

namespace BPrivate {

class Surface;

// How a shape is painted: the colours, the pattern that mixes them and the
// drawing mode.
struct Paint
{
	rgb_color high;
	rgb_color low;
	pattern fill;
	drawing_mode mode;
};

inline bool operator==(const Paint& a, const Paint& b)
{
	return a.high == b.high && a.low == b.low && a.mode == b.mode &&
	       memcmp(a.fill.data, b.fill.data, sizeof(a.fill.data)) == 0;
}

class Canvas
{
public:
	// damage lists the parts of the window to redraw (window coordinates).
	Canvas(Surface& surface, const std::vector<BRect>& damage);
	~Canvas();

	Canvas(const Canvas&) = delete;
	Canvas& operator=(const Canvas&) = delete;

	// Starts drawing for a view: origin is where its 0, 0 lies in the window
	// and visible the part of the window it may touch.
	void BeginView(BPoint origin, BRect visible);
	// The view's own limits (view coordinates), intersected, on top of the
	// damage and the visible part.
	void SetUserClipping(const std::vector<BRect>& clips);

	void FillRect(BRect rect, const Paint& paint);
	void StrokeRect(BRect rect, float penSize, const Paint& paint);
	void StrokeLine(BPoint from, BPoint to, float penSize, const Paint& paint);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, const Paint& paint);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, float penSize,
	                     const Paint& paint);
	void FillEllipse(BRect rect, const Paint& paint);
	void StrokeEllipse(BRect rect, float penSize, const Paint& paint);
	void FillTriangle(BPoint a, BPoint b, BPoint c, const Paint& paint);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, float penSize, const Paint& paint);
	// Draws plain text with its baseline's left end at where; returns the
	// advance in pixels.
	float DrawString(std::string_view text, BPoint where, const BFont& font, const Paint& paint);

private:
	struct Context;

	void _ApplyClipping();
	void _SetPaint(const Paint& paint);
	void _Finish(bool fill, float penSize);

	std::unique_ptr<Context> fContext;
};

}  // namespace BPrivate

#endif  // _CANVAS_H
