#ifndef _BUTTON_H
#define _BUTTON_H

// A push button: a bevelled frame with a centred label that invokes when it
// is clicked (pressed and released inside), or on Space or Enter while it
// has the focus. Its value is B_CONTROL_ON while it is held down.
//
// Default button: at most one per window. It draws a heavier frame, and
// Enter pressed anywhere in its window presses it (BWindow routes the key
// to it). MakeDefault and BWindow::SetDefaultButton keep each other in
// step; a button made default before it is attached claims the role when
// it is.

#include <Control.h>

class BButton : public BControl
{
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
	        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BButton() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;

	virtual void MakeDefault(bool flag);
	bool IsDefault() const { return fDrawAsDefault; }

private:
	void _PressByKey();

	bool fDrawAsDefault;
};

#endif  // _BUTTON_H
