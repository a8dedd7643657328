#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

// A labelled one-line text field: the label at the left, up to the divider,
// in the control's font and high colour; right of it a sunken white field
// whose inner text view (TextView()) holds the text, the caret and the
// keyboard focus. MakeFocus on the control focuses that view; Tab and a
// click on the label reach it too. The control itself is never the focus:
// test TextView()->IsFocus(). IsFocusChanging() is true when the field's
// focus has just changed, as for any control's own.
//
// Keys: every key typed into the field reaches the control's KeyDown hook,
// once, before anything else acts on it, with the bytes the window got;
// the default KeyDown edits the text with it, or for Enter (B_ENTER, 0x0A)
// invokes the control with its text as it stands; releases reach its
// KeyUp hook the same way. An override sees every
// key and calls BTextControl::KeyDown for the field to have it (never
// TextView()->KeyDown, which would come back here). Enter typed in a text
// control is the control's alone: the window's default button does not
// also take it, so one key never starts two commands.
//
// Messages: Invoke sends the control's message (BControl); after each edit
// of the text by the user, a modification message, when set, is sent the
// same way.
//
// Disabled, the field shows its text greyed on the panel colour and takes
// neither focus nor input.
//
// Thread and lifetime: as for BView; the control owns its text view, a
// child view, and the texts and messages it is given.

#include <memory>

#include <Control.h>

#include "TruncatedText.h"

class BTextView;

namespace BPrivate {
class TextControlField;
}

class BTextControl : public BControl
{
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* text,
	             BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	             uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BTextControl() override;

	void AttachedToWindow() override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void WindowActivated(bool active) override;
	void MakeFocus(bool focus = true) override;
	// B_NAVIGABLE goes to the text view, the one that takes the focus.
	void SetFlags(uint32 flags) override;
	void SetEnabled(bool enabled) override;
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

	// NULL gives "". The text view's rules hold (one line, BTextView).
	virtual void SetText(const char* text);
	const char* Text() const;
	int32 TextLength() const;

	// Where the field starts: the label's room, from the control's left.
	virtual void SetDivider(float position);
	float Divider() const { return fDivider; }
	virtual void SetAlignment(alignment label, alignment text);
	void GetAlignment(alignment* label, alignment* text) const;

	// Owned; NULL for none.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const { return fModificationMessage.get(); }

	BTextView* TextView() const;

private:
	friend class BPrivate::TextControlField;

	// The field's news.
	void _FieldFocusChanged();
	void _FieldModified();
	void _FieldResized();

	BRect _FieldFrame() const;
	void _PlaceField();
	void _SetFieldTextRect();
	void _ShowEnabled();

	BPrivate::TextControlField* fField;
	float fDivider;
	alignment fLabelAlignment;
	std::unique_ptr<BMessage> fModificationMessage;
	// Whether the field takes part in keyboard navigation when enabled.
	bool fNavigable;
	// Set while the program sets the text, which sends no modification
	// message.
	bool fSettingText;
	BPrivate::TruncatedText fFittedLabel;
};

#endif  // _TEXT_CONTROL_H
