// BScrollBar's input: arrows and page clicks that repeat while held, the
// dragged thumb and the mouse wheel.

#include <ScrollBar.h>

#include <Message.h>
#include <OS.h>

#include <AppDefs.h>

namespace {

// A tick of the repeat timer while an arrow or the track is held.
constexpr uint32 kMsgRepeat = '_sRP';
// Holding starts repeating after this, then steps at the interval.
constexpr bigtime_t kRepeatDelay = 250000;
constexpr bigtime_t kRepeatInterval = 50000;
// Small steps a notch of the wheel moves.
constexpr float kWheelSteps = 3;

}  // namespace

BScrollBar::Part BScrollBar::_PartAt(BPoint where) const
{
	Layout layout = _Layout();
	if (layout.decrement.Contains(where))
		return kDecrement;
	if (layout.increment.Contains(where))
		return kIncrement;
	if (!layout.thumb.IsValid() || !Bounds().Contains(where))
		return kNoPart;
	if (layout.thumb.Contains(where))
		return kThumb;
	return _Along(where) < _Along(layout.thumb) ? kPageBack : kPageOn;
}

void BScrollBar::MouseDown(BPoint where)
{
	Part part = _PartAt(where);
	if (part == kNoPart || !_IsEnabled())
		return;
	fPressed = part;
	fPointerInPart = true;
	// Outside a real press there is no mouse to hold; the release still
	// ends the press.
	(void)SetMouseEventMask(B_POINTER_EVENTS);
	if (part == kThumb) {
		fDragOffset = _Along(where) - _Along(_Layout().thumb);
		Invalidate();
		return;
	}
	_Step(part);
	fRepeat.Start(this, kMsgRepeat, kRepeatDelay, kRepeatInterval);
}

void BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fPressed == kThumb) {
		_Drag(where);
		return;
	}
	if (fPressed == kDecrement || fPressed == kIncrement) {
		bool inside = _PartAt(where) == fPressed;
		if (inside != fPointerInPart) {
			fPointerInPart = inside;
			Invalidate();
		}
	}
}

void BScrollBar::MouseUp(BPoint where)
{
	if (fPressed == kThumb)
		_Drag(where);
	_EndPress();
}

void BScrollBar::_EndPress()
{
	fRepeat.Stop();
	if (fPressed == kNoPart)
		return;
	fPressed = kNoPart;
	Invalidate();
}

void BScrollBar::_Drag(BPoint where)
{
	SetValue(_ValueForThumbAt(_Along(where) - fDragOffset));
}

void BScrollBar::_Step(Part part)
{
	fLastStep = system_time();
	switch (part) {
		case kDecrement:
			SetValue(fValue - fSmallStep);
			break;
		case kIncrement:
			SetValue(fValue + fSmallStep);
			break;
		case kPageBack:
			SetValue(fValue - fBigStep);
			break;
		case kPageOn:
			SetValue(fValue + fBigStep);
			break;
		default:
			break;
	}
}

void BScrollBar::_HandleTick()
{
	if (fPressed == kNoPart || fPressed == kThumb)
		return;
	// Ticks that queued up while the window was busy count once.
	if (system_time() - fLastStep < kRepeatInterval / 2)
		return;
	BPoint where;
	uint32 buttons = 0;
	GetMouse(&where, &buttons, false);
	if (buttons == 0) {
		_EndPress();
		return;
	}
	// An arrow repeats while the pointer is on it, the track until the
	// thumb has come under the pointer.
	if (_PartAt(where) == fPressed)
		_Step(fPressed);
}

void BScrollBar::_HandleWheel(BMessage* message)
{
	float dx = 0, dy = 0;
	if (message->FindFloat("be:wheel_delta_x", &dx) != B_OK)
		dx = 0;
	if (message->FindFloat("be:wheel_delta_y", &dy) != B_OK)
		dy = 0;
	float delta = dy;
	if (fOrientation == B_HORIZONTAL) {
		// A plain wheel turns a horizontal bar only when nothing scrolls
		// the target up and down.
		bool alone = fTarget == NULL || fTarget->ScrollBar(B_VERTICAL) == NULL;
		delta = dx != 0 ? dx : (alone ? dy : 0);
	}
	if (delta != 0 && _IsEnabled())
		SetValue(fValue + delta * kWheelSteps * fSmallStep);
}

void BScrollBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_MOUSE_WHEEL_CHANGED:
			_HandleWheel(message);
			break;
		case kMsgRepeat:
			_HandleTick();
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}
