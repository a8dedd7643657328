// BScrollBar: the value, range, steps and target, the layout of its parts
// and their drawing.

#include <ScrollBar.h>

#include <ControlPainter.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDefaultSmallStep = 1;
constexpr float kDefaultBigStep = 10;

bool is_whole(float value)
{
	return std::floor(value) == value;
}

}  // namespace

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
                       orientation direction)
    : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE | B_FRAME_EVENTS),
      fTarget(NULL),
      fOrientation(direction),
      fMin(0),
      fMax(0),
      fValue(0),
      fProportion(0),
      fSmallStep(kDefaultSmallStep),
      fBigStep(kDefaultBigStep),
      fPressed(kNoPart),
      fPointerInPart(false),
      fDragOffset(0),
      fLastStep(0)
{
	// The parts cover the whole bar.
	SetViewColor(B_TRANSPARENT_COLOR);
	// The range is set while fTarget is still NULL, so lifting the value from 0 to a min above it
	// scrolls nothing. SetTarget does not call ValueChanged either.
	SetRange(min, max);
	SetTarget(target);
}

BScrollBar::~BScrollBar()
{
	fRepeat.Stop();
	// The cast picks the BView overload, as a bare NULL would fit both. The target must give up
	// its pointer to this bar before the bar is gone.
	SetTarget(static_cast<BView*>(NULL));
}

void BScrollBar::DetachedFromWindow()
{
	// The timer's ticks name this bar; they end before it leaves the window.
	fRepeat.Stop();
	// A tick already queued finds kNoPart in _HandleTick and does nothing.
	fPressed = kNoPart;
}

void BScrollBar::ValueChanged(float newValue)
{
	if (fTarget == NULL)
		return;
	BPoint origin = fTarget->Bounds().LeftTop();
	if (fOrientation == B_VERTICAL)
		origin.y = newValue;
	else
		origin.x = newValue;
	// SetValue and SetRange store the value before calling here, so if the scroll is reported back
	// through _TargetScrolled, it finds the same value and ends there.
	fTarget->ScrollTo(origin);
}

void BScrollBar::SetValue(float value)
{
	// NaN would pass through the clamp and, being unequal even to itself, would look like a change
	// on each call.
	if (std::isnan(value))
		return;
	value = std::clamp(value, fMin, fMax);
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
	ValueChanged(fValue);
}

void BScrollBar::SetProportion(float proportion)
{
	if (std::isnan(proportion))
		return;
	proportion = std::clamp(proportion, 0.0f, 1.0f);
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate();
}

void BScrollBar::SetRange(float min, float max)
{
	if (std::isnan(min) || std::isnan(max))
		return;
	// SetRange(10, 5) becomes 10..10, an empty range that _IsEnabled reports as disabled. The
	// clamps elsewhere need fMin <= fMax.
	max = std::max(min, max);
	if (min == fMin && max == fMax)
		return;
	fMin = min;
	fMax = max;
	Invalidate();
	// With the value at 80, going from 0..100 to 0..50 stores 50 and calls ValueChanged(50). A
	// value still inside the range makes no call.
	float value = std::clamp(fValue, fMin, fMax);
	if (value != fValue) {
		fValue = value;
		ValueChanged(fValue);
	}
}

void BScrollBar::GetRange(float* min, float* max) const
{
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}

void BScrollBar::SetSteps(float smallStep, float bigStep)
{
	if (!std::isnan(smallStep))
		fSmallStep = smallStep;
	if (!std::isnan(bigStep))
		fBigStep = bigStep;
}

void BScrollBar::GetSteps(float* smallStep, float* bigStep) const
{
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (bigStep != NULL)
		*bigStep = fBigStep;
}

void BScrollBar::SetTarget(BView* target)
{
	if (target == fTarget)
		return;
	// The old target is cleared only if it still names this bar, so another bar that holds the
	// place keeps it.
	if (fTarget != NULL && fTarget->ScrollBar(fOrientation) == this)
		fTarget->_SetScrollBar(NULL, fOrientation);
	fTarget = target;
	if (target == NULL)
		return;
	// The replaced bar's pointer is cleared directly; the target's own entry is overwritten just
	// below.
	BScrollBar* replaced = target->ScrollBar(fOrientation);
	if (replaced != NULL)
		replaced->fTarget = NULL;
	target->_SetScrollBar(this, fOrientation);
}

void BScrollBar::SetTarget(const char* targetName)
{
	BView* target = Window() != NULL ? Window()->FindView(targetName) : NULL;
	// A name that is not found, or a bar outside a window, leaves the present target in place.
	if (target != NULL)
		SetTarget(target);
}

void BScrollBar::_TargetScrolled(BPoint origin)
{
	// A target at 120 with a range of 0..100 shows as 100. ValueChanged is not called, since that
	// would scroll the target back to 100.
	float value = std::clamp(fOrientation == B_VERTICAL ? origin.y : origin.x, fMin, fMax);
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

// Pixels along the bar, from its top (or left) edge.
float BScrollBar::_Along(BPoint point) const
{
	return fOrientation == B_VERTICAL ? point.y : point.x;
}

float BScrollBar::_Length(BRect rect) const
{
	// BRect edges are inclusive: 0 to 13 has a height of 13 but covers 14 pixels.
	return (fOrientation == B_VERTICAL ? rect.Height() : rect.Width()) + 1;
}

// The pixels from..to along the bar, across its whole thickness.
BRect BScrollBar::_Across(float from, float to) const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, from, bounds.right, to);
	return BRect(from, bounds.top, to, bounds.bottom);
}

// Arrows are squares at the ends; the track shares their inner outline, so
// a thumb at either end lies against the arrow without a double line.
BScrollBar::Layout BScrollBar::_Layout() const
{
	BRect bounds = Bounds();
	float start = _Along(bounds.LeftTop());
	float length = _Length(bounds);
	float thickness = (fOrientation == B_VERTICAL ? bounds.Width() : bounds.Height()) + 1;
	// Half the length is the limit, so the arrows of a very short bar do not overlap. A vertical
	// bar 15 wide and 201 long has arrows at 0..14 and 186..200, and a track from 14 to 186.
	float arrow = std::floor(std::min(thickness, length / 2));
	Layout layout;
	layout.decrement = _Across(start, start + arrow - 1);
	layout.increment = _Across(start + length - arrow, start + length - 1);
	layout.track = _Across(start + arrow - 1, start + length - arrow);
	if (!_IsEnabled())
		return layout;
	double trackPixels = _Length(layout.track);
	double thumbPixels = std::max<double>(ControlPainter::Default().ScrollThumbMinLength(),
	                                      std::round(trackPixels * fProportion));
	thumbPixels = std::min(thumbPixels, trackPixels);
	// The thumb keeps its invalid default rectangle, which Draw, _PartAt and _ValueForThumbAt test
	// for.
	if (thumbPixels < 3)
		return layout;
	// On that track of 173 pixels, a proportion of 0.25 gives a thumb of 43 if the minimum allows
	// it. Travel is 130, so the value 50 in 0..100 puts the thumb at 14 + 65 = 79.
	double travel = trackPixels - thumbPixels;
	double share = ((double)fValue - fMin) / ((double)fMax - fMin);
	float thumbStart = _Along(layout.track) + (float)std::round(travel * share);
	layout.thumb = _Across(thumbStart, thumbStart + (float)thumbPixels - 1);
	return layout;
}

// The value that puts the thumb's start at thumbStart.
float BScrollBar::_ValueForThumbAt(float thumbStart) const
{
	Layout layout = _Layout();
	// This undoes the sum in _Layout: a start of 79 gives (79 - 14) / 130 = 0.5, so 50 in 0..100.
	// A thumb that fills the track has no travel to divide by, and the value stays.
	double travel = _Length(layout.track) - _Length(layout.thumb);
	if (!layout.thumb.IsValid() || travel <= 0)
		return fValue;
	double share = std::clamp((thumbStart - _Along(layout.track)) / travel, 0.0, 1.0);
	double value = fMin + share * ((double)fMax - fMin);
	if (is_whole(fMin) && is_whole(fMax))
		value = std::round(value);
	return std::clamp((float)value, fMin, fMax);
}

void BScrollBar::Draw(BRect)
{
	const ControlPainter& painter = ControlPainter::Default();
	Layout layout = _Layout();
	uint32 disabled = _IsEnabled() ? 0 : ControlPainter::kDisabled;
	auto pressed = [this](Part part) {
		return fPressed == part && fPointerInPart ? ControlPainter::kPressed : 0;
	};
	// The track goes first because its end pixels are also the arrows' inner outlines.
	painter.DrawScrollTrack(this, layout.track, fOrientation, disabled);
	painter.DrawScrollArrow(this, layout.decrement, fOrientation, false,
	                        disabled | pressed(kDecrement));
	painter.DrawScrollArrow(this, layout.increment, fOrientation, true,
	                        disabled | pressed(kIncrement));
	if (layout.thumb.IsValid())
		painter.DrawScrollThumb(this, layout.thumb, fOrientation,
		                        fPressed == kThumb ? ControlPainter::kPressed : 0);
}
