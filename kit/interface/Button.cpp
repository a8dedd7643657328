#include <Button.h>

#include <ControlPainter.h>
#include <Window.h>

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
                 uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), fDrawAsDefault(false)
{
}

BButton::~BButton() = default;

void BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	if (fDrawAsDefault)
		Window()->SetDefaultButton(this);
}

void BButton::Draw(BRect)
{
	uint32 flags = LookFlags();
	if (Value() != B_CONTROL_OFF)
		flags |= ControlPainter::kPressed;
	if (fDrawAsDefault)
		flags |= ControlPainter::kDefault;
	ControlPainter::Default().DrawButton(this, Bounds(), Label(), flags);
}

void BButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	SetTracking(true);
	SetValue(B_CONTROL_ON);
	// Outside a real press (a hook called directly) there is no mouse to
	// hold; the release still ends the tracking.
	(void)SetMouseEventMask(B_POINTER_EVENTS);
}

void BButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (IsTracking())
		SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void BButton::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;
	SetTracking(false);
	SetValue(B_CONTROL_OFF);
	if (Bounds().Contains(where))
		InvokeForUser();
}

void BButton::KeyDown(const char* bytes, int32 numBytes)
{
	bool presses = numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER);
	if (presses && IsEnabled())
		_PressByKey();
	else
		BView::KeyDown(bytes, numBytes);
}

// The pressed look is shown before the invoke, so a press by key is seen
// even when its handler takes a while.
void BButton::_PressByKey()
{
	SetValue(B_CONTROL_ON);
	if (Window() != NULL)
		Window()->UpdateIfNeeded();
	SetValue(B_CONTROL_OFF);
	InvokeForUser();
}

void BButton::MakeDefault(bool flag)
{
	BWindow* window = Window();
	bool windowAgrees = window == NULL || (window->DefaultButton() == this) == flag;
	if (flag == fDrawAsDefault && windowAgrees)
		return;
	if (flag != fDrawAsDefault) {
		fDrawAsDefault = flag;
		Invalidate();
	}
	if (!windowAgrees)
		window->SetDefaultButton(flag ? this : NULL);
}
