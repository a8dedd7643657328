#ifndef ALIGN_TEXT_CONTROL_LEFT_H
#define ALIGN_TEXT_CONTROL_LEFT_H

class BTextControl;

// Aligns a text control's label and then its text to the left, each step
// keeping the other alignment and taken only while the control's window can
// be locked.
void AlignTextControlLeft(BTextControl* control);

#endif  // ALIGN_TEXT_CONTROL_LEFT_H
