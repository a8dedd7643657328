// The control painter's boxes: the border, with the label set into its top
// edge.

#include <ControlPainter.h>

#include <Font.h>
#include <View.h>

#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

// Half the text height, so that the top edge runs through the label's middle: ascent 10 and
// descent 3 give 6.5, rounded up to 7. Without a label the border uses the whole bounds.
float ControlPainter::BoxTopInset(BView* view, const char* label) const
{
	if (label == NULL || label[0] == '\0')
		return 0;
	font_height height;
	view->GetFontHeight(&height);
	return std::ceil((height.ascent + height.descent) / 2);
}

void ControlPainter::DrawBoxBorder(BView* view, BRect bounds, border_style style,
                                   const char* label) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	rgb_color base = view->ViewColor() == B_TRANSPARENT_COLOR ? kPanel : view->ViewColor();
	base.alpha = 255;
	BRect frame = bounds;
	frame.top += BoxTopInset(view, label);
	if (style == B_FANCY_BORDER) {
		view->SetHighColor(tint_color(base, B_LIGHTEN_MAX_TINT));
		// The light rectangle lies one pixel right and down, cut to bounds; the dark one drawn
		// over it ends a pixel short, which makes an etched groove.
		view->StrokeRect(frame.OffsetByCopy(1, 1).InsetByCopy(0, 0) & bounds);
		view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
		view->StrokeRect(BRect(frame.left, frame.top, frame.right - 1, frame.bottom - 1));
	} else if (style == B_PLAIN_BORDER) {
		view->SetHighColor(tint_color(base, B_DARKEN_2_TINT));
		view->StrokeRect(frame);
	}
	if (label == NULL || label[0] == '\0')
		return;
	font_height height;
	view->GetFontHeight(&height);
	float width = view->StringWidth(label);
	// The label sits in a gap of the top edge.
	view->SetHighColor(base);
	// Has to come after the border, as it wipes out the edge behind the text. A 40 wide label
	// spans 10 to 50, the gap 7 to 52.
	view->FillRect(BRect(bounds.left + 7, bounds.top, bounds.left + 12 + width,
	                     bounds.top + height.ascent + height.descent));
	view->SetHighColor(0, 0, 0);
	view->SetDrawingMode(B_OP_OVER);
	view->DrawString(label, BPoint(bounds.left + 10, bounds.top + height.ascent));
}
