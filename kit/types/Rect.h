#ifndef _RECT_H
#define _RECT_H

// A rectangle with the platform's inclusive geometry: left, top, right and
// bottom all name pixels inside it, so a frame 13, 40, 741, 646 covers 729 x 607
// pixels while Width() (right - left) is 728. A rectangle whose right is left of
// its left (or bottom above its top) is invalid and holds no pixel.

#include <algorithm>
#include <cmath>

#include <Point.h>

class BRect
{
public:
	float left;
	float top;
	float right;
	float bottom;

	// The default rectangle is invalid, as the platform's is.
	constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
	constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	constexpr BRect(BPoint leftTop, BPoint rightBottom)
	    : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y)
	{
	}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}

	constexpr BPoint LeftTop() const { return BPoint(left, top); }
	constexpr BPoint RightBottom() const { return BPoint(right, bottom); }
	constexpr BPoint LeftBottom() const { return BPoint(left, bottom); }
	constexpr BPoint RightTop() const { return BPoint(right, top); }

	constexpr float Width() const { return right - left; }
	constexpr float Height() const { return bottom - top; }
	int32_t IntegerWidth() const { return (int32_t)std::ceil(right - left); }
	int32_t IntegerHeight() const { return (int32_t)std::ceil(bottom - top); }
	constexpr BPoint Size() const { return BPoint(right - left, bottom - top); }

	constexpr bool IsValid() const { return left <= right && top <= bottom; }

	constexpr bool Contains(BPoint p) const
	{
		return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
	}
	constexpr bool Contains(const BRect& r) const
	{
		return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
	}
	constexpr bool Intersects(const BRect& r) const
	{
		return IsValid() && r.IsValid() && std::max(left, r.left) <= std::min(right, r.right) &&
		       std::max(top, r.top) <= std::min(bottom, r.bottom);
	}

	BRect& InsetBy(float dx, float dy)
	{
		left += dx;
		top += dy;
		right -= dx;
		bottom -= dy;
		return *this;
	}
	BRect& InsetBy(BPoint d) { return InsetBy(d.x, d.y); }
	BRect& OffsetBy(float dx, float dy)
	{
		left += dx;
		top += dy;
		right += dx;
		bottom += dy;
		return *this;
	}
	BRect& OffsetBy(BPoint d) { return OffsetBy(d.x, d.y); }
	BRect& OffsetTo(float x, float y) { return OffsetBy(x - left, y - top); }
	BRect& OffsetTo(BPoint p) { return OffsetTo(p.x, p.y); }
	BRect& ResizeBy(float dx, float dy)
	{
		right += dx;
		bottom += dy;
		return *this;
	}
	BRect& ResizeTo(float w, float h)
	{
		right = left + w;
		bottom = top + h;
		return *this;
	}

	BRect InsetByCopy(float dx, float dy) const
	{
		BRect r(*this);
		return r.InsetBy(dx, dy);
	}
	BRect OffsetByCopy(float dx, float dy) const
	{
		BRect r(*this);
		return r.OffsetBy(dx, dy);
	}
	BRect OffsetToCopy(float x, float y) const
	{
		BRect r(*this);
		return r.OffsetTo(x, y);
	}
	BRect OffsetToCopy(BPoint p) const { return OffsetToCopy(p.x, p.y); }

	// Intersection; invalid when the two do not overlap.
	BRect operator&(const BRect& r) const
	{
		return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
		             std::min(bottom, r.bottom));
	}
	// The smallest rectangle holding both.
	BRect operator|(const BRect& r) const
	{
		return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
		             std::max(bottom, r.bottom));
	}

	constexpr bool operator==(const BRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	constexpr bool operator!=(const BRect& r) const { return !(*this == r); }
};

inline void BPoint::ConstrainTo(BRect rect)
{
	if (x < rect.left)
		x = rect.left;
	if (x > rect.right)
		x = rect.right;
	if (y < rect.top)
		y = rect.top;
	if (y > rect.bottom)
		y = rect.bottom;
}

#endif  // _RECT_H
