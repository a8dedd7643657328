#ifndef _VIEW_STATE_H
#define _VIEW_STATE_H

// One level of a view's drawing state, as PushState saves it.

#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>
#include <View.h>

struct BView::State
{
	rgb_color high = make_color(0, 0, 0);
	rgb_color low = make_color(255, 255, 255);
	float penSize = 1.0f;
	BPoint pen;
	drawing_mode mode = B_OP_COPY;
	BFont font = *be_plain_font;
	bool clipped = false;
	BRect clip;
};

#endif  // _VIEW_STATE_H
