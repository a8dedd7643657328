/*
 * Sets a text control's two alignments one at a time.
 */
#include "AlignTextControlLeft.h"

#include <TextControl.h>

void AlignTextControlLeft(BTextControl* control)
{
	alignment labelAlign, textAlign;
	control->GetAlignment(&labelAlign, &textAlign);
	if (control->LockLooper()) {
		control->SetAlignment(B_ALIGN_LEFT, textAlign);
		control->UnlockLooper();
	}
	// Read again because the label's alignment may have changed; the old value would undo the
	// first step.
	control->GetAlignment(&labelAlign, &textAlign);
	if (control->LockLooper()) {
		control->SetAlignment(labelAlign, B_ALIGN_LEFT);
		control->UnlockLooper();
	}
}
