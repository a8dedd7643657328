#ifndef _TEXT_CONTROL_FIELD_H
#define _TEXT_CONTROL_FIELD_H

// Private to the interface kit: the text view inside a BTextControl, which
// holds the keyboard focus for it. Every key typed into the field goes to
// the control's KeyDown hook first (KeyDown), so a subclass of the control
// sees each one; the control's default KeyDown hands it back to the
// field's own editing (EditKey) or acts on it (Enter). Each key is thus
// handled once, by whichever the control chooses. The field tells the
// control of its focus changes, its edits and its resizes.
//
// Lifetime: a child of its control, made and owned by it.

#include <TextView.h>

class BTextControl;

namespace BPrivate {

class TextControlField : public BTextView
{
public:
	TextControlField(BRect frame, BTextControl* control);
	~TextControlField() override;

	// A disabled control's field takes no clicks.
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	// Releases go to the control's KeyUp as well.
	void KeyUp(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void FrameResized(float newWidth, float newHeight) override;

	// The text view's own handling of a key: editing, caret moves, the
	// clipboard, and Tab's focus move.
	void EditKey(const char* bytes, int32 numBytes);

protected:
	void InsertText(const char* text, int32 length, int32 offset,
	                const text_run_array* runs) override;
	void DeleteText(int32 fromOffset, int32 toOffset) override;

private:
	BTextControl* fControl;
};

}  // namespace BPrivate

#endif  // _TEXT_CONTROL_FIELD_H
