/*
 * Passes input on to the owning control and tells it of changes. Where it reports a change, the
 * text view's own method runs first, so the control sees the finished state. Focus and edits are
 * reported by comparing the state before and after, not by the mere call.
 */
#include "TextControlField.h"

#include <TextControl.h>

namespace BPrivate {

TextControlField::TextControlField(BRect frame, BTextControl* control)
    : BTextView(frame, "field", frame.OffsetToCopy(0, 0), B_FOLLOW_ALL_SIDES,
                B_WILL_DRAW | B_FRAME_EVENTS),
      fControl(control)
{
}

TextControlField::~TextControlField() = default;

void TextControlField::MouseDown(BPoint where)
{
	if (fControl->IsEnabled())
		BTextView::MouseDown(where);
}

void TextControlField::KeyDown(const char* bytes, int32 numBytes)
{
	fControl->KeyDown(bytes, numBytes);
}

void TextControlField::KeyUp(const char* bytes, int32 numBytes)
{
	fControl->KeyUp(bytes, numBytes);
}

void TextControlField::EditKey(const char* bytes, int32 numBytes)
{
	BTextView::KeyDown(bytes, numBytes);
}

void TextControlField::MakeFocus(bool focus)
{
	bool was = IsFocus();
	BTextView::MakeFocus(focus);
	// Asking for focus the field already has changes nothing and is not reported.
	if (IsFocus() != was)
		fControl->_FieldFocusChanged();
}

void TextControlField::FrameResized(float newWidth, float newHeight)
{
	BTextView::FrameResized(newWidth, newHeight);
	fControl->_FieldResized();
}

void TextControlField::InsertText(const char* text, int32 length, int32 offset,
                                  const text_run_array* runs)
{
	// The text view may cut the insertion to nothing, for instance when the text is at its maximum
	// length, and then no edit is reported.
	int32 before = TextLength();
	BTextView::InsertText(text, length, offset, runs);
	if (TextLength() != before)
		fControl->_FieldModified();
}

void TextControlField::DeleteText(int32 fromOffset, int32 toOffset)
{
	int32 before = TextLength();
	BTextView::DeleteText(fromOffset, toOffset);
	if (TextLength() != before)
		fControl->_FieldModified();
}

}  // namespace BPrivate
