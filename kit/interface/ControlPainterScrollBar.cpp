// The control painter's scroll bars: the track, the arrows and the thumb.

#include <ControlPainter.h>

#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

namespace {

// Grip ridges on a thumb long enough to hold them.
constexpr int kGripRidges = 3;
constexpr float kGripSpacing = 3;
constexpr float kGripInset = 4;

}  // namespace

void ControlPainter::DrawScrollTrack(BView* view, BRect bounds, orientation, uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	bool disabled = (flags & kDisabled) != 0;
	// A disabled track keeps the plain panel colour; an enabled one is a step darker.
	view->SetHighColor(disabled ? kPanel : tint_color(kPanel, B_DARKEN_1_TINT));
	view->FillRect(bounds);
	view->SetHighColor(tint_color(kPanel, B_DARKEN_3_TINT));
	// The outline comes after the fill because FillRect also covers the edge pixels.
	view->StrokeRect(bounds);
}

void ControlPainter::DrawScrollArrow(BView* view, BRect rect, orientation posture, bool increases,
                                     uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	bool pressed = (flags & kPressed) != 0;
	view->SetHighColor(tint_color(kPanel, B_DARKEN_3_TINT));
	view->StrokeRect(rect);
	BRect inside = rect.InsetByCopy(1, 1);
	view->SetHighColor(pressed ? tint_color(kPanel, B_DARKEN_1_TINT) : kPanel);
	view->FillRect(inside);
	rgb_color light = tint_color(kPanel, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(kPanel, B_DARKEN_2_TINT);
	// Swapping the two edge colours while pressed makes the raised button look pushed in.
	if (pressed)
		_Bevel(view, inside, shadow, light);
	else
		_Bevel(view, inside, light, shadow);
	rgb_color mark = (flags & kDisabled) != 0 ? tint_color(kPanel, B_DARKEN_2_TINT)
	                                          : tint_color(kPanel, B_DARKEN_MAX_TINT);
	_DrawArrowMark(view, inside.InsetByCopy(1, 1), posture, increases, mark);
}

// A small filled triangle pointing along the bar.
void ControlPainter::_DrawArrowMark(BView* view, BRect rect, orientation posture, bool increases,
                                    rgb_color color) const
{
	// Whole-pixel centre and size keep the triangle symmetric. For a rect from 0 to 10 both ways,
	// cx and cy are 5 and half is 2, so a vertical increasing arrow has its tip at (5, 7) and its
	// base from (2, 4) to (8, 4).
	float cx = std::floor((rect.left + rect.right) / 2);
	float cy = std::floor((rect.top + rect.bottom) / 2);
	// At least 1, so a tiny rect still gets a mark three pixels wide.
	float half = std::max(1.0f, std::floor(std::min(rect.Width(), rect.Height()) / 4));
	// Screen coordinates grow right and down, so the increasing arrow points that way and the
	// other is mirrored.
	float sign = increases ? 1 : -1;
	BPoint tip, a, b;
	if (posture == B_VERTICAL) {
		tip = BPoint(cx, cy + sign * half);
		a = BPoint(cx - half * 2 + 1, cy - sign * (half - 1));
		b = BPoint(cx + half * 2 - 1, cy - sign * (half - 1));
	} else {
		tip = BPoint(cx + sign * half, cy);
		a = BPoint(cx - sign * (half - 1), cy - half * 2 + 1);
		b = BPoint(cx - sign * (half - 1), cy + half * 2 - 1);
	}
	view->SetHighColor(color);
	view->FillTriangle(tip, a, b);
}

void ControlPainter::DrawScrollThumb(BView* view, BRect rect, orientation posture,
                                     uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	view->SetHighColor(tint_color(kPanel, B_DARKEN_3_TINT));
	view->StrokeRect(rect);
	BRect inside = rect.InsetByCopy(1, 1);
	bool pressed = (flags & kPressed) != 0;
	view->SetHighColor(pressed ? tint_color(kPanel, B_DARKEN_1_TINT) : kPanel);
	view->FillRect(inside);
	// Unlike the arrow, a pressed thumb keeps its raised bevel and only its face darkens.
	_Bevel(view, inside, tint_color(kPanel, B_LIGHTEN_MAX_TINT),
	       tint_color(kPanel, B_DARKEN_2_TINT));
	_DrawGrip(view, inside, posture);
}

// Three ridges across the thumb's middle, where the hand would hold it.
void ControlPainter::_DrawGrip(BView* view, BRect rect, orientation posture) const
{
	float length = posture == B_VERTICAL ? rect.Height() : rect.Width();
	// With the constants above this is 3 * 2 + 2 * 4 + 2 = 16; a thumb whose inside is shorter
	// than that along the bar gets no ridges.
	float needed = kGripSpacing * (kGripRidges - 1) + 2 * kGripInset + 2;
	if (length < needed)
		return;
	float middle = std::floor(posture == B_VERTICAL ? (rect.top + rect.bottom) / 2
	                                                : (rect.left + rect.right) / 2);
	rgb_color light = tint_color(kPanel, B_LIGHTEN_MAX_TINT);
	rgb_color dark = tint_color(kPanel, B_DARKEN_3_TINT);
	for (int i = 0; i < kGripRidges; i++) {
		// Each ridge is a dark line with a light one after it, and i - 1 centres the set only for
		// three ridges. With middle at 20 the dark lines fall at 16, 19 and 22, the light ones at
		// 17, 20 and 23.
		float at = middle + (i - 1) * kGripSpacing - 1;
		if (posture == B_VERTICAL) {
			view->SetHighColor(dark);
			view->StrokeLine(BPoint(rect.left + 3, at), BPoint(rect.right - 3, at));
			view->SetHighColor(light);
			view->StrokeLine(BPoint(rect.left + 3, at + 1), BPoint(rect.right - 3, at + 1));
		} else {
			view->SetHighColor(dark);
			view->StrokeLine(BPoint(at, rect.top + 3), BPoint(at, rect.bottom - 3));
			view->SetHighColor(light);
			view->StrokeLine(BPoint(at + 1, rect.top + 3), BPoint(at + 1, rect.bottom - 3));
		}
	}
}
