// The control painter's menus: the bar, a pop-up's frame, items with their
// marks, shortcuts and submenu arrows, and separators.

#include <ControlPainter.h>

#include <Font.h>
#include <View.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::StateGuard;

namespace {

// Above and below a label on the bar; the bar's bottom line lies below.
constexpr float kBarTextMargin = 3;
// Left and right of a title on the bar.
constexpr float kBarItemPadding = 8;
// Above and below a label in a pop-up.
constexpr float kItemTextMargin = 2;
// Left of a label in a pop-up, where a check mark goes.
constexpr float kMarkSpace = 18;
// The mark spans 5 to 13 of the 18 pixels in kMarkSpace, which leaves 5 before the label.
constexpr float kMarkLeft = 5;
constexpr float kMarkSize = 8;
constexpr float kItemRightPadding = 10;
constexpr float kShortcutGap = 18;
constexpr float kArrowSpace = 12;
constexpr float kArrowHalfHeight = 4;

constexpr rgb_color kLabel = {0, 0, 0, 255};

}  // namespace

// Rounded up so that bar and item heights come out in whole pixels.
float ControlPainter::_TextHeight(BView* view) const
{
	font_height height;
	view->GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent);
}

float ControlPainter::MenuBarHeight(BView* view) const
{
	// The last 1 is the bottom line: a text height of 14 gives 14 + 6 + 1 = 21.
	return _TextHeight(view) + 2 * kBarTextMargin + 1;
}

// Returns width and height in a BPoint. DrawMenuItem lays items out with the same constants, so a
// change to one needs the other, or texts would overlap.
BPoint ControlPainter::MenuItemSize(BView* view, const char* label, const char* shortcut,
                                    uint32 flags) const
{
	float labelWidth = std::ceil(view->StringWidth(label != NULL ? label : ""));
	// One less than the bar, so an item leaves the bar's bottom line uncovered. Shortcuts and
	// submenu arrows take no room on the bar.
	if ((flags & kInBar) != 0)
		return BPoint(labelWidth + 2 * kBarItemPadding, MenuBarHeight(view) - 1);
	// A 50 wide label with a 30 wide shortcut needs 18 + 50 + 10 + 18 + 30 = 126, and 138 with a
	// submenu arrow.
	float width = kMarkSpace + labelWidth + kItemRightPadding;
	if (shortcut != NULL && shortcut[0] != '\0')
		width += kShortcutGap + std::ceil(view->StringWidth(shortcut));
	if ((flags & kSubmenu) != 0)
		width += kArrowSpace;
	return BPoint(width, _TextHeight(view) + 2 * kItemTextMargin);
}

void ControlPainter::DrawMenuBar(BView* view, BRect bounds) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	view->SetHighColor(kPanel);
	view->FillRect(bounds);
	view->SetHighColor(tint_color(kPanel, B_LIGHTEN_MAX_TINT));
	// Stops one pixel above the bottom, whose whole row belongs to the dark line.
	view->StrokeLine(bounds.LeftBottom() - BPoint(0, 1), bounds.LeftTop());
	view->StrokeLine(bounds.LeftTop(), bounds.RightTop());
	view->SetHighColor(tint_color(kPanel, B_DARKEN_2_TINT));
	view->StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}

// Fills all of bounds, so it has to be drawn before the items. Outline and bevel together take two
// pixels at each side.
void ControlPainter::DrawMenuFrame(BView* view, BRect bounds) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	view->SetHighColor(kPanel);
	view->FillRect(bounds);
	view->SetHighColor(tint_color(kPanel, B_DARKEN_3_TINT));
	view->StrokeRect(bounds);
	_Bevel(view, bounds.InsetByCopy(1, 1), tint_color(kPanel, B_LIGHTEN_MAX_TINT),
	       tint_color(kPanel, B_DARKEN_1_TINT));
}

// Paints a background only when selected; otherwise the item relies on the bar or frame already
// drawn beneath it.
void ControlPainter::DrawMenuItem(BView* view, BRect frame, const char* label, const char* shortcut,
                                  uint32 flags) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	if ((flags & kSelected) != 0) {
		view->SetHighColor(tint_color(kPanel, B_HIGHLIGHT_BACKGROUND_TINT));
		view->FillRect(frame);
	}
	// DrawLabel writes enabled text in the current high colour, which the selection fill has just
	// changed.
	view->SetHighColor(kLabel);
	uint32 labelFlags = flags & kDisabled;
	// For an enabled item ink equals kLabel, so the mark and arrow, which leave the high colour
	// set to ink, do not alter the label drawn after them.
	rgb_color ink = (flags & kDisabled) != 0 ? tint_color(kPanel, B_DISABLED_LABEL_TINT) : kLabel;
	if ((flags & kInBar) != 0) {
		DrawLabel(view, frame.InsetByCopy(kBarItemPadding, 0), label, B_ALIGN_LEFT, labelFlags);
		return;
	}
	BRect text = frame;
	text.left += kMarkSpace;
	text.right -= kItemRightPadding;
	if ((flags & kMarked) != 0)
		_DrawCheckMark(view,
		               BRect(frame.left + kMarkLeft, frame.top, frame.left + kMarkLeft + kMarkSize,
		                     frame.bottom),
		               ink);
	// The arrow takes its room before the shortcut is placed, so the shortcut ends left of it. In
	// a frame 0..137 the text's right is 127, the arrow's area 116..127, and the shortcut ends at
	// 115.
	if ((flags & kSubmenu) != 0) {
		_DrawSubmenuArrow(
		    view, BRect(text.right - kArrowSpace + 1, frame.top, text.right, frame.bottom), ink);
		text.right -= kArrowSpace;
	}
	DrawLabel(view, text, label, B_ALIGN_LEFT, labelFlags);
	// An item without a shortcut may pass NULL, for which DrawLabel draws nothing.
	DrawLabel(view, text, shortcut, B_ALIGN_RIGHT, labelFlags);
}

void ControlPainter::DrawMenuSeparator(BView* view, BRect frame) const
{
	StateGuard guard(view);
	view->SetDrawingMode(B_OP_COPY);
	view->SetPenSize(1);
	// A dark line with a light one below it reads as a groove: in a frame 0..9 high they lie at 4
	// and 5.
	float y = std::floor(frame.top + frame.Height() / 2);
	view->SetHighColor(tint_color(kPanel, B_DARKEN_2_TINT));
	view->StrokeLine(BPoint(frame.left + 2, y), BPoint(frame.right - 2, y));
	view->SetHighColor(tint_color(kPanel, B_LIGHTEN_MAX_TINT));
	view->StrokeLine(BPoint(frame.left + 2, y + 1), BPoint(frame.right - 2, y + 1));
}

// A tick: a short stroke down to the right and a long one up, two pixels
// thick, centred in the area's height.
void ControlPainter::_DrawCheckMark(BView* view, BRect area, rgb_color color) const
{
	// With area.left 5 and middle 8 the strokes run from (5, 8) to (8, 11) and up to (13, 4), then
	// once more a pixel lower for the thickness.
	float middle = std::floor(area.top + area.Height() / 2);
	BPoint start(area.left, middle);
	BPoint bottom(area.left + 3, middle + 3);
	BPoint end(area.left + kMarkSize, middle - 4);
	view->SetHighColor(color);
	view->SetPenSize(1);
	for (float dy = 0; dy < 2; dy++) {
		view->StrokeLine(start + BPoint(0, dy), bottom + BPoint(0, dy));
		view->StrokeLine(bottom + BPoint(0, dy), end + BPoint(0, dy));
	}
}

void ControlPainter::_DrawSubmenuArrow(BView* view, BRect area, rgb_color color) const
{
	// The tip stays two pixels inside the area: for 116..127 the triangle runs from x = 121 to
	// 125, and four pixels above and below the middle.
	float middle = std::floor(area.top + area.Height() / 2);
	float right = area.right - 2;
	float left = right - kArrowHalfHeight;
	view->SetHighColor(color);
	view->FillTriangle(BPoint(left, middle - kArrowHalfHeight), BPoint(right, middle),
	                   BPoint(left, middle + kArrowHalfHeight));
}
