// BTextView's look: the line, the selection and the caret, where they stand,
// the sideways scrolling that keeps the caret in view, and the blinking.

#include <TextView.h>

#include <ControlPainter.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

#include "StateGuard.h"

using BPrivate::CaretBlinker;
using BPrivate::StateGuard;

namespace {

constexpr float kCaretWidth = 1;
// A line up to this long is drawn whole, so right-to-left runs in it come
// out exactly; a longer one only where it shows, so a long pasted text
// costs no more to draw than a short one.
constexpr size_t kWholeLineBytes = 512;

}  // namespace

bool BTextView::_IsActiveFocus() const
{
	return IsFocus() && Window() != NULL && Window()->IsActive();
}

bool BTextView::_ShowsCaret() const
{
	return fEditable && !_HasSelection() && _IsActiveFocus();
}

bool BTextView::_ShowsSelection() const
{
	return fSelectable && _HasSelection() && _IsActiveFocus();
}

float BTextView::_LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return height.ascent + height.descent;
}

// Where the line starts, in whole pixels: aligned when it fits the text
// rectangle (leaving the caret room at its end), scrolled when it does not.
float BTextView::_TextLeft() const
{
	BRect rect = TextRect();
	float room = rect.Width() + 1 - kCaretWidth;
	float width = std::ceil(fText.ShownLayout().Width());
	float offset = 0;
	if (width <= room && fAlignment == B_ALIGN_CENTER)
		offset = std::floor((room - width) / 2);
	else if (width <= room && fAlignment == B_ALIGN_RIGHT)
		offset = room - width;
	return rect.left + offset - fScrollX;
}

BRect BTextView::_CaretRect() const
{
	BRect rect = TextRect();
	float x = std::round(_TextLeft() + fText.CaretX(fCaret));
	return BRect(x, rect.top, x + kCaretWidth - 1, rect.top + _LineHeight() - 1);
}

BRect BTextView::_SelectionRect() const
{
	float left = _TextLeft();
	float from = left + fText.CaretX(_SelectionStart());
	float to = left + fText.CaretX(_SelectionEnd());
	BRect rect = TextRect();
	return BRect(std::floor(std::min(from, to)), rect.top, std::ceil(std::max(from, to)) - 1,
	             rect.top + _LineHeight() - 1);
}

// Drawn inside the text rectangle's sides, but to the bounds' top and
// bottom, so a tight rectangle does not cut the glyphs.
void BTextView::Draw(BRect updateRect)
{
	BRect rect = TextRect();
	BRect clip = BRect(rect.left, Bounds().top, rect.right, Bounds().bottom) & updateRect;
	if (!clip.IsValid())
		return;
	StateGuard guard(this);
	ConstrainClippingRegion(&clip);
	const ControlPainter& painter = ControlPainter::Default();
	if (_ShowsSelection())
		painter.DrawTextSelection(this, _SelectionRect());
	_DrawText(clip);
	// A caret scrolled out of the text rectangle (ScrollToOffset) is not
	// drawn at its edge.
	BRect caret = _CaretRect();
	if (_ShowsCaret() && fBlinker.IsOn() && caret.left >= rect.left && caret.right <= rect.right)
		painter.DrawTextCaret(this, caret);
}

void BTextView::_DrawText(BRect clip)
{
	const std::string& shown = fText.Shown();
	if (shown.empty())
		return;
	font_height height;
	GetFontHeight(&height);
	float left = _TextLeft();
	BPoint where(left, TextRect().top + height.ascent);
	SetDrawingMode(B_OP_OVER);
	if (shown.size() <= kWholeLineBytes) {
		DrawString(shown.c_str(), (int32)shown.size(), where);
		return;
	}
	int32 start = 0, end = 0;
	fText.ShownRange(clip.left - left, clip.right + 1 - left, &start, &end);
	where.x = left + std::round(fText.ShownLayout().CaretX(start));
	DrawString(shown.c_str() + start, end - start, where);
}

// The least scroll that shows the caret, and none past the line's end.
void BTextView::_ScrollToCaret()
{
	float room = TextRect().Width() + 1;
	float width = std::ceil(fText.ShownLayout().Width()) + kCaretWidth;
	if (width <= room || room <= kCaretWidth) {
		fScrollX = 0;
		return;
	}
	float caret = fText.CaretX(fCaret);
	float scroll = fScrollX;
	if (caret < scroll)
		scroll = std::floor(caret);
	else if (caret + kCaretWidth > scroll + room)
		scroll = std::ceil(caret + kCaretWidth - room);
	scroll = std::clamp(scroll, 0.0f, width - room);
	if (scroll != fScrollX) {
		fScrollX = scroll;
		_InvalidateLine();
	}
}

void BTextView::ScrollToOffset(int32 offset)
{
	int32 caret = fCaret;
	fCaret = fText.CaretAtOrBefore(offset);
	_ScrollToCaret();
	fCaret = caret;
}

void BTextView::ScrollToSelection()
{
	_ScrollToCaret();
}

BPoint BTextView::PointAt(int32 offset, float* height) const
{
	if (height != NULL)
		*height = _LineHeight();
	return BPoint(_TextLeft() + fText.CaretX(fText.CaretAtOrBefore(offset)), TextRect().top);
}

int32 BTextView::OffsetAt(BPoint point) const
{
	return fText.OffsetAt(point.x - _TextLeft());
}

void BTextView::_InvalidateLine()
{
	BRect rect = TextRect();
	Invalidate(BRect(rect.left, Bounds().top, rect.right, Bounds().bottom));
}

void BTextView::FrameResized(float, float)
{
	_ScrollToCaret();
	_InvalidateLine();
}

void BTextView::WindowActivated(bool)
{
	if (IsFocus())
		_InvalidateLine();
	_UpdateCaret();
}

void BTextView::MakeFocus(bool focus)
{
	bool was = IsFocus();
	BView::MakeFocus(focus);
	if (IsFocus() == was)
		return;
	if (IsFocus() && fSelectable)
		SelectAll();
	_InvalidateLine();
	_UpdateCaret();
}

// The caret blinks only where it shows; after any change it is lit.
void BTextView::_UpdateCaret()
{
	if (!_ShowsCaret()) {
		fBlinker.Stop();
		return;
	}
	fBlinker.Start(this);
}

void BTextView::MessageReceived(BMessage* message)
{
	if (message->what == CaretBlinker::kMsgBlink)
		_Blink();
	else
		BView::MessageReceived(message);
}

// A blink redraws the caret's pixels and nothing else.
void BTextView::_Blink()
{
	if (fBlinker.Blink())
		Invalidate(_CaretRect());
}
