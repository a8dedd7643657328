#ifndef _POINT_H
#define _POINT_H

// A point in a view's or the screen's coordinate system, in pixels. The
// platform's coordinates name pixel centres, so whole numbers address pixels.

class BRect;

class BPoint
{
public:
	float x;
	float y;

	constexpr BPoint() : x(0), y(0) {}
	constexpr BPoint(float px, float py) : x(px), y(py) {}

	void Set(float px, float py)
	{
		x = px;
		y = py;
	}
	// Moves the point to the nearest point inside rect.
	void ConstrainTo(BRect rect);

	constexpr BPoint operator+(const BPoint& other) const
	{
		return BPoint(x + other.x, y + other.y);
	}
	constexpr BPoint operator-(const BPoint& other) const
	{
		return BPoint(x - other.x, y - other.y);
	}
	constexpr BPoint operator-() const { return BPoint(-x, -y); }
	BPoint& operator+=(const BPoint& other)
	{
		x += other.x;
		y += other.y;
		return *this;
	}
	BPoint& operator-=(const BPoint& other)
	{
		x -= other.x;
		y -= other.y;
		return *this;
	}
	constexpr bool operator==(const BPoint& other) const { return x == other.x && y == other.y; }
	constexpr bool operator!=(const BPoint& other) const { return !(*this == other); }
};

// BPoint::ConstrainTo is defined in Rect.h, which needs BPoint complete
// first; including either header gives both.
#include <Rect.h>

#endif  // _POINT_H
