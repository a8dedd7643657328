/*
 * Tracks a mouse press on a checkbox and draws the box through the shared painter. MouseDown opens
 * the press, MouseMoved only updates the pressed look, and MouseUp decides whether to toggle. The
 * tracking flag in BControl links them, so a move or release without an accepted press does
 * nothing.
 */
#include <CheckBox.h>

#include <ControlPainter.h>

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
                     uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), fPressed(false)
{
}

BCheckBox::~BCheckBox() = default;

void BCheckBox::Draw(BRect)
{
	uint32 flags = LookFlags() | (fPressed ? ControlPainter::kPressed : 0);
	ControlPainter::Default().DrawCheckBoxControl(this, Bounds(), Label(), Value() != B_CONTROL_OFF,
	                                              flags);
}

void BCheckBox::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	SetTracking(true);
	_SetPressed(true);
	// Outside a real press there is no mouse to hold (see BButton).
	(void)SetMouseEventMask(B_POINTER_EVENTS);
}

void BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (IsTracking())
		_SetPressed(Bounds().Contains(where));
}

void BCheckBox::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;
	SetTracking(false);
	_SetPressed(false);
	if (!Bounds().Contains(where))
		return;
	// The value changes first because Invoke copies it into "be:value".
	SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
	InvokeForUser();
}

void BCheckBox::_SetPressed(bool pressed)
{
	if (pressed == fPressed)
		return;
	fPressed = pressed;
	// Only the square shows the pressed state.
	Invalidate(ControlPainter::Default().CheckBoxSquare(this, Bounds()));
}
