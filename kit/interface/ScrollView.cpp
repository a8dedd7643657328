/*
 * Frames a target view with a border and up to two scroll bars. The constructor sizes the view
 * from the target's frame, then creates the bars, moves the target inside and adds them all as
 * children. _BarFrame works out a bar's place from the bounds and fBorder, both for the
 * constructor and for _Layout, which SetBorder runs to fit the parts into a new border. On a
 * resize the bars follow through their resizing modes, while FrameResized repaints the border with
 * the help of fLastBounds.
 */
#include <ScrollView.h>

#include <ControlPainter.h>
#include <ScrollBar.h>

#include <algorithm>

namespace {

// Bars lie over the border's inner line, so a bar and the border share one
// dark line instead of drawing two.
float bar_overlap(border_style border)
{
	return border == B_NO_BORDER ? 0 : 1;
}

float thickness(border_style border)
{
	return ControlPainter::Default().BorderThickness(border);
}

}  // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
                         bool horizontal, bool vertical, border_style border)
    : BView(_FrameFor(target, horizontal, vertical, border), name, resizingMode,
            _FlagsFor(flags, border)),
      fTarget(target),
      fHorizontal(NULL),
      fVertical(NULL),
      fBorder(border),
      fHighlighted(false),
      fLastBounds(Bounds())
{
	SetViewColor(ControlPainter::Default().PanelColor());
	if (vertical) {
		fVertical =
		    new BScrollBar(_BarFrame(B_VERTICAL, horizontal), "_VSB_", target, 0, 1000, B_VERTICAL);
		fVertical->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM);
	}
	if (horizontal) {
		fHorizontal = new BScrollBar(_BarFrame(B_HORIZONTAL, vertical), "_HSB_", target, 0, 1000,
		                             B_HORIZONTAL);
		fHorizontal->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
	}
	// _FrameFor has already read the target's frame in its old place, so the target can be moved
	// now. Its new position is in the scroll view's own coordinates.
	if (target != NULL) {
		target->MoveTo(thickness(border), thickness(border));
		AddChild(target);
	}
	if (fVertical != NULL)
		AddChild(fVertical);
	if (fHorizontal != NULL)
		AddChild(fHorizontal);
	// This comes last, when the target and the bars are all children and ScrollBar() gives its
	// final answers.
	if (target != NULL)
		target->TargetedByScrollView(this);
}

BScrollView::~BScrollView() = default;

BRect BScrollView::_FrameFor(BView* target, bool horizontal, bool vertical, border_style border)
{
	BRect frame = target != NULL ? target->Frame() : BRect(0, 0, 80, 80);
	float inset = thickness(border);
	frame.InsetBy(-inset, -inset);
	float overlap = bar_overlap(border);
	// A bar covers 15 pixels. With a border one of them lies on the border's inner line, so the
	// frame grows by 14 + 1 - 1 = 14; without a border it grows by 15.
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH + 1 - overlap;
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT + 1 - overlap;
	return frame;
}

uint32 BScrollView::_FlagsFor(uint32 flags, border_style border)
{
	// The border needs Draw to paint it and FrameResized to repaint the lines that move.
	if (border != B_NO_BORDER)
		flags |= B_WILL_DRAW | B_FRAME_EVENTS;
	return flags;
}

// A bar runs along its side inside the border, over the border's inner
// line, and stops short of the corner when the other bar is there too.
BRect BScrollView::_BarFrame(orientation posture, bool otherBar) const
{
	BRect inner = Bounds().InsetByCopy(thickness(fBorder), thickness(fBorder));
	inner.InsetBy(-bar_overlap(fBorder), -bar_overlap(fBorder));
	if (posture == B_VERTICAL) {
		BRect bar(inner.right - B_V_SCROLL_BAR_WIDTH, inner.top, inner.right, inner.bottom);
		// The bar now ends on the row where the horizontal bar starts. That bar is cut in the same
		// way, so the two meet in a single corner pixel.
		if (otherBar)
			bar.bottom -= B_H_SCROLL_BAR_HEIGHT;
		return bar;
	}
	BRect bar(inner.left, inner.bottom - B_H_SCROLL_BAR_HEIGHT, inner.right, inner.bottom);
	if (otherBar)
		bar.right -= B_V_SCROLL_BAR_WIDTH;
	return bar;
}

void BScrollView::AttachedToWindow()
{
	// The bounds may have changed since the constructor, and FrameResized needs the size from
	// which the next resize starts.
	fLastBounds = Bounds();
}

void BScrollView::Draw(BRect)
{
	const ControlPainter& painter = ControlPainter::Default();
	painter.DrawScrollViewBorder(this, Bounds(), fBorder,
	                             fHighlighted ? ControlPainter::kFocused : 0);
}

// The border's right and bottom lines move with a resize.
void BScrollView::FrameResized(float, float)
{
	BRect before = fLastBounds, after = Bounds();
	fLastBounds = after;
	float inset = thickness(fBorder);
	BRect all = before | after;
	// The smaller edge covers both directions. With an inset of 2, going from a right edge of 100
	// to 120, or back, repaints 98 to 120: the old line and the new one.
	Invalidate(BRect(std::min(before.right, after.right) - inset, all.top, all.right, all.bottom));
	Invalidate(
	    BRect(all.left, std::min(before.bottom, after.bottom) - inset, all.right, all.bottom));
}

BScrollBar* BScrollView::ScrollBar(orientation posture) const
{
	return posture == B_VERTICAL ? fVertical : fHorizontal;
}

void BScrollView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	// The border must be stored before _Layout, which reads fBorder itself and through _BarFrame.
	fBorder = border;
	SetFlags(_FlagsFor(Flags(), border));
	_Layout();
	Invalidate();
}

// The bars along their sides, the target in the rest of the inside.
void BScrollView::_Layout()
{
	float inset = thickness(fBorder);
	BRect room = Bounds().InsetByCopy(inset, inset);
	if (fVertical != NULL) {
		BRect frame = _BarFrame(B_VERTICAL, fHorizontal != NULL);
		fVertical->MoveTo(frame.LeftTop());
		fVertical->ResizeTo(frame.Width(), frame.Height());
		// The target ends one pixel before the bar. This matches the sums in _FrameFor, so an
		// unchanged border and size give the target its original width.
		room.right = frame.left - 1;
	}
	if (fHorizontal != NULL) {
		BRect frame = _BarFrame(B_HORIZONTAL, fVertical != NULL);
		fHorizontal->MoveTo(frame.LeftTop());
		fHorizontal->ResizeTo(frame.Width(), frame.Height());
		room.bottom = frame.top - 1;
	}
	if (fTarget != NULL) {
		fTarget->MoveTo(room.LeftTop());
		fTarget->ResizeTo(room.Width(), room.Height());
	}
}

void BScrollView::SetBorderHighlighted(bool highlighted)
{
	if (highlighted == fHighlighted)
		return;
	fHighlighted = highlighted;
	Invalidate();
}
