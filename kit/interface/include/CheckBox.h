#ifndef _CHECK_BOX_H
#define _CHECK_BOX_H

// A checkbox: a square box, ticked while the value is not B_CONTROL_OFF,
// with its label to the right. A click (pressed and released inside)
// toggles the value and invokes; so do Space and Enter while it has the
// focus.

#include <Control.h>

class BCheckBox : public BControl
{
public:
	BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	          uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	          uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BCheckBox() override;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;

private:
	void _SetPressed(bool pressed);

	// Held down with the pointer inside: the box shows it.
	bool fPressed;
};

#endif  // _CHECK_BOX_H
